// Weeks of a player through the real binary, the clock set by --utc-now at each start: the VIP gifts
// are paid at their moments and never twice, and the bot takes every mission reward the counts reach.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "TempFolder.h"
#include "cli/RunRinger.h"

namespace {

using Zolvar::Test::RunRinger;

constexpr uint32_t kFirstStart = 1710072000;  // 2024-03-10 12:00:00 UTC
constexpr uint32_t kHour = 3600, kDay = 24 * kHour;

nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

// Clicks of a button in the analytics sink, by its object name.
int Clicks(const std::string& analytics, const std::string& button) {
    std::ifstream in(analytics);
    int n = 0;
    for (std::string line; std::getline(in, line);) n += line.find("\"" + button + " clicked\"") != std::string::npos;
    return n;
}

// The six statistics of a save by mission name, as the goals count them.
std::map<std::string, uint64_t> Statistics(const nlohmann::json& save) {
    if (save.is_null()) return {};
    const size_t owned = save["unlockedBags"].size() + save["unlockedBoards"].size() + save["unlockedCharacters"].size() +
                         save["unlockedFxs"].size();
    return {{"gameWon", save["gameWonCount"]},
            {"throwCount", save["throwCount"]},
            {"cornholeCount", save["cornholeCount"]},
            {"totalScore", save["totalScore"]},
            {"tournamentDoneCount", save["tournamentDoneCount"]},
            {"contentUnlockedCount", owned - 4}};
}

// No mission is cleared before the saved count reaches its goal, and every goal the counts had reached
// when the run began (before: the save then) is cleared: the bot takes a reward at the first menu it
// sees, and one reached in a run's last match may wait behind the bonus stage the run ends before.
void ExpectEveryReachedMissionClaimed(const nlohmann::json& save, const nlohmann::json& before) {
    const nlohmann::json config = ReadJson(std::string(RINGER_CONTENT_DIR) + "/game_config.json")["game"];
    std::map<std::string, uint64_t> was = Statistics(before);
    for (const auto& [name, count] : Statistics(save)) {
        const nlohmann::json goals = config[name + "MissionGoalArray"];
        const nlohmann::json cleared = save[name + "MissionClearArray"];
        ASSERT_EQ(cleared.size(), goals.size()) << name;
        for (size_t i = 0; i < goals.size(); ++i) {
            const uint64_t goal = goals[i];
            if (cleared[i].get<bool>()) {
                EXPECT_GE(count, goal) << name << " mission " << i << " cleared before its goal";
            }
            if (was[name] >= goal) {
                EXPECT_TRUE(cleared[i].get<bool>()) << name << " mission " << i << " at " << was[name];
            }
        }
    }
}

TEST(GiftsOverWeeks, EachGiftIsPaidAtItsMomentOnceAndEveryReachedMissionIsClaimed) {
    const Zolvar::Test::TempFolder dir;
    const size_t weeklyItems = ReadJson(std::string(RINGER_CONTENT_DIR) + "/items/gifts.json")["weeklyVip"].size();
    ASSERT_GE(weeklyItems, 6u);
    struct Start {
        uint32_t at;  // seconds after the first start
        bool daily, weekly;
    };
    // Each start plays two matches, in well under an hour of game time; a claim is made within it.
    const Start starts[] = {
        {0, true, true},                               // first start: both
        {6 * kHour, false, false},                     // the same day
        {kDay + kHour, true, false},                   // a day and more after the money
        {kDay + 2 * kHour, false, false},              // taken an hour ago
        {12 * kHour, false, false},                    // the clock moved back, before the last claims
        {2 * kDay + 2 * kHour, true, false},
        {7 * kDay - kHour, true, false},               // the week not quite over
        {7 * kDay + 3 * kHour, false, true},           // a week after the first item; the money 4 h ago
        {14 * kDay + 4 * kHour, true, true},
        {21 * kDay + 5 * kHour, true, true},
        {28 * kDay + 6 * kHour, true, true},
        {35 * kDay + 7 * kHour, true, true},           // the sixth and last weekly item
        {42 * kDay + 8 * kHour, true, false},          // the weekly list owned: the money only
    };
    const std::string analytics = dir.PathOf("analytics.jsonl");
    int dailyPaid = 0, weeklyPaid = 0;
    uint32_t lastDaily = 0, lastWeekly = 0;
    nlohmann::json before;
    for (const Start& s : starts) {
        SCOPED_TRACE("start at +" + std::to_string(s.at / kHour) + " h");
        const uint32_t now = kFirstStart + s.at;
        std::string out;
        ASSERT_EQ(RunRinger("--headless --autoplay 2 --frames 200000 --seed " + std::to_string(s.at) + " --data-dir " +
                                dir.path() + " --utc-now " + std::to_string(now),
                            out),
                  0)
            << out.substr(out.size() > 2000 ? out.size() - 2000 : 0);
        ASSERT_NE(out.find("match 2:"), std::string::npos) << out.substr(out.size() > 2000 ? out.size() - 2000 : 0);
        dailyPaid += s.daily;
        weeklyPaid += s.weekly;
        EXPECT_EQ(Clicks(analytics, "VIPDailyMoney_CollectBtn"), dailyPaid);
        EXPECT_EQ(Clicks(analytics, "VIPWeeklyGift_ClaimBtn"), weeklyPaid);

        std::string json;
        ASSERT_EQ(RunRinger("save show " + dir.PathOf("product.sav"), json), 0) << json;
        const nlohmann::json save = nlohmann::json::parse(json);
        const uint32_t daily = save["lastDailyVIPGiftDate"], weekly = save["lastWeeklyVIPGiftDate"];
        if (s.daily) {
            EXPECT_GE(daily, now);
            EXPECT_LT(daily, now + kHour);
        } else {
            EXPECT_EQ(daily, lastDaily) << "paid again";
        }
        if (s.weekly) {
            EXPECT_GE(weekly, now);
            EXPECT_LT(weekly, now + kHour);
        } else {
            EXPECT_EQ(weekly, lastWeekly);
        }
        lastDaily = daily;
        lastWeekly = weekly;
        EXPECT_EQ(save["weeklyVIPGiftProgression"], weeklyPaid);
        ExpectEveryReachedMissionClaimed(save, before);
        before = save;
    }
}

}  // namespace

