// Maps the player's swipes to scores: straight swipes of each length and angle, made through the real
// input path (touches into the input system, read by the player's bag) on an empty board of the game's
// configuration, each scored where its bag comes to rest. Prints the map, then for each angle the bands
// of swipe lengths that score 3, measured pixel by pixel.
//
//   swipe_map [--step PX] [--angle-step DEG] [ringer flags: --remote BoardSize=1, --width/--height ...]
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/ApplicationManager.h"
#include "gameplay/GameManager.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "gameplay/Board.h"
#include "gameplay/CornbagTemplates.h"
#include "gameplay/PlayLevel.h"
#include "gameplay/PlayerCornbagScript.h"
#include "HeadlessGame.h"

using namespace Zolvar;

namespace {

constexpr float kShortest = 200, kLongest = 700;  // swipe lengths mapped, screen pixels
constexpr float kMaxAngle = 20;                    // degrees either side of straight up
constexpr int kSwipeFrames = 12;                   // a quick flick, a fifth of a second
constexpr float kThrowSeconds = 8;                 // a throw not scored by then is marked '?'

class Field {
public:
    Field(eng::Engine& engine) : m_engine(engine) {
        BuildMatchStage();
        eng::GameObject* root = eng::GameObject::Create("Level");
        m_pitch = Board::BuildPitch(root->transform());
        Board::BuildBoardModel(m_pitch.meshParent, Board::Shape());
        Board::ApplyBoardSize(*m_pitch.rig, Cornbag::matchSettings().largeBoard());
        m_engine.RunFrame();
    }

    // The score of a swipe of this length and angle (degrees right of straight up) on a fresh bag;
    // -1 when the swipe is not a throw, -2 when nothing scored it.
    int Score(float length, float angle) {
        eng::GameObject* go = eng::Instantiate(CornbagTemplates::Player(), m_pitch.spawn);
        auto* bag = go->GetComponent<PlayerCornbagScript>();
        int score = -2;
        eng::Subscription sub = Cornbag::OnCornBagScoreAction.Add([&](int, int, int s, eng::Vector3) {
            if (score == -2) score = s;
        });
        m_engine.RunFrame();
        GameManager::Instance()->canInput = true;
        const float a = angle * eng::Mathf::Deg2Rad;
        const eng::Vector2 from{eng::Screen::width() * 0.5f, eng::Screen::height() * 0.1f};
        const eng::Vector2 to = from + eng::Vector2{std::sin(a), std::cos(a)} * length;
        eng::Input::InjectTouchDown(0, from);
        m_engine.RunFrame();
        for (int i = 1; i < kSwipeFrames; ++i) {
            eng::Input::InjectTouchMove(0, eng::Vector2::Lerp(from, to, float(i) / kSwipeFrames));
            m_engine.RunFrame();
        }
        eng::Input::InjectTouchUp(0, to);
        m_engine.RunFrame();
        if (!bag->throwed()) {
            score = -1;
        } else {
            for (int i = 0; i < kThrowSeconds * 60 && score == -2; ++i) m_engine.RunFrame();
        }
        eng::Destroy(go);
        m_engine.RunFrame();
        return score;
    }

private:
    eng::Engine& m_engine;
    Board::Pitch m_pitch;
};

char Cell(int score) { return score == -1 ? '.' : score == -2 ? '?' : static_cast<char>('0' + score); }

}  // namespace

int main(int argc, char** argv) {
    float step = 10, angleStep = 5;
    std::vector<std::string> gameArgs;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--step" && i + 1 < argc) {
            step = std::max(1.0f, static_cast<float>(std::atof(argv[++i])));
        } else if (a == "--angle-step" && i + 1 < argc) {
            angleStep = std::max(1.0f, static_cast<float>(std::atof(argv[++i])));
        } else {
            gameArgs.push_back(a);
        }
    }
    Tools::HeadlessGame game;
    if (!game.Start(gameArgs, "swipe_map [--step PX] [--angle-step DEG] [ringer flags]")) return 2;
    eng::Engine& engine = game.engine;
    const RunOptions& options = game.options;
    engine.RunFrames(3);  // the configuration takes in the remote switches
    Field field(engine);

    const GameSettings& settings = Cornbag::matchSettings();
    std::printf("swipe map at %d x %d, board size %d, control type %d: score per swipe length (rows, screen "
                "pixels) and angle (columns, degrees right of up); '.' not a throw\n",
                options.width, options.height, settings.cohortBoardSize, settings.cohortControlType);
    std::vector<float> angles;
    for (float a = -kMaxAngle; a <= kMaxAngle + 1e-3f; a += angleStep) angles.push_back(a);
    std::printf("%6s", "px");
    for (float a : angles) std::printf("%4.0f", a);
    std::printf("\n");
    for (float length = kShortest; length <= kLongest; length += step) {
        std::printf("%6.0f", length);
        for (float a : angles) std::printf("%4c", Cell(field.Score(length, a)));
        std::printf("\n");
    }
    std::printf("bands scoring 3, pixel by pixel:\n");
    for (float a : angles) {
        std::printf("%4.0f deg:", a);
        float bandStart = -1, widest = 0;
        for (float length = kShortest; length <= kLongest + 1; ++length) {
            const bool three = length <= kLongest && field.Score(length, a) == 3;
            if (three && bandStart < 0) bandStart = length;
            if (!three && bandStart >= 0) {
                std::printf(" %.0f-%.0f", bandStart, length - 1);
                widest = std::max(widest, length - bandStart);
                bandStart = -1;
            }
        }
        std::printf("  (widest %.0f px)\n", widest);
    }
    engine.Quit();
    return 0;
}
