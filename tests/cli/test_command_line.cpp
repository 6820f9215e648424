#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "cli/CommandLine.h"
#include "TempFolder.h"
#include "cli/RunRinger.h"

using Zolvar::ParseCommandLine;
using Zolvar::Test::RunRinger;

namespace {

struct Bad {
    std::vector<std::string> args;
    std::string message;  // a piece of the error
};

TEST(CommandLine, BadFlagsNameTheFlagAndWhatWasExpected) {
    const Bad cases[] = {
        {{"--frames"}, "--frames: missing N"},
        {{"--frames", "ten"}, "--frames: expected a whole number of frames from 1, got \"ten\""},
        {{"--frames", "0"}, "--frames: expected"},
        {{"--seed", "-3"}, "--seed: expected a whole number"},
        {{"--remote", "novalue"}, "--remote: expected KEY=VALUE"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--fly"}, "unknown flag \"--fly\""},
        {{"--width", "20"}, "--width: expected a width in pixels"},
    };
    for (const Bad& c : cases) {
        auto r = ParseCommandLine(c.args);
        EXPECT_NE(r.error.find(c.message), std::string::npos) << c.args[0] << " gave: " << r.error;
    }
}

TEST(CommandLine, GoodFlagsFillTheOptions) {
    auto r = ParseCommandLine({"--headless", "--frames", "120", "--seed=9", "--remote", "NumberOfBags=3",
                               "--remote", "CrossPromo=10", "--data-dir", "/tmp/x", "--utc-now", "1700000000"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 120u);
    EXPECT_EQ(r.options.seed, 9u);
    ASSERT_EQ(r.options.remoteValues.size(), 2u);
    EXPECT_EQ(r.options.remoteValues[1], (std::pair<std::string, std::string>{"CrossPromo", "10"}));
    EXPECT_EQ(r.options.dataDir, "/tmp/x");
    EXPECT_EQ(r.options.utcNow, 1700000000u);
}

TEST(CommandLine, BinaryHelpBadFlagAndHeadlessRun) {
    std::string out;
    EXPECT_EQ(RunRinger("--help", out), 0);
    EXPECT_NE(out.find("--headless"), std::string::npos);
    EXPECT_EQ(RunRinger("--frames nope", out), 2);
    EXPECT_NE(out.find("--frames: expected"), std::string::npos);
    EXPECT_NE(out.find("usage: ringer"), std::string::npos);
    EXPECT_EQ(RunRinger("--headless --frames 30 --seed 4", out), 0);
}

// A copy of the shipped content with one file changed makes the game stop at start with one line
// naming the file, the field and what was expected.
TEST(CommandLine, ContentOutOfRangeStopsTheStartWithOneLine) {
    namespace fs = std::filesystem;
    const Zolvar::Test::TempFolder folder;
    const std::string& dir = folder.path();
    struct Case {
        const char* file;
        std::string from, to;  // text replaced in the shipped file
        std::string line;
    };
    const Case cases[] = {
        {"game_config.json", "\"softCurrencyGain\": 50", "\"softCurrencyGain\": -150",
         "/game_config.json: field \"game.softCurrencyGain\" expected an integer of at least 0"},
        {"game_config.json", "\"classicRankGain\": 1", "\"classicRankGain\": -1",
         "/game_config.json: field \"game.classicRankGain\" expected an integer of at least 0"},
        {"game_config.json", "\"classicBuyPrice\": 500", "\"classicBuyPrice\": -500",
         "/game_config.json: field \"game.classicBuyPrice\" expected an integer of at least 0"},
        {"nicknames.txt", "", "", "/nicknames.txt: expected one opponent nickname per line, found none"},
    };
    for (const Case& c : cases) {
        const std::string content = dir + "/content";
        fs::remove_all(content);
        fs::copy(RINGER_CONTENT_DIR, content, fs::copy_options::recursive);
        std::string text;
        if (!c.from.empty()) {
            std::ifstream in(content + "/" + c.file);
            text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            const size_t at = text.find(c.from);
            ASSERT_NE(at, std::string::npos) << c.from;
            text.replace(at, c.from.size(), c.to);
        }
        std::ofstream(content + "/" + c.file, std::ios::trunc) << text;
        std::string out;
        EXPECT_EQ(RunRinger("--headless --frames 30 --data-dir " + dir + "/data --content-dir " + content, out), 2) << c.line;
        EXPECT_EQ(out, "ringer: " + content + c.line + "\n");
    }
}

// A player's months: one start a day (the clock moving a day between starts), two matches each, the
// daily gift taken every day, until every item the gifts draw from is owned; then days more of play,
// with the gift button gone and never pressed.
TEST(CommandLine, MonthsOfDailyPlayUntilEverythingIsOwnedAndBeyond) {
    namespace fs = std::filesystem;
    char pattern[] = "/tmp/ringer_months_XXXXXX";
    const std::string dir = mkdtemp(pattern);
    // The items the gifts draw from: the shop's, by table.
    std::map<std::string, std::set<int>> drawable;
    const std::pair<const char*, const char*> tables[] = {
        {"unlockedBags", "bags"}, {"unlockedBoards", "boards"}, {"unlockedCharacters", "characters"}, {"unlockedFxs", "effects"}};
    for (const auto& [key, file] : tables) {
        std::ifstream in(std::string(RINGER_CONTENT_DIR) + "/items/" + file + ".json");
        const nlohmann::json items = nlohmann::json::parse(in)["items"];
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i]["claimType"] == "Shop") drawable[key].insert(static_cast<int>(i));
    }
    auto everythingOwned = [&] {
        std::string json;
        EXPECT_EQ(RunRinger("save show " + dir + "/product.sav", json), 0) << json;
        const nlohmann::json save = nlohmann::json::parse(json);
        for (const auto& [key, wanted] : drawable)
            for (int index : wanted)
                if (std::find(save[key].begin(), save[key].end(), index) == save[key].end()) return false;
        return true;
    };
    auto giftsTaken = [&] {
        std::ifstream in(dir + "/analytics.jsonl");
        int n = 0;
        for (std::string line; std::getline(in, line);) n += line.find("\"GiftBtn clicked\"") != std::string::npos;
        return n;
    };

    const uint32_t firstDay = 1710072000;  // 2024-03-10 12:00:00 UTC
    int ownedOnDay = -1;
    for (int day = 0; day < 80 && (ownedOnDay < 0 || day <= ownedOnDay + 6); ++day) {
        const int giftsBefore = giftsTaken();
        std::string out;
        ASSERT_EQ(RunRinger("--headless --autoplay 2 --frames 200000 --seed " + std::to_string(day) + " --data-dir " + dir +
                                " --utc-now " + std::to_string(firstDay + static_cast<uint32_t>(day) * 86400),
                            out),
                  0)
            << "day " << day << ":\n" << out.substr(out.size() > 2000 ? out.size() - 2000 : 0);
        EXPECT_NE(out.find("match 2:"), std::string::npos) << "day " << day;
        if (ownedOnDay >= 0)
            EXPECT_EQ(giftsTaken(), giftsBefore) << "the gift button was pressed on day " << day << " with nothing to give";
        else if (everythingOwned())
            ownedOnDay = day;
    }
    EXPECT_GE(ownedOnDay, 0) << "80 days were not enough to own every item";
    fs::remove_all(dir);
}

}  // namespace
