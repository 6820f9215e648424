/*
 * Pairs the player's counters with their mission ladders and tells which mission of a ladder is
 * current, what it asks and gives, and whether it can be claimed. MissionOf gathers one
 * statistic's count, flags, goals and rewards into a StatsMission, and AllMissions does so for the
 * six of them. The count is a copy taken at that moment while the lists are pointers, so a
 * StatsMission must not outlive the datas, configuration and assets it was made from.
 */
#include "app/StatsMissions.h"

#include <algorithm>

#include "app/GameAssets.h"
#include "app/GameConfig.h"
#include "app/GameDatas.h"

namespace Zolvar {

// Flags true, true, false give 2. A finished ladder and an empty one both give 0, the same as a
// fresh one, so only Remains tells them apart.
int StatsMission::CurrentIndex() const {
    auto it = std::find(cleared->begin(), cleared->end(), false);
    return it == cleared->end() ? 0 : static_cast<int>(it - cleared->begin());
}

int32_t StatsMission::Goal() const {
    const size_t i = static_cast<size_t>(CurrentIndex());
    return i < goals->size() ? (*goals)[i] : 0;
}

const UnlockableContentScriptable* StatsMission::Reward() const {
    const size_t i = static_cast<size_t>(CurrentIndex());
    return i < rewards->size() ? (*rewards)[i] : nullptr;
}

// Remains comes first because index 0 may also mean a finished ladder. A negative goal would
// become a huge unsigned number and stay unmet.
bool StatsMission::Ready() const {
    const size_t i = static_cast<size_t>(CurrentIndex());
    return Remains() && i < goals->size() && !(*cleared)[i] && count >= static_cast<uint64_t>((*goals)[i]);
}

StatsMission MissionOf(Statistic statistic, GameDatas& d, const GameConfig& config, const GameAssets& a) {
    const GameSettings& g = config.game;
    switch (statistic) {
        case Statistic::Throws:
            return {d.throwCount(), &d.throwCountMissionClearArray(), &g.throwCountMissionGoalArray,
                    &a.throwCountMissionUnlockableContentArray};
        case Statistic::Cornholes:
            return {d.cornholeCount(), &d.cornholeCountMissionClearArray(), &g.cornholeCountMissionGoalArray,
                    &a.cornholeCountMissionUnlockableContentArray};
        case Statistic::Score:
            return {d.totalScore(), &d.totalScoreMissionClearArray(), &g.totalScoreMissionGoalArray,
                    &a.totalScoreMissionUnlockableContentArray};
        case Statistic::Victories:
            return {d.gameWonCount(), &d.gameWonMissionClearArray(), &g.gameWonMissionGoalArray,
                    &a.gameWonMissionUnlockableContentArray};
        case Statistic::Tournaments:
            return {d.tournamentDoneCount(), &d.tournamentDoneCountMissionClearArray(),
                    &g.tournamentDoneCountMissionGoalArray, &a.tournamentDoneCountMissionUnlockableContentArray};
        case Statistic::Content: break;
    }
    // Clamped before widening: -1 as uint64_t would be the largest count and meet every goal.
    return {static_cast<uint64_t>(std::max(0, d.contentUnlockedCount())), &d.contentUnlockedCountMissionClearArray(),
            &g.contentUnlockedCountMissionGoalArray, &a.contentUnlockedCountMissionUnlockableContentArray};
}

std::array<StatsMission, kStatisticCount> AllMissions(GameDatas& datas, const GameConfig& config,
                                                      const GameAssets& assets) {
    std::array<StatsMission, kStatisticCount> all;
    // The array index is the enum's value, so kStatisticCount must grow with Statistic.
    for (int s = 0; s < kStatisticCount; ++s) all[static_cast<size_t>(s)] = MissionOf(static_cast<Statistic>(s), datas, config, assets);
    return all;
}

}  // namespace Zolvar
