// Saving and loading a typical player's progress file, with the disk flushes a real save does.
#include <benchmark/benchmark.h>


#include "TempFolder.h"
#include "app/GameConfig.h"
#include "app/SavedDatas.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"

namespace {

using namespace Zolvar;

// A few hours in: a rank in the teens, a third of the items, half the territories, missions under way.
struct TypicalPlayer {
    // Everything up to the final SaveDatas runs once per process. The mission goals are filled
    // before LoadDatas because it takes them as an argument, and the closing save puts a full file
    // on disk, so the load benchmark has one to read even when it runs alone.
    TypicalPlayer() {
        eng::Log::SetEcho(false);
        std::string error;
        eng::DataFolder::Open(folder.path(), "Zolvar", "Ringer", error);
        for (auto* a : {&goals.gameWonMissionGoalArray, &goals.throwCountMissionGoalArray, &goals.cornholeCountMissionGoalArray,
                        &goals.totalScoreMissionGoalArray, &goals.tournamentDoneCountMissionGoalArray,
                        &goals.contentUnlockedCountMissionGoalArray})
            *a = {1, 2, 3, 4};
        data = SavedDatas::LoadDatas(goals, limits);
        data.playerName = "Weekend Champion";
        data.softCurrency = 2340;
        data.playRank = 17;
        data.sessionCount = 23;
        data.lifetimeCollect = 0.4170000000000002;
        data.gameWonCount = 41;
        data.gameLostCount = 19;
        data.throwCount = 240;
        data.totalScore = 410;
        // Four flags, one for each of the four goals given to every mission above; here the first
        // two are cleared.
        data.gameWonMissionClearArray = {true, true, false, false};
        data.unlockedBags = {0, 1, 3, 4, 7, 9, 12};
        data.unlockedBoards = {0, 2, 5, 6, 10};
        data.unlockedCharacters = {0, 1, 2, 8};
        data.unlockedFxs = {0, 3, 4};
        data.federationDefeated = {0, 1, 2, 3, 4};
        data.nationsDefeated = {0, 1};
        data.levelProgression = 37;
        data.totalLevelDoneCount = 41;
        SavedDatas::SaveDatas(data);
    }
    // Declared first, so the folder exists before the other members and is destroyed after them.
    const Test::TempFolder folder;
    GameSettings goals;
    ContentLimits limits{24, 22, 14, 13, 10, 10, 20, 6};  // the shipped tables
    SavedDatas data;
};

// Built at the first call, so a run that filters out both benchmarks never creates it. Both
// benchmarks share this one player, and what the save benchmark changes stays changed for the load
// benchmark.
TypicalPlayer& Player() {
    static TypicalPlayer player;
    return player;
}

void BM_SaveTypicalPlayer(benchmark::State& state) {
    TypicalPlayer& p = Player();
    for (auto _ : state) {
        ++p.data.softCurrency;
        if (!SavedDatas::SaveDatas(p.data)) state.SkipWithError("save failed");
    }
    // What a frame pays is the hand-over to the writer thread; the writes land before the folder goes.
    eng::DataFolder::FlushKeptFiles();
    state.counters["bytes"] = static_cast<double>(p.data.ToFileBytes().size());
}
BENCHMARK(BM_SaveTypicalPlayer)->Unit(benchmark::kMicrosecond);

void BM_LoadTypicalPlayer(benchmark::State& state) {
    TypicalPlayer& p = Player();
    // The loaded result is otherwise unused; DoNotOptimize keeps the compiler from dropping the
    // work.
    for (auto _ : state) benchmark::DoNotOptimize(SavedDatas::LoadDatas(p.goals, p.limits));
}
BENCHMARK(BM_LoadTypicalPlayer)->Unit(benchmark::kMicrosecond);

}  // namespace
