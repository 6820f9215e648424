#pragma once
// The six statistics with their mission ladders: the saved count, the goals of the configuration, the
// saved cleared flags and the reward items, side by side. Every read stays inside the lists, whatever
// their lengths (a save from other content is repaired to today's goals, but the rewards are content).
#include <array>
#include <cstdint>
#include <vector>

#include "app/UnlockableContentScriptable.h"

namespace Zolvar {

class GameAssets;
class GameConfig;
class GameDatas;

enum class Statistic { Throws, Cornholes, Score, Victories, Tournaments, Content };
inline constexpr int kStatisticCount = 6;

struct StatsMission {
    uint64_t count = 0;
    std::vector<bool>* cleared = nullptr;  // the live saved list
    const std::vector<int32_t>* goals = nullptr;
    const UnlockableContentArray* rewards = nullptr;

    // First uncleared mission, or 0 when none is left.
    int CurrentIndex() const;
    // A mission of the ladder is left: its last flag is not set.
    bool Remains() const { return !cleared->empty() && !cleared->back(); }
    // The goal of the current mission; 0 without one.
    int32_t Goal() const;
    // The reward of the current mission; none without one.
    const UnlockableContentScriptable* Reward() const;
    // The current mission's goal is met and its reward not taken.
    bool Ready() const;
};

StatsMission MissionOf(Statistic statistic, GameDatas& datas, const GameConfig& config, const GameAssets& assets);
std::array<StatsMission, kStatisticCount> AllMissions(GameDatas& datas, const GameConfig& config,
                                                      const GameAssets& assets);

}  // namespace Zolvar
