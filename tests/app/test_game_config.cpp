/*
 * Checks how a GameConfig gets its values, first from a JSON file and then from a remote service.
 * The file tests write game_config.json into the fixture's folder, open it through ContentFile and
 * let GameConfig::FromContent either fill the settings or throw a ContentError whose text is
 * compared. The remote tests add LocalServices to an engine, call Inititialize and run frames,
 * because the values arrive during a frame and not during the call. ContentFile keeps its folder
 * between calls, so the file tests share that state and put it back after each test.
 */
#include <gtest/gtest.h>

#include "DataFolderTest.h"
#include "app/ContentFile.h"
#include "app/GameConfig.h"
#include "engine/core/Engine.h"
#include "services/local/LocalServices.h"

namespace Zolvar {
namespace {

// Fixture for the tests that read game_config.json. LoadError points ContentFile at this test's
// own folder, and TearDown undoes that.
class ContentTest : public Test::DataFolderTest {
protected:
    void TearDown() override {
        // The folder set by LoadError outlives the test object. Without this reset, a test that
        // opens the file without choosing a folder, as TheShippedConfigurationIsComplete does,
        // would look in the folder of an earlier test.
        ContentFile::SetFolder("");
        DataFolderTest::TearDown();
    }
    // The one line a start with this game_config.json stops with; empty when it loads.
    std::string LoadError(const std::string& json) {
        // The folder stays set after the return, so a caller can open the same file again to
        // inspect the loaded values.
        ContentFile::SetFolder(m_dir);
        Write("game_config.json", json);
        // Both opening and interpreting the file are inside the try, so a failure of either comes
        // back as text. Only ContentError is turned into a message; an exception of another type
        // leaves the helper and fails the test.
        try {
            GameConfig::FromContent(ContentFile::Open("game_config.json"));
            return "";
        } catch (const ContentError& e) {
            return e.what();
        }
    }
};

// Each case pairs a JSON text with the start of the message it must produce. The message leads
// with the full path, then the field's path inside the JSON, with array indexes counted from 0,
// then what was expected there.
TEST_F(ContentTest, AFaultyConfigurationNamesTheFileTheFieldAndWhatWasExpected) {
    const std::string file = m_dir + "/game_config.json: ";
    // Seven valid difficulties and a trailing comma. A case appends the eighth entry and the
    // closing brackets, so the count of 8 is met and the error comes from index 7. The empty
    // objects show that a difficulty may leave out throwChance.
    const std::string eight = R"([{"throwChance":[1,1,1,1]},{},{},{},{},{},{},)";
    // Many values sit just outside a limit. The first text fails at column 28, the brace after the
    // trailing comma. 1e39 is valid JSON but beyond the largest float, about 3.4e38, so it counts
    // as not finite. Two chances of 2000000000 would overflow a 32-bit sum; with each capped at
    // 1000000, four add up to 4000000 at most. Goals and distances must rise strictly, so 50 after
    // 50 is refused at the second one. Arrays that belong together are compared in length even
    // when one is absent, and the error then names the absent one.
    std::vector<std::pair<std::string, std::string>> cases = {
        {"{\"game\": {\"letWinCount\": 3,}}", file + "not valid JSON (parse error at line 1, column 28"},
        {"[]", file + "expected an object at the top level"},
        {R"({"game":{"letWinCount":"3"}})", file + R"(field "game.letWinCount" expected an integer)"},
        {R"({"game":{"letWinCount":2.5}})", file + R"(field "game.letWinCount" expected an integer)"},
        {R"({"application":{"enableAds":1}})", file + R"(field "application.enableAds" expected true or false)"},
        {R"({"game":{"tournamentCoolDown":-1}})",
         file + R"(field "game.tournamentCoolDown" expected a whole number from 0 to 4294967295)"},
        {R"({"game":{"searchDelayRnd":[1]}})", file + R"(field "game.searchDelayRnd" expected an array of 2 numbers)"},
        {R"({"game":{"DifficultyDatasArray":[]}})",
         file + R"(field "game.DifficultyDatasArray" expected an array of 8 difficulties)"},
        {R"({"game":{"DifficultyDatasArray":)" + eight + R"({"throwChance":[1,2,3]}]}})",
         file + R"(field "game.DifficultyDatasArray[7].throwChance" expected an array of 4 integers)"},
        {R"({"game":{"DifficultyDatasArray":)" + eight + R"({"throwChance":[1,2,-3,4]}]}})",
         file + R"(field "game.DifficultyDatasArray[7].throwChance[2]" expected an integer from 0 to 1000000)"},
        {R"({"game":{"DifficultyDatasArray":)" + eight + R"({"throwChance":[2000000000,2000000000,0,0]}]}})",
         file + R"(field "game.DifficultyDatasArray[7].throwChance[0]" expected an integer from 0 to 1000000)"},
        {R"({"application":{"targetFrameRate":0}})",
         file + R"(field "application.targetFrameRate" expected frames per second from 15 to 240)"},
        {R"({"game":{"fadeTransitionDuration":1e9}})",
         file + R"(field "game.fadeTransitionDuration" expected seconds from 0 to 10)"},
        {R"({"game":{"loseItBtnDelay":-1}})", file + R"(field "game.loseItBtnDelay" expected seconds from 0 to 60)"},
        {R"({"game":{"searchDelayRnd":[4,2]}})",
         file + R"(field "game.searchDelayRnd" expected [min, max] in seconds with 0 <= min <= max <= 60)"},
        {R"({"game":{"baseWorldRankIncrementValue":1e39}})",
         file + R"(field "game.baseWorldRankIncrementValue" expected a finite number)"},
        {R"({"game":{"gameWonMissionGoalArray":[1,"5"]}})",
         file + R"(field "game.gameWonMissionGoalArray[1]" expected an integer)"},
        {R"({"game":{"throwCountMissionGoalArray":[]}})",
         file + R"(field "game.throwCountMissionGoalArray" expected an array of at least 1 goal)"},
        {R"({"game":{"cornholeCountMissionGoalArray":[0,5]}})",
         file + R"(field "game.cornholeCountMissionGoalArray[0]" expected an integer of at least 1)"},
        {R"({"game":{"totalScoreMissionGoalArray":[10,50,50]}})",
         file + R"(field "game.totalScoreMissionGoalArray[2]" expected an integer above the goal before it (50))"},
        {R"({"game":{"throwCountMissionGoalArray":[20,100,300,2147483647,1600]}})",
         file + R"(field "game.throwCountMissionGoalArray[4]" expected an integer above the goal before it (2147483647))"},
        {R"({"game":{"scoreDistanceArray":[-0.5,1],"scoreArray":[3,1]}})",
         file + R"(field "game.scoreDistanceArray[0]" expected a distance in metres of at least 0)"},
        {R"({"game":{"scoreDistanceArray":[0.1,0.45,0.25],"scoreArray":[5,3,2]}})",
         file + R"(field "game.scoreDistanceArray[2]" expected a distance in metres above the distance before it (0.45))"},
        {R"({"game":{"scoreDistanceArray":[0.5,1],"scoreArray":[3,2147483647]}})",
         file + R"(field "game.scoreArray[1]" expected a score from 0 to 1000)"},
        {R"({"game":{"nationsZoomLvls":[1.5,0],"nationsZoomOffsets":[[0,0],[0,0]]}})",
         file + R"(field "game.nationsZoomLvls[1]" expected a zoom from 0.01 to 100)"},
        {R"({"game":{"letWinCount":-1}})", file + R"(field "game.letWinCount" expected an integer of at least 0)"},
        {R"({"game":{"rankToUnlockTournament":0}})",
         file + R"(field "game.rankToUnlockTournament" expected a rank from 1 to 2147483647)"},
        {R"({"game":{"rankToUnlockInternationalTournament":-4}})",
         file + R"(field "game.rankToUnlockInternationalTournament" expected a rank from 1 to 2147483647)"},
        {R"({"game":{"scoreDistanceArray":[0.5,1],"scoreArray":[3]}})",
         file + R"(field "game.scoreArray" expected an array as long as scoreDistanceArray (2 entries))"},
        {R"({"game":{"scoreDistanceArray":[0.5,1]}})",
         file + R"(field "game.scoreArray" expected an array as long as scoreDistanceArray (2 entries))"},
        {R"({"game":{"nationsZoomLvls":[1.5]}})",
         file + R"(field "game.nationsZoomOffsets" expected an array as long as nationsZoomLvls (1 entries))"},
        {R"({"game":{"softCurencyGain":10}})", file + R"(field "game.softCurencyGain" is not a known field)"},
        {R"({"game":{"softCurrencyGain":-150}})", file + R"(field "game.softCurrencyGain" expected an integer of at least 0)"},
        {R"({"game":{"softCurrencyGainOnLose":-1}})",
         file + R"(field "game.softCurrencyGainOnLose" expected an integer of at least 0)"},
        {R"({"game":{"classicRankGain":-2}})", file + R"(field "game.classicRankGain" expected an integer of at least 0)"},
        {R"({"game":{"classicBuyPrice":-500}})", file + R"(field "game.classicBuyPrice" expected an integer of at least 0)"},
    };
    // Addresses go to the desktop's browser: anything but a plain https address is refused.
    const std::string address = "an https:// address with a host, of at most 2048 characters, all of them allowed in an address";
    for (const char* link : {R"("http://example.com")", R"("https://")", R"("https:///path")", R"("file:///etc/passwd")",
                             R"("https://example.com/a b")", R"("https://example.com/\"x")", R"("https://x.com/\u0001")",
                             R"("https://x.com/`id`")", R"("")"})
        cases.push_back({std::string(R"({"socialLinks":{"twitter":)") + link + "}}",
                         file + R"(field "socialLinks.twitter" expected )" + address});
    // The scheme takes 8 characters, so 2041 more give 2049, one above the limit of 2048.
    cases.push_back({R"({"socialLinks":{"instagram":"https://)" + std::string(2041, 'a') + R"("}})",
                     file + R"(field "socialLinks.instagram" expected )" + address});
    // The address itself is well formed here, yet the field is still refused. The expected text
    // ends after the field name, so the wording that follows is left open.
    cases.push_back({R"({"socialLinks":{"facebook":"https://example.com"}})", file + R"(field "socialLinks.facebook")"});
    for (const auto& [json, expected] : cases) {
        const std::string error = LoadError(json);
        // Only the start is compared, so a message may go on after the expected text, as the
        // parser's own details do in the first case. An empty result, meaning the file loaded,
        // fails here too.
        EXPECT_EQ(error.substr(0, expected.size()), expected) << json;
        // A message must stay on one line, including any part that comes from the JSON parser.
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
    // With a folder that does not exist, Open itself must throw, before FromContent has anything
    // to read.
    ContentFile::SetFolder(m_dir + "/nowhere");
    EXPECT_THROW(ContentFile::Open("game_config.json"), ContentError);
}

TEST_F(ContentTest, AbsentFieldsKeepTheirDefaults) {
    // An assertion that stops the test, since the next line loads the same file outside any try.
    // LoadError has left both the file and the folder in place for it.
    ASSERT_EQ(LoadError(R"({"game":{"softCurrencyGain":80,"searchDelayRnd":[1.5,3]}})"), "");
    GameConfig config = GameConfig::FromContent(ContentFile::Open("game_config.json"));
    EXPECT_EQ(config.game.softCurrencyGain, 80);
    // The pair [min, max] is stored as x and y, so the 3 of [1.5,3] arrives in y.
    EXPECT_EQ(config.game.searchDelayRnd.y, 3.0f);
    EXPECT_EQ(config.game.letWinCount, 3);
    EXPECT_EQ(config.game.tournamentCoolDown, 28800u);
    EXPECT_EQ(config.game.baseWorldRankIncrementValue, 0.16f);
    EXPECT_EQ(config.application.version, "1.0");
    EXPECT_EQ(config.application.targetFrameRate, 60);
}

TEST_F(ContentTest, TheShippedConfigurationIsComplete) {
    // No folder is chosen and nothing is written here, so this reads the file ContentFile finds by
    // itself.
    GameConfig config = GameConfig::FromContent(ContentFile::Open("game_config.json"));
    const GameSettings& g = config.game;
    ASSERT_EQ(g.DifficultyDatasArray.size(), 8u);
    // Starts below the smallest possible chance, so a first difficulty with 0 passes. Later ones
    // may equal the one before but not fall below it.
    int previousPerfect = -1;
    for (const auto& d : g.DifficultyDatasArray) {
        ASSERT_EQ(d.throwChance.size(), 4u);
        // The four chances act together, so at least one has to be above zero. Their sizes are
        // asserted first because the indexes are not checked.
        EXPECT_GT(d.throwChance[0] + d.throwChance[1] + d.throwChance[2] + d.throwChance[3], 0);
        EXPECT_GE(d.throwChance[3], previousPerfect);  // harder opponents hit the hole more often
        previousPerfect = d.throwChance[3];
    }
    for (const auto* goals : {&g.gameWonMissionGoalArray, &g.throwCountMissionGoalArray, &g.cornholeCountMissionGoalArray,
                              &g.totalScoreMissionGoalArray, &g.tournamentDoneCountMissionGoalArray,
                              &g.contentUnlockedCountMissionGoalArray}) {
        ASSERT_GE(goals->size(), 5u);
    }
    EXPECT_TRUE(std::is_sorted(g.scoreDistanceArray.begin(), g.scoreDistanceArray.end()));
    EXPECT_FALSE(g.nationsZoomLvls.empty());
    EXPECT_LE(g.searchDelayRnd.x, g.searchDelayRnd.y);
    EXPECT_GT(g.softCurrencyGain, g.softCurrencyGainOnLose);
    EXPECT_TRUE(config.socialLinks.instagram.starts_with("https://www.instagram.com/"));
    EXPECT_TRUE(config.socialLinks.twitter.starts_with("https://twitter.com/"));
}

// The configuration against the local remote service, one engine frame at a time.
class RemoteConfigTest : public Test::DataFolderTest {
protected:
    // The service has to be in the engine before Inititialize is called. No frame runs here, so a
    // test can still look at the state before the values arrive.
    GameConfig& Start(std::map<std::string, std::string> remote) {
        m_engine.AddSystem<LocalServices>(LocalServicesSettings{std::move(remote)});
        m_config.Inititialize();
        return m_config;
    }
    eng::Engine m_engine;
    GameConfig m_config;
};

TEST_F(RemoteConfigTest, ValuesArriveOnALaterFrameAndThoseThatDoNotParseKeepTheirDefault) {
    // Authored values that differ from what the remote texts would give, so a kept value can be
    // told from an overwritten one.
    m_config.game.cohortThreeBags = 7;
    m_config.game.cohortBoardSize = 5;
    m_config.game.appReview = 1;
    // "three" is no number, 2147483648 is one above the largest int32, and 1.5 is not whole, so
    // these three leave their fields alone. " 2 " is accepted despite its spaces, and -1 is a
    // valid value.
    Start({{"ThreeBags", "three"}, {"BoardSize", "2147483648"}, {"GameplayType", " 2 "}, {"OpponentSpeed", "-1"},
           {"DailyReward", "1"}, {"AudioAdLaunchRule", "2"}, {"lowerRankTournament", "1.5"}});
    // Initialisation must not finish inside Inititialize; the single frame below completes it.
    EXPECT_FALSE(m_config.isInitialized());
    m_engine.RunFrame();
    ASSERT_TRUE(m_config.isInitialized());
    EXPECT_EQ(LogCount("GameConfig - OnRemoteSettingsUpdate()"), 1u);
    const GameSettings& g = m_config.game;
    EXPECT_EQ(g.cohortThreeBags, 7);
    EXPECT_EQ(g.cohortBoardSize, 5);
    EXPECT_EQ(g.lowerRankTournament, 0);
    EXPECT_EQ(g.appReview, 1);  // a key the service does not know keeps the authored value
    EXPECT_EQ(g.cohortGameplayType, 2);
    EXPECT_EQ(g.cohortOpponentSpeed, -1);
    EXPECT_EQ(m_config.application.dailyReward, 1);
    EXPECT_EQ(m_config.ads.audioAdLaunchRules, 2);
    EXPECT_EQ(g.throwCount(), 3);  // any non-zero value, negative included
    EXPECT_EQ(g.timeBetweenThrow(), 0.2f);
    EXPECT_EQ(g.botThrowDelayRnd().x, 0.25f);
}

using CrossPromoTest = Test::DataFolderTest;

TEST_F(CrossPromoTest, IsShownOnlyForTheTextOne) {
    // The value is read as a number and stored as text again, so "01" becomes "1" and is shown,
    // while "10" shows that a leading 1 is not enough. APSActivated gets the same value and must
    // follow the same rule.
    for (const auto& [value, text, shown] : std::vector<std::tuple<std::string, std::string, bool>>{
             {"1", "1", true}, {"10", "10", false}, {"0", "0", false}, {"01", "1", true}}) {
        // A new engine and configuration for each value, because a configuration takes remote
        // values only once.
        eng::Engine engine;
        engine.AddSystem<LocalServices>(LocalServicesSettings{{{"CrossPromo", value}, {"APSActivated", value}}});
        GameConfig config;
        config.Inititialize();
        engine.RunFrame();
        EXPECT_EQ(config.game.CrossPromo, text) << value;
        EXPECT_EQ(config.game.showCrossPromo, shown) << value;
        EXPECT_EQ(config.game.useAPS, shown) << value;
    }
}

TEST_F(RemoteConfigTest, OnInitializedRunsOnceInOrderAndNeverForLateCallbacks) {
    m_config.application.enableRemoteSettings = true;  // two ways in; only the first counts
    std::vector<int> calls;
    m_config.onInitialized.push_back([&] { calls.push_back(1); });
    m_config.onInitialized.push_back([&] { calls.push_back(2); });
    Start({{"ThreeBags", "1"}});
    m_engine.RunFrames(3);
    // Added after initialisation, so it must neither run at once nor be picked up by the second
    // update below.
    m_config.onInitialized.push_back([&] { calls.push_back(3); });
    // The service still holds "1" for this key. If the direct call applied the values again, the 0
    // would be overwritten; the log count of 1 shows that it stops before logging.
    m_config.game.cohortThreeBags = 0;
    m_config.OnRemoteSettingsUpdate();
    m_engine.RunFrames(2);
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    EXPECT_EQ(m_config.game.cohortThreeBags, 0);
    EXPECT_EQ(LogCount("GameConfig - OnRemoteSettingsUpdate()"), 1u);
}

TEST_F(RemoteConfigTest, WithoutServicesTheConfigurationNeverInitialises) {
    bool called = false;
    m_config.onInitialized.push_back([&] { called = true; });
    // Called directly instead of through Start, which would add the service.
    m_config.Inititialize();
    m_engine.RunFrames(5);
    EXPECT_FALSE(m_config.isInitialized());
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace Zolvar
