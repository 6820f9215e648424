/*
 * Checks the content the game ships, then the errors its loader reports when that content is
 * broken. The first group reads the real tables, level lists and nicknames and holds them to
 * minimum sizes and cross-file rules. The second copies the whole content to a temporary folder,
 * points ContentFile at the copy, spoils something in it and compares the text of the ContentError
 * thrown. The folder chosen in ContentFile is shared by all these tests, so the fixture sets it
 * back when a test ends.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "TempFolder.h"
#include "app/ContentFile.h"
#include "app/GameAssets.h"
#include "app/GameConfig.h"
#include "gameplay/GameAssetsLoader.h"
#include "gameplay/LevelData.h"

namespace Zolvar {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Kept from start-up, this path still leads to the shipped files while ContentFile points at an
// edited copy, which is how that copy can be made and restored.
const std::string kShipped = ContentFile::Folder();  // nothing is chosen yet: the content the game ships

// The explicit path makes this the shipped configuration whichever folder is chosen, so a broken
// copy is loaded against a sound set of goals and zoom levels.
GameConfig ShippedConfig() { return GameConfig::FromContent(ContentFile::OpenPath(kShipped + "/game_config.json")); }

TEST(ShippedContent, EveryTableLoadsWithItsVarietyOfItemsLevelsAndTerritories) {
    ContentFile::SetFolder("");
    const GameAssets assets = LoadGameAssets(ShippedConfig());
    const UnlockableContentArray* tables[] = {&assets.unlockableBagScriptableArray, &assets.unlockableBoardScriptableArray,
                                              &assets.unlockableCharacterScriptableArray, &assets.unlockableFxScriptableArray};
    // Gathered over the four tables together: a single table need not hold every claim type.
    std::set<ClaimType> claims;
    for (const UnlockableContentArray* table : tables) {
        // A fatal check, because front() is used below and needs at least one item.
        ASSERT_GE(table->size(), 8u);
        size_t shop = 0;
        for (const UnlockableContentScriptable* item : *table) {
            claims.insert(item->claimType);
            // The comparison adds 1 or 0. Item 0 is a Shop item too and is counted, so the minimum
            // of 6 leaves at least five others to draw.
            shop += item->claimType == ClaimType::Shop;
            EXPECT_FALSE(item->name.empty());
            EXPECT_TRUE(item->contentToLoad);
            // Fatal as well: the width is read through this icon next.
            ASSERT_TRUE(item->icon());
            EXPECT_EQ(item->icon()->width(), 128);
        }
        // The shop has something to draw in every table beyond the item everybody owns.
        EXPECT_GE(shop, 6u) << ToString(table->front()->contentType);
        EXPECT_EQ(table->front()->claimType, ClaimType::Shop) << "item 0 is owned from the start";
    }
    EXPECT_EQ(claims.size(), 5u) << "Shop, RV, Tournament, Mission and VIP items all exist";
    EXPECT_TRUE(assets.enemyCornBagMesh);

    // The difficulty climbs with the progression through the list: every step of it needs a level.
    EXPECT_GE(assets.classicLevels.size(), 75u);
    EXPECT_GE(assets.alternativeLevels.size(), 75u);
    EXPECT_TRUE(assets.tournamentLevel);

    for (const auto* territories : {&assets.federationInfos, &assets.nationInfos}) {
        ASSERT_GE(territories->size(), 8u);
        for (const FederationInfo& f : *territories) {
            // Stops here when the prize is absent, since its claim type is read through it next.
            ASSERT_TRUE(f.unlockableContent) << f.name;
            EXPECT_EQ(f.unlockableContent->claimType, ClaimType::Tournament) << f.name;
            EXPECT_TRUE(f.sprite && f.texture && f.miniFlagSprite && f.boardSprite);
            EXPECT_LE(f.shortName.size(), 3u);
        }
    }
    const GameConfig config = ShippedConfig();
    // The gifts and the goals come from different files and are matched one to one, so adding a
    // goal to the configuration calls for a gift in items/gifts.json.
    EXPECT_EQ(assets.gameWonMissionUnlockableContentArray.size(), config.game.gameWonMissionGoalArray.size());
    EXPECT_GE(assets.onWeeklyVIPUnlockableContentScriptableArray.size(), 6u);
}

TEST(ShippedContent, LevelListsTravelThroughAtLeastEightEnvironments) {
    // Both tables are read first because a level names its environment and its bonus layout, and
    // ReadLevelList is given the tables to find them in.
    const EnvironmentTable environments = ReadEnvironments(ContentFile::OpenPath(kShipped + "/levels/environments.json"));
    const BonusLayoutTable bonus = ReadBonusLayouts(ContentFile::OpenPath(kShipped + "/levels/bonus.json"));
    for (const char* list : {"classic.json", "alternative.json"}) {
        std::set<std::string> seen, layouts;
        // One such stage anywhere in a list is enough; the flag starts afresh for each list.
        bool fieldOfHoles = false;
        const std::vector<LevelData> levels =
            ReadLevelList(ContentFile::OpenPath(kShipped + "/levels/" + list), environments, bonus, 20);
        for (size_t i = 0; i < levels.size(); ++i) {
            const LevelData& level = levels[i];
            seen.insert(level.environment.name);
            // The win popup's gauge fills over five levels: every fifth is the bonus stage it leads to.
            EXPECT_EQ(level.levelType == Level::LevelType::MoneyBonusLevel, i % 5 == 4) << list << " level " << i;
            // Only bonus stages count towards the layouts below. They sit at indices 4, 9, 14 and
            // so on, so a list of 75 levels has 15 of them to show at least four layouts.
            if (level.levelType != Level::LevelType::MoneyBonusLevel) continue;
            layouts.insert(level.bonus.name);
            fieldOfHoles = fieldOfHoles || !level.bonus.board;
        }
        EXPECT_GE(seen.size(), 8u) << list;
        // A level of either list set in the stadium fails here, even though the environment table
        // may well define it.
        EXPECT_EQ(seen.count("stadium"), 0u) << "the stadium is the tournament's";
        EXPECT_GE(layouts.size(), 4u) << list;
        EXPECT_TRUE(fieldOfHoles) << list << ": a bonus field of money holes without the board";
    }
    std::set<std::string> times;
    // Counted over the whole environment table, whether or not a level list uses the entry.
    for (const auto& [name, env] : environments) times.insert(env.timeOfDay);
    EXPECT_GE(times.size(), 4u) << "morning to night";
}

TEST(ShippedContent, NicknamesAreManyDistinctAndNeverEmpty) {
    // Binary mode keeps carriage returns as they are in the file; text mode could drop them on
    // Windows and hide a file saved with the wrong line ends.
    std::ifstream in(kShipped + "/nicknames.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // One per line feed, as the generator splits it: a trailing line feed would name an opponent "".
    std::set<std::string> names;
    // Counts lines while the set keeps distinct names, so the two numbers differ as soon as a
    // nickname is repeated.
    size_t count = 0;
    std::string line;
    std::istringstream lines(text.str());
    while (std::getline(lines, line)) {
        ++count;
        EXPECT_FALSE(line.empty() || line.find('\r') != std::string::npos) << "line " << count;
        names.insert(line);
    }
    // The loop cannot see this case: getline reads "a\nb\n" as two lines and reports no empty
    // third one. Hence the whole text is kept and its last character checked.
    EXPECT_NE(text.str().back(), '\n');
    EXPECT_GE(count, 300u);
    EXPECT_EQ(names.size(), count);
}

// A copy of the shipped content, edited, read the way a start reads it.
class BrokenContent : public ::testing::Test {
protected:
    // Everything is copied, not just the file to be edited, because loading reads all the tables
    // and a missing one would be reported in place of the intended fault.
    void SetUp() override {
        fs::copy(kShipped, m_dir, fs::copy_options::recursive);
        ContentFile::SetFolder(m_dir);
    }
    // Without this, later tests would go on reading from this test's temporary folder.
    void TearDown() override { ContentFile::SetFolder(""); }
    // Each stream is a temporary that closes at the end of its statement, so the file is no longer
    // open for reading when it is rewritten. The json type sorts object keys, so the rewritten
    // file may order its fields differently from the shipped one.
    void Edit(const std::string& file, const std::function<void(json&)>& change) {
        json doc;
        std::ifstream(m_dir + "/" + file) >> doc;
        change(doc);
        std::ofstream(m_dir + "/" + file) << doc.dump(1);
    }
    // Gives the message of the ContentError, or an empty string when loading succeeds, so a fault
    // the loader lets through fails the comparison. Any other exception is not caught and fails
    // the test by itself.
    std::string LoadError() {
        try {
            LoadGameAssets(ShippedConfig());
            return "";
        } catch (const ContentError& e) {
            return e.what();
        }
    }
    // Has to stay above m_dir, which is initialised from it: members are built in the order they
    // are declared.
    const Zolvar::Test::TempFolder m_folder;
    const std::string m_dir = m_folder.path();
};

TEST_F(BrokenContent, AFaultStopsTheStartWithOneLineNamingFileFieldAndExpectation) {
    struct Case {
        std::string file;
        std::function<void(json&)> change;
        std::string expected;  // after the file's path and ": "
    };
    // Each case spoils one thing and gives the field's path from the root of its file, with
    // indices from 0. Some faults show only across tables, such as a gift naming an item of the
    // wrong claim type or one already given. The expected text may stop before the message does,
    // as in the list of prop kinds.
    const std::vector<Case> cases = {
        {"items/bags.json", [](json& d) { d["items"][0]["claimType"] = "Store"; },
         R"(field "items[0].claimType" expected one of "Shop", "RV", "Tournament", "Mission", "VIP")"},
        {"items/bags.json", [](json& d) { d["items"][0]["model"]["colors"][0] = "#12345G"; },
         R"(field "items[0].model.colors[0]" expected a colour written "#RRGGBB" or "#RRGGBBAA")"},
        {"items/bags.json", [](json& d) { d["items"][1]["name"] = d["items"][0]["name"]; },
         R"(field "items[1].name" expected a name no other item of the table has)"},
        {"items/boards.json", [](json& d) { d["items"][1]["model"]["pattern"] = "zigzag"; },
         R"(field "items[1].model.pattern" expected one of "plain", "stripes")"},
        {"items/boards.json", [](json& d) { d["items"][2]["model"].erase("frame"); },
         R"(field "items[2].model.frame" is missing)"},
        {"items/characters.json", [](json& d) { d["items"][2]["model"]["hat"] = "tophat"; },
         R"(field "items[2].model.hat" expected one of "none", "cap")"},
        {"items/effects.json", [](json& d) { d["items"][0]["model"]["sparkle"] = true; },
         R"(field "items[0].model.sparkle" is not a known field)"},
        {"items/effects.json", [](json& d) { d["items"][1]["model"]["count"] = 2000000000; },
         R"(field "items[1].model.count" expected a number of particles from 1 to 500)"},
        {"items/effects.json", [](json& d) { d["items"] = json::array({d["items"][0]}); },
         R"(field "items" expected an array of at least 8 items)"},
        {"items/gifts.json", [](json& d) { d["missions"]["gameWon"].erase(0); },
         R"(field "missions.gameWon" expected an array of 5 [type, name] pairs, one per goal)"},
        {"items/gifts.json", [](json& d) { d["missions"]["throwCount"][1] = {"BAG", "Classic Red"}; },
         R"(field "missions.throwCount[1]" expected an item of claim type Mission ("Classic Red" is Shop))"},
        {"items/gifts.json", [](json& d) { d["missions"]["totalScore"][0] = d["missions"]["gameWon"][0]; },
         R"(field "missions.totalScore[0]" expected an item no other gift names ("Win Streak" is given already))"},
        {"items/gifts.json", [](json& d) { d["weeklyVip"][2] = d["vip"][0]; },
         R"(field "weeklyVip[2]" expected an item no other gift names ("Velvet Night" is given already))"},
        {"items/gifts.json", [](json& d) { d["weeklyVip"][0] = {"BAG", "Classic Red"}; },
         R"(field "weeklyVip[0]" expected an item of claim type VIP ("Classic Red" is Shop))"},
        {"federations.json", [](json& d) { d["federations"][0]["prize"][1] = "Nowhere"; },
         R"(field "federations[0].prize[1]" expected the name of an item of the BOARD table)"},
        // Every draw of an opponent looks for one other than the last: one alone would be looked for forever.
        {"federations.json", [](json& d) { d["nations"] = json::array({d["nations"][0]}); },
         R"(field "nations" expected an array of at least 2 territories)"},
        {"federations.json", [](json& d) { d["federations"][2]["site"] = {-30, 38}; },
         R"(field "federations[2].site" expected a point on the land of the map)"},
        {"federations.json", [](json& d) { d["nations"][1]["outline"] = {{0, 0}, {1, 1}}; },
         R"(field "nations[1].outline" expected an array of at least 3 [x, y] points)"},
        {"levels/classic.json", [](json& d) { d["levels"][3]["environment"] = "moon"; },
         R"(field "levels[3].environment" expected the name of an environment of content/levels/environments.json)"},
        {"levels/alternative.json", [](json& d) { d["levels"].erase(d["levels"].begin() + 5, d["levels"].end()); },
         R"(field "levels" expected an array of at least 20 levels)"},
        {"levels/classic.json", [](json& d) { d["levels"][0]["fogRange"] = {90, 30}; },
         R"(field "levels[0].fogRange" expected [start, end] with 0 <= start < end)"},
        {"levels/environments.json", [](json& d) { d["environments"]["backyard"].erase("sky"); },
         R"(field "environments.backyard.sky" is missing)"},
        {"levels/environments.json", [](json& d) { d["environments"]["beach"]["props"][0]["kind"] = "volcano"; },
         R"(field "environments.beach.props[0].kind" expected one of "tree", "pine")"},
        {"levels/environments.json", [](json& d) { d["environments"]["beach"]["props"][0]["count"] = 100000; },
         R"(field "environments.beach.props[0].count" expected a number of props from 1 to 200)"},
        {"levels/environments.json", [](json& d) { d["environments"]["beach"]["props"][0]["range"] = {70, 1e30}; },
         R"(field "environments.beach.props[0].range[1]" expected a number from 0 to 500)"},
        {"levels/environments.json",
         [](json& d) { d["environments"]["beach"]["props"][1] = {{"kind", "tree"}, {"range", {40, 20}}}; },
         R"(field "environments.beach.props[1].range" expected [near, far] with near <= far)"},
        {"levels/environments.json", [](json& d) { d["environments"]["beach"]["props"][0]["scale"] = 0; },
         R"(field "environments.beach.props[0].scale" expected a number from 0.05 to 20)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + ": " + c.expected);
        // Every file used by any case is put back first, so the fault under test is the only one
        // present. Several cases edit the same file, items/gifts.json for one, and an earlier
        // fault left in it could be reported instead.
        for (const Case& other : cases)
            fs::copy_file(kShipped + "/" + other.file, m_dir + "/" + other.file, fs::copy_options::overwrite_existing);
        Edit(c.file, c.change);
        const std::string error = LoadError();
        const std::string prefix = m_dir + "/" + c.file + ": ";
        // Compares only the beginning of the message. An error shorter than that, even an empty
        // one, is cut at its own end and simply differs.
        EXPECT_EQ(error.substr(0, prefix.size() + c.expected.size()), prefix + c.expected);
        // Searches the whole message, including the part beyond the expected text.
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

TEST_F(BrokenContent, ANationWithoutItsZoomIsNamedInTheConfiguration) {
    Edit("federations.json", [](json& d) {
        // A copy, not a reference, since push_back may move the array's elements. Only its name is
        // changed, so the rest of the entry stays valid and the count of nations is what goes
        // wrong.
        json extra = d["nations"][0];
        extra["name"] = "Extra";
        d["nations"].push_back(extra);
    });
    // The 13 is the twelve shipped nations plus the added one, so it must change whenever a nation
    // is shipped or withdrawn. The fault is made in federations.json but reported against the
    // configuration, where the zoom entry is lacking, and under the chosen folder's path.
    const std::string expected = m_dir +
                                 R"(/game_config.json: field "game.nationsZoomLvls" expected one entry per nation of )"
                                 R"(content/federations.json (13))";
    EXPECT_EQ(LoadError().substr(0, expected.size()), expected);
}

TEST_F(BrokenContent, AMissingFileIsNamed) {
    fs::remove(m_dir + "/items/characters.json");
    // Only the start of the message is fixed, so a reason may follow it.
    const std::string expected = m_dir + "/items/characters.json: cannot be read";
    EXPECT_EQ(LoadError().substr(0, expected.size()), expected);
}

}  // namespace
}  // namespace Zolvar
