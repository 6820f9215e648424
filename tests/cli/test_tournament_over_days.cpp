// Days of a player through the real binary, the clock set by --utc-now at each start: the bot opens
// both tournaments, plays each mode no sooner than its wait allows (unless it skipped the wait for a
// video), and owns the prize of every side it has beaten.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "cli/RunRinger.h"

namespace {

using Zolvar::Test::RunRinger;

nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

// The index of the item of that name in a table of the content.
int ItemIndex(const std::string& table, const std::string& name) {
    const nlohmann::json items = ReadJson(std::string(RINGER_CONTENT_DIR) + "/items/" + table + ".json")["items"];
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i]["name"] == name) return static_cast<int>(i);
    return -1;
}

TEST(TournamentOverDays, BothModesArePlayedAfterTheirWaitsAndEveryBeatenSidesPrizeIsOwned) {
    const Zolvar::Test::TempFolder dir;
    const uint32_t firstStart = 1710072000;  // 2024-03-10 12:00:00 UTC
    const uint32_t coolDown = ReadJson(std::string(RINGER_CONTENT_DIR) + "/game_config.json")["game"]["tournamentCoolDown"];
    for (int start = 0; start < 6; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        std::string out;
        const uint32_t now = firstStart + static_cast<uint32_t>(start) * 5 * 3600;
        ASSERT_EQ(RunRinger("--headless --autoplay 8 --frames 400000 --seed " + std::to_string(start) + " --data-dir " +
                                dir.path() + " --utc-now " + std::to_string(now),
                            out),
                  0)
            << out.substr(out.size() > 2000 ? out.size() - 2000 : 0);
        ASSERT_NE(out.find("match 8:"), std::string::npos) << out.substr(out.size() > 2000 ? out.size() - 2000 : 0);
    }

    // Each mode's matches, by the moment they started. The next one waits for the wait's end, unless
    // the wait was skipped for a video, or the last match of the mode was lost against an opponent
    // still drawn (a world match lost keeps its nation, offered again at once), or a lost match is
    // retried for a video.
    struct Mode {
        std::vector<uint32_t> starts;
        double opponent = -1;
        bool lost = false, skipped = false;
    };
    std::map<std::string, Mode> modes;
    std::string lastMode;
    bool retry = false;
    std::ifstream analytics(dir.PathOf("analytics.jsonl"));
    for (std::string line; std::getline(analytics, line);) {
        const nlohmann::json e = nlohmann::json::parse(line);
        const std::string name = e.value("name", std::string());
        if (name == "TournamentPanel_RV_SkipBtn clicked")
            for (auto& [key, mode] : modes) mode.skipped = true;
        if (name == "TournamentLost" && !lastMode.empty()) modes[lastMode].lost = true;
        retry = retry || name == "LosePopUp_RV_RetryBtn clicked";
        if (name.rfind("StartTournament-", 0) != 0) continue;
        Mode& mode = modes[name];
        const uint32_t at = e["time"];
        const bool again = mode.lost && e["value"] == mode.opponent;
        if (!mode.starts.empty() && !mode.skipped && !again && !retry) {
            EXPECT_GE(at - mode.starts.back(), coolDown) << name << " started again before its wait ended";
        }
        mode.starts.push_back(at);
        mode.opponent = e["value"];
        mode.lost = mode.skipped = retry = false;
        lastMode = name;
    }
    const size_t national = modes["StartTournament-National"].starts.size();
    const size_t world = modes["StartTournament-International"].starts.size();
    EXPECT_GE(national, 2u);
    EXPECT_GE(world, 2u);

    std::string json;
    ASSERT_EQ(RunRinger("save show " + dir.PathOf("product.sav"), json), 0) << json;
    const nlohmann::json save = nlohmann::json::parse(json);
    const nlohmann::json sides = ReadJson(std::string(RINGER_CONTENT_DIR) + "/federations.json");
    const struct {
        const char* defeated;
        const char* table;
    } kinds[] = {{"federationDefeated", "federations"}, {"nationsDefeated", "nations"}};
    const std::map<std::string, std::pair<std::string, const char*>> tables = {
        {"BAG", {"bags", "unlockedBags"}}, {"BOARD", {"boards", "unlockedBoards"}}};
    for (const auto& kind : kinds) {
        EXPECT_FALSE(save[kind.defeated].empty()) << kind.defeated;
        for (int beaten : save[kind.defeated]) {
            const nlohmann::json prize = sides[kind.table][static_cast<size_t>(beaten)]["prize"];
            const auto& [table, owned] = tables.at(prize[0]);
            const int item = ItemIndex(table, prize[1]);
            const nlohmann::json& list = save[owned];
            EXPECT_NE(std::find(list.begin(), list.end(), item), list.end()) << prize[1] << " is not owned";
        }
    }
}

}  // namespace