namespace {

// The clock past the signed 32-bit edge (2038) and past the unsigned one (2106): the times are kept in
// 64 bits in the game and stored in the save's 32-bit fields, exactly up to 2106 and held at its last
// second beyond, never wrapped back to 1970; the daily VIP money stays due a day after it was paid.
TEST(GiftsOverWeeks, TheClockPastThe32BitEdgesKeepsTheGiftsComing) {
    const struct {
        int64_t start;
        uint32_t stored;  // what the save's time fields hold at that start
    } edges[] = {{2200000000, 2200000000u}, {4300000000, 4294967295u}};
    for (const auto& edge : edges) {
        SCOPED_TRACE("clock at " + std::to_string(edge.start));
        const Zolvar::Test::TempFolder dir;
        int paid = 0;
        for (int day = 0; day < 2; ++day) {
            const int64_t now = edge.start + day * int64_t{kDay};
            std::string out;
            ASSERT_EQ(RunRinger("--headless --autoplay 1 --frames 100000 --seed 7 --data-dir " + dir.path() +
                                    " --utc-now " + std::to_string(now),
                                out),
                      0)
                << out.substr(out.size() > 2000 ? out.size() - 2000 : 0);
            const int clicks = Clicks(dir.PathOf("analytics.jsonl"), "VIPDailyMoney_CollectBtn");
            EXPECT_GT(clicks, paid) << "the daily VIP money was not due on day " << day;
            paid = clicks;

            std::string json;
            ASSERT_EQ(RunRinger("save show " + dir.PathOf("product.sav"), json), 0) << json;
            const nlohmann::json save = nlohmann::json::parse(json);
            const uint32_t stamp = edge.stored + (edge.stored == 4294967295u ? 0 : day * kDay);
            for (const char* field : {"lastApplicationLaunchTime", "lastDailyVIPGiftDate"}) {
                const uint32_t at = save[field];
                EXPECT_GE(at, stamp) << field;
                EXPECT_LE(at - stamp, kHour) << field;
            }
            // The week's item was given at the first start.
            EXPECT_GE(save["lastWeeklyVIPGiftDate"].get<uint32_t>(), edge.stored);
            EXPECT_LE(save["lastWeeklyVIPGiftDate"].get<uint32_t>() - edge.stored, kHour);
            EXPECT_EQ(save["firstApplicationLaunchTime"].get<uint32_t>(), edge.stored);
            EXPECT_GE(save["lastApplicationQuitTime"].get<uint32_t>(), stamp);
        }
    }
}

}  // namespace
