// The opponent's throw table measured in real matches: the bot plays matches through the real screens,
// headless, against an opponent that draws each class of throw equally often (and never lets the player
// win), so that every throw lands among the bags already on the board. Prints, per class, how often
// each score comes out; a bag's score is the last one it reported in its match. Then, for each
// difficulty of the configuration, the opponent's points per round (one bag per throw of a match) that
// its weights give with these scores, as the game counts them and as a real board does (where only the
// hole scores 3 and every other bag on the board 1, so that our 2 counts 1).
//
//   throw_table [--matches N] [ringer flags: --seed S, --remote BoardSize=1 ...]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/ApplicationManager.h"
#include "gameplay/GameManager.h"
#include "engine/core/Engine.h"
#include "gameplay/EnemyCornbagScript.h"
#include "gameplay/Level.h"
#include "screens/AutoPlayer.h"
#include "features/GameScreens.h"
#include "ui_framework/GameScenes.h"
#include "HeadlessGame.h"

using namespace Zolvar;

namespace {

constexpr const char* kTypeNames[] = {"Bad", "Good", "VeryGood", "Perfect"};

struct Thrown {
    eng::ObjectPtr<EnemyCornbagScript> bag;
    ThrowType type = ThrowType::Bad;
    int index = 0;
    int score = -1;
};

}  // namespace

int main(int argc, char** argv) {
    int matches = 500;
    std::vector<std::string> gameArgs;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--matches" && i + 1 < argc)
            matches = std::max(1, std::atoi(argv[++i]));
        else
            gameArgs.push_back(a);
    }
    Tools::HeadlessGame headless;
    if (!headless.Start(gameArgs, "throw_table [--matches N] [ringer flags]")) return 2;
    eng::Engine& engine = headless.engine;
    Scene::RegisterGameScenes(engine, {}, Scene::MainScene::UI::BuildGameScreens);
    engine.LoadScene(0);
    InstallAutoPlayer(engine, matches);
    engine.RunFrames(3);  // the configuration is read
    GameSettings& game = ApplicationManager::config().game;
    const std::vector<DifficultyDatas> difficulties = game.DifficultyDatasArray;
    game.letWinCount = 0;
    for (DifficultyDatas& d : game.DifficultyDatasArray) d.throwChance = {25, 25, 25, 25};  // the same sum

    int counts[4][4] = {};
    std::vector<Thrown> match;
    eng::Subscription thrown = Cornbag::OnCornbagThrowed.Add([&] {
        Level* level = GameManager::Instance() ? GameManager::Instance()->CurrentLevel() : nullptr;
        if (auto* bag = level ? dynamic_cast<EnemyCornbagScript*>(level->actualCornbag()) : nullptr)
            match.push_back({bag, bag->throwType(), bag->idCornbag, -1});
    });
    eng::Subscription scored = Cornbag::OnCornBagScoreAction.Add([&](int player, int index, int score, eng::Vector3) {
        if (player != 1) return;
        for (Thrown& t : match)
            if (t.index == index) t.score = score;
    });
    eng::Subscription finished = Level::OnMatchFinished.Add([&] {
        for (const Thrown& t : match)
            if (t.score >= 0) ++counts[static_cast<int>(t.type)][t.score];
        match.clear();
    });
    while (!engine.quitRequested()) engine.RunFrame();
    engine.Quit();

    std::printf("%d matches, board size %d\n%-9s %6s %7s %7s %7s %7s %6s\n", matches, game.cohortBoardSize, "class", "throws",
                "0 %", "1 %", "2 %", "3 %", "mean");
    for (int t = 0; t < 4; ++t) {
        const int n = counts[t][0] + counts[t][1] + counts[t][2] + counts[t][3];
        auto share = [&](int s) { return n ? 100.0 * counts[t][s] / n : 0.0; };
        const double mean = n ? (counts[t][1] + 2.0 * counts[t][2] + 3.0 * counts[t][3]) / n : 0.0;
        std::printf("%-9s %6d %7.1f %7.1f %7.1f %7.1f %6.2f\n", kTypeNames[t], n, share(0), share(1), share(2), share(3), mean);
    }
    // A class's mean score per bag, by the game's count or by a real board's.
    auto classMean = [&](int t, bool realBoard) {
        const int n = counts[t][0] + counts[t][1] + counts[t][2] + counts[t][3];
        return n ? (counts[t][1] + (realBoard ? 1.0 : 2.0) * counts[t][2] + 3.0 * counts[t][3]) / n : 0.0;
    };
    std::printf("\npoints per round of %d bags\n%-10s %-16s %6s %10s\n", game.throwCount(), "difficulty", "weights", "game",
                "real board");
    for (size_t d = 0; d < difficulties.size(); ++d) {
        const std::vector<int32_t>& w = difficulties[d].throwChance;
        double sum = 0, game_ = 0, real = 0;
        for (size_t t = 0; t < 4 && t < w.size(); ++t) sum += w[t];
        for (size_t t = 0; t < 4 && t < w.size() && sum > 0; ++t) {
            game_ += w[t] / sum * classMean(static_cast<int>(t), false);
            real += w[t] / sum * classMean(static_cast<int>(t), true);
        }
        std::string weights;
        for (int32_t v : w) weights += std::to_string(v) + " ";
        std::printf("%-10zu %-16s %6.1f %10.1f\n", d, weights.c_str(), game_ * game.throwCount(), real * game.throwCount());
    }
    return 0;
}
