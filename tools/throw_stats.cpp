// Throws the opponent's classes of throw many times on the real physics, headless, and prints per board
// size and class how often each score comes out, and where a player's middle swipe lands. The tuning of
// the bag templates is checked with it.
//
//   throw_stats [--throws N] [--seed S]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/tween/TweenSystem.h"
#include "gameplay/Board.h"
#include "gameplay/CornbagTemplates.h"
#include "gameplay/EnemyCornbagScript.h"
#include "gameplay/PlayerCornbagScript.h"

using namespace Zolvar;

namespace {

constexpr const char* kTypeNames[] = {"Bad", "Good", "VeryGood", "Perfect"};
// Seconds of play after which a throw still unscored counts as a failure of the tool itself.
constexpr float kThrowSeconds = 10.0f;

struct Tally {
    int counts[4] = {};
    int unscored = 0;
    int total() const { return counts[0] + counts[1] + counts[2] + counts[3] + unscored; }
    double share(int s) const { return total() ? 100.0 * counts[s] / total() : 0.0; }
    double mean() const {
        int n = total() - unscored;
        return n ? (counts[1] + 2.0 * counts[2] + 3.0 * counts[3]) / n : 0.0;
    }
};

// One throw of a fresh bag of the template; the score it reports first, or -1.
template <class Bag, class Throw>
int ThrowOnce(eng::Engine& engine, Board::Pitch& pitch, const eng::Prefab& bagTemplate, Throw&& doThrow) {
    eng::GameObject* go = eng::Instantiate(bagTemplate, pitch.spawn);
    int score = -1;
    eng::Subscription sub = Cornbag::OnCornBagScoreAction.Add([&](int, int, int s, eng::Vector3) {
        if (score < 0) score = s;
    });
    engine.RunFrame();  // the bag wakes up in the physics world
    doThrow(*go->GetComponent<Bag>());
    const int frames = static_cast<int>(kThrowSeconds * 60);
    for (int i = 0; i < frames && score < 0; ++i) engine.RunFrame();
    eng::Destroy(go);
    engine.RunFrame();
    return score;
}

}  // namespace

int main(int argc, char** argv) {
    int throws = 500;
    uint64_t seed = 1;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--throws") && i + 1 < argc) {
            throws = std::atoi(argv[++i]);
        } else if (!std::strcmp(argv[i], "--seed") && i + 1 < argc) {
            seed = std::strtoull(argv[++i], nullptr, 10);
        } else {
            std::fprintf(stderr, "usage: throw_stats [--throws N] [--seed S]\n");
            return 2;
        }
    }
    eng::Log::SetEcho(false);  // the haptic feedback of every hole would bury the table
    std::printf("%-9s %-9s %6s %7s %7s %7s %7s %6s\n", "board", "class", "throws", "0 %", "1 %", "2 %", "3 %",
                "mean");
    for (bool large : {false, true}) {
        eng::Engine engine(eng::Engine::Clock::Fixed);
        engine.AddSystem<eng::PhysicsSystem>();
        eng::TweenSystem::Of(engine);
        eng::Random::InitState(seed);
        eng::GameObject* root = eng::GameObject::Create("Level");
        Board::Pitch pitch = Board::BuildPitch(root->transform(), Board::Shape(large));
        Board::BuildBoardModel(pitch.meshParent, Board::Shape(large));
        Board::ApplyBoardSize(*pitch.rig, large);
        for (int t = 0; t < 4; ++t) {
            Tally tally;
            const auto type = static_cast<ThrowType>(t);
            for (int i = 0; i < throws; ++i) {
                int s = ThrowOnce<EnemyCornbagScript>(engine, pitch, CornbagTemplates::Enemy(large),
                                                      [&](EnemyCornbagScript& bag) { bag.ThrowCornbag(type, large); });
                if (s < 0)
                    ++tally.unscored;
                else
                    ++tally.counts[s];
            }
            std::printf("%-9s %-9s %6d %7.1f %7.1f %7.1f %7.1f %6.2f%s\n", large ? "large" : "standard", kTypeNames[t],
                        tally.total(), tally.share(0), tally.share(1), tally.share(2), tally.share(3), tally.mean(),
                        tally.unscored ? (" unscored " + std::to_string(tally.unscored)).c_str() : "");
        }
        // The player's swipe of middle strength, halfway between the weakest and the strongest throw.
        const float middle = (PlayerCornbagScript::kWeakestThrow + PlayerCornbagScript::kStrongestThrow) * 0.5f;
        const int s = ThrowOnce<PlayerCornbagScript>(engine, pitch, CornbagTemplates::Player(large), [&](PlayerCornbagScript& bag) {
            bag.ThrowWithInput({0, middle / Cornbag::kReferenceHeight}, 0.3f, true);
        });
        std::printf("%-9s player's middle swipe straight ahead (%.0f reference pixels) scores %d\n",
                    large ? "large" : "standard", middle, s);
    }
    return 0;
}
