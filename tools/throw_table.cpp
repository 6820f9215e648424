// The opponent's throw table measured in real matches: the bot plays matches through the real screens,
// headless, against an opponent that draws each class of throw equally often (and never lets the player
// win), so that every throw lands among the bags already on the board. Prints, per class, how often
// each score comes out; a bag's score is the last one it reported in its match.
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
    return 0;
}
