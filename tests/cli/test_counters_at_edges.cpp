// Saves whose counters stand at the end of their saved type, or just below it, played through the real
// binary (the sanitizer build aborts on any overflow): every counter stops at its end and none wraps.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "TempFolder.h"
#include "cli/RunRinger.h"

namespace {

using Zolvar::Test::RunRinger;

constexpr uint64_t kU64 = 18446744073709551615ull, kU32 = 4294967295u, kI32 = 2147483647;
constexpr int64_t kNow = 1800000000;

struct Counter {
    const char* key;
    uint64_t end;  // the largest value the game keeps
};

// The rank stops where the screens' whole numbers do, the rest at their saved type's end.
const Counter kCounters[] = {
    {"playRank", kI32},         {"softCurrency", kU64},         {"hardCurrency", kU64},
    {"gameWonCount", kU64},     {"gameLostCount", kU64},        {"throwCount", kU64},
    {"cornholeCount", kU64},    {"totalScore", kU64},           {"tournamentDoneCount", kU64},
    {"sessionCount", kU32},     {"consecutiveDaysLaunches", kU32}, {"totalLevelDoneCount", kI32},
    {"postGameLevelDoneCount", kI32}, {"totalRewardWatchedCount", kI32}, {"rateboxShown", kI32},
};

TEST(CountersAtEdges, EveryCounterStopsAtItsEndInPlay) {
    for (const uint64_t below : {uint64_t{0}, uint64_t{1}, uint64_t{3}}) {
        SCOPED_TRACE(std::to_string(below) + " below the end");
        const Zolvar::Test::TempFolder dir;
        // Past the end of the level list (the replays are counted), launched the day before (a day more
        // in a row), and a lifetime of advert revenue at the end of a double.
        nlohmann::json start = {{"levelProgression", 75},
                                {"lastApplicationLaunchTime", kNow - 86400},
                                {"lastApplicationQuitTime", kNow - 86000},
                                {"lifetimeCollect", 1.7976931348623157e308}};
        for (const Counter& c : kCounters) start[c.key] = c.end - below;
        std::ofstream(dir.PathOf("start.json")) << start.dump();
        std::string out;
        ASSERT_EQ(RunRinger("save write " + dir.PathOf("product.sav") + " < " + dir.PathOf("start.json"), out), 0) << out;
        // Enough matches for a tournament (the rank opens it) and a bonus stage.
        ASSERT_EQ(RunRinger("--headless --autoplay 6 --frames 200000 --seed 11 --utc-now " + std::to_string(kNow) + " --data-dir " + dir.path(),
                            out),
                  0)
            << out.substr(out.size() > 3000 ? out.size() - 3000 : 0);
        EXPECT_NE(out.find("match 6: "), std::string::npos) << out;

        ASSERT_EQ(RunRinger("save show " + dir.PathOf("product.sav"), out), 0) << out;
        const nlohmann::json save = nlohmann::json::parse(out);
        for (const Counter& c : kCounters) {
            ASSERT_TRUE(save[c.key].is_number_unsigned()) << c.key << " " << save[c.key];
            const uint64_t now = save[c.key];
            EXPECT_LE(now, c.end) << c.key;
            if (std::string(c.key) == "softCurrency") continue;  // spent in the shop; the others only grow here
            EXPECT_GE(now, c.end - below) << c.key;
            if (below == 0) {
                EXPECT_EQ(now, c.end) << c.key;
            }
        }
        EXPECT_GT(save["softCurrency"].get<uint64_t>(), kU64 - 1'000'000) << "the coins wrapped";
        EXPECT_EQ(save["sessionCount"].get<uint64_t>(), below == 0 ? kU32 : kU32 - below + 1);
        EXPECT_EQ(save["throwCount"].get<uint64_t>(), kU64) << "six matches throw more bags than three";
    }
}

}  // namespace
