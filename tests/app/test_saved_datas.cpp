/*
 * Tests the player's progress from its bytes on disk up to the values derived from it. The record
 * goes out as compact JSON, wrapped in a binary envelope with a length, and loading takes the same
 * path back, then repairs what does not fit the mission goals and content tables passed in. The
 * envelope and derived-value tests work in memory, while those on the fixture write real files
 * into a data folder and look at what loading leaves there, including the copy kept aside and the
 * log. The last test forks children that save until they are killed, so it needs a POSIX system.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>

#include "DataFolderTest.h"
#include "app/ContentFile.h"
#include "app/GameConfig.h"
#include "app/GameDatas.h"
#include "app/SaveEnvelope.h"
#include "app/SavedDatas.h"

namespace Zolvar {
namespace {

using Bytes = std::vector<uint8_t>;
// Going through uint8_t lets a file's 0xFF compare equal to the 0xFF in kPrefix even where char is
// signed.
Bytes ToBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

// These 22 bytes come before the length in each file the tests expect. Index 17, the 0x06, is the
// byte a later test overwrites to make a file that must be refused, so the two have to stay in
// step.
const Bytes kPrefix = {0x00, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0, 0x06, 1, 0, 0, 0};

// A new player's file text, keys in declaration order.
const std::string kNewPlayerJson =
    R"({"lastApplicationLaunchTime":0,"consecutiveDaysLaunches":0,"lastApplicationQuitTime":0,)"
    R"("firstApplicationLaunchTime":0,"sessionCount":0,"lifetimeCollect":0.0,"rateboxShown":0,"softCurrency":0,)"
    R"("hardCurrency":0,"playerName":"PLAYER","playRank":1,"gameWonCount":0,"gameLostCount":0,"throwCount":0,)"
    R"("cornholeCount":0,"totalScore":0,"tournamentDoneCount":0,"lastDailyGiftDate":0,"lastDailyVIPGiftDate":0,)"
    R"("lastWeeklyVIPGiftDate":0,"weeklyVIPGiftProgression":0,"gameWonMissionClearArray":[false,false],)"
    R"("throwCountMissionClearArray":[false],"cornholeCountMissionClearArray":[],"totalScoreMissionClearArray":[],)"
    R"("tournamentDoneCountMissionClearArray":[],"contentUnlockedCountMissionClearArray":[],"selectedFederation":-1,)"
    R"("federationDefeated":[],"nationsDefeated":[],"tournamentUSACooldownRemainingTime":0,)"
    R"("tournamentInternationalCooldownRemainingTime":0,"tournamentModeIsInternational":false,)"
    R"("tournamentIsUnlocked":false,"tournamentInternationalIsUnlocked":false,"lastRndOpponentFederationIndex":-1,)"
    R"("lastRndOpponentNationIndex":-1,"selectedBag":0,"unlockedBags":[0],"selectedBoard":0,"unlockedBoards":[0],)"
    R"("selectedCharacter":0,"unlockedCharacters":[0],"selectedFx":0,"unlockedFxs":[0],"levelProgression":0,)"
    R"("postGameLevelDoneCount":0,"totalLevelDoneCount":0,"totalRewardWatchedCount":0,"haveCompleteTutorial":false,)"
    R"("gotTwitterReward":false,"gotInstagramReward":false})";

// Two goals for games won and one for throws are why kNewPlayerJson holds two false flags, then
// one, then empty arrays. Changing the goals here means changing that text too.
GameSettings Goals() {
    GameSettings g;
    g.gameWonMissionGoalArray = {1, 5};
    g.throwCountMissionGoalArray = {10};
    return g;
}

// Tables of the sizes the shipped content has.
ContentLimits Limits() { return {24, 22, 14, 13, 10, 10, 20, 6}; }

TEST(SaveEnvelopeTest, LengthsGoInSevenBitGroupsLeastSignificantFirst) {
    // Each group carries seven bits, and the high bit says that another follows. 300 is 2 * 128 +
    // 44, so the low group is 44 with the high bit set, 0xAC, and then 0x02. The cases sit on both
    // sides of the steps from one group to two (127, 128) and from two to three (16383, 16384).
    const std::vector<std::pair<size_t, Bytes>> cases = {
        {0, {0x00}}, {127, {0x7F}}, {128, {0x80, 0x01}}, {300, {0xAC, 0x02}}, {16383, {0xFF, 0x7F}},
        {16384, {0x80, 0x80, 0x01}}};
    for (const auto& [length, groups] : cases) {
        const std::string text(length, 'a');
        Bytes expected = kPrefix;
        expected.insert(expected.end(), groups.begin(), groups.end());
        expected.insert(expected.end(), text.begin(), text.end());
        // One closing byte follows the text, so a file is the prefix, the length groups, the text
        // and 0x0B.
        expected.push_back(0x0B);
        const std::string file = SaveEnvelope::Wrap(text);
        EXPECT_EQ(ToBytes(file), expected) << "length " << length;
        std::string error;
        EXPECT_EQ(SaveEnvelope::Unwrap(file, error), text) << "length " << length << ": " << error;
    }
}

TEST(SaveEnvelopeTest, AKnownRecordIsItsCompactJsonInTheEnvelope) {
    SavedDatas data;
    // A default record has no mission flags yet; this call sizes them to the goals, which the
    // comparison with kNewPlayerJson relies on.
    data.UpdateSaveDatas(Goals(), Limits());
    EXPECT_EQ(data.ToJson(), kNewPlayerJson);

    // A name long enough to make the text 16,384 bytes: three length groups.
    data.softCurrency = 18446744073709551615ull;
    // This is the double nearest to what the float 1.1f holds, and the count above is the largest
    // 64-bit unsigned value. Both must survive the round trip without losing a digit.
    data.lifetimeCollect = 1.100000023841858;
    data.playerName = "Zo\xC3\xAB";
    // The size is taken while the name is still short, and each x adds exactly one byte to the
    // JSON, so the text ends at 16,384. The subtraction is unsigned: the record before padding
    // must stay shorter than that.
    data.playerName += std::string(16384 - data.ToJson().size(), 'x');
    const std::string json = data.ToJson();
    ASSERT_EQ(json.size(), 16384u);
    Bytes expected = kPrefix;
    expected.insert(expected.end(), {0x80, 0x80, 0x01});
    expected.insert(expected.end(), json.begin(), json.end());
    expected.push_back(0x0B);
    EXPECT_EQ(ToBytes(data.ToFileBytes()), expected);
    EXPECT_EQ(SavedDatas::FromFileBytes(data.ToFileBytes(), "test"), data);
}

TEST(SaveEnvelopeTest, EveryCutOfAFileIsRefused) {
    SavedDatas data;
    const std::string file = data.ToFileBytes();
    // The loop starts at the empty file and stops one byte short of the whole one, so even a file
    // lacking just its closing byte must be refused.
    for (size_t size = 0; size < file.size(); ++size) {
        std::string error;
        EXPECT_FALSE(SaveEnvelope::Unwrap(std::string_view(file).substr(0, size), error)) << size;
    }
}

// Load reads m_goals and m_limits when it is called, so a test that needs other goals changes them
// first. WriteJson puts the text in a valid envelope, which means that whatever is wrong with it
// is met by the JSON reading or the repair and not by the envelope check.
class SavedDatasTest : public Test::DataFolderTest {
protected:
    SavedDatas Load() { return SavedDatas::LoadDatas(m_goals, m_limits); }
    void WriteJson(const std::string& json) { Write(SavedDatas::FILENAME, SaveEnvelope::Wrap(json)); }

    GameSettings m_goals = Goals();
    ContentLimits m_limits = Limits();
};

TEST_F(SavedDatasTest, NoFileIsANewPlayer) {
    SavedDatas data = Load();
    EXPECT_EQ(data.ToJson(), kNewPlayerJson);
    // Loading alone must not create a file; the new player exists in memory until something saves.
    EXPECT_FALSE(Exists(SavedDatas::FILENAME));
}

TEST_F(SavedDatasTest, MissingKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    WriteJson(R"({"softCurrency":250,"playerName":"Ana","futureField":{"x":[1,2]},"unlockedBags":[0,3]})");
    SavedDatas data = Load();
    EXPECT_EQ(data.softCurrency, 250u);
    EXPECT_EQ(data.playerName, "Ana");
    // A saved list replaces the default one instead of adding to it: the result is 0 and 3, not 0,
    // 0 and 3.
    EXPECT_EQ(data.unlockedBags, (std::vector<int32_t>{0, 3}));
    EXPECT_EQ(data.playRank, 1u);
    EXPECT_EQ(data.selectedFederation, -1);
    EXPECT_EQ(data.unlockedFxs, std::vector<int32_t>{0});
}

TEST_F(SavedDatasTest, RepairFitsMissionFlagsToTheGoalsAndGivesTheFirstItems) {
    m_goals.gameWonMissionGoalArray = {1, 5, 10, 20};
    WriteJson(R"({"gameWonMissionClearArray":[true,false,true],"throwCountMissionClearArray":[true,true,false],)"
              R"("unlockedBoards":[],"unlockedBags":[2,4]})");
    SavedDatas data = Load();
    // Three saved flags against four goals: the saved ones keep their places and the new goal
    // starts as not cleared.
    EXPECT_EQ(data.gameWonMissionClearArray, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(data.throwCountMissionClearArray, (std::vector<bool>{true}));  // one goal: one flag
    EXPECT_EQ(data.unlockedBoards, std::vector<int32_t>{0});
    // The first item is put in front when a saved list lacks it, so 2, 4 becomes 0, 2, 4.
    EXPECT_EQ(data.unlockedBags, (std::vector<int32_t>{0, 2, 4}));
}

// Values the file format accepts but today's content does not: each is brought into its table,
// said in the log, and a second load finds nothing left to change.
TEST_F(SavedDatasTest, RepairBringsEverySavedValueIntoTheContent) {
    // Indexes count from 0, so a table of 24 bags ends at 23 and bag 24 is out, while character 13
    // of 14 stays. In the same way nation 9 of 10 is kept and nation 10 is dropped.
    WriteJson(R"({"selectedFederation":777,"lastRndOpponentFederationIndex":10,"lastRndOpponentNationIndex":-5,)"
              R"("federationDefeated":[3,3,12,-1,0],"nationsDefeated":[9,10],"selectedBag":24,"selectedBoard":-2,)"
              R"("selectedCharacter":13,"selectedFx":99,"unlockedBags":[5,5,30,0],"unlockedFxs":[-1],)"
              R"("levelProgression":25,"postGameLevelDoneCount":-7,"totalLevelDoneCount":-1,"rateboxShown":-3,)"
              R"("totalRewardWatchedCount":-9,"weeklyVIPGiftProgression":9,"playRank":0,"softCurrency":77})");
    const SavedDatas data = Load();
    EXPECT_EQ(data.selectedFederation, -1);
    EXPECT_EQ(data.lastRndOpponentFederationIndex, -1);
    EXPECT_EQ(data.lastRndOpponentNationIndex, -1);
    EXPECT_EQ(data.federationDefeated, (std::vector<int32_t>{3, 0}));
    EXPECT_EQ(data.nationsDefeated, (std::vector<int32_t>{9}));
    EXPECT_EQ(data.selectedBag, 0);
    EXPECT_EQ(data.selectedBoard, 0);
    EXPECT_EQ(data.selectedCharacter, 13);  // the last character: in range
    EXPECT_EQ(data.selectedFx, 0);
    // The repeated 5 and the 30 beyond the table go. Item 0 is already owned, so it stays where it
    // was and is not moved to the front.
    EXPECT_EQ(data.unlockedBags, (std::vector<int32_t>{5, 0}));
    EXPECT_EQ(data.unlockedFxs, (std::vector<int32_t>{0}));
    EXPECT_EQ(data.levelProgression, 20);  // past the last level: the list replays
    EXPECT_EQ(data.postGameLevelDoneCount, 0);
    EXPECT_EQ(data.totalLevelDoneCount, 0);
    EXPECT_EQ(data.rateboxShown, 0);
    EXPECT_EQ(data.totalRewardWatchedCount, 0);
    EXPECT_EQ(data.weeklyVIPGiftProgression, 6);
    EXPECT_EQ(data.playRank, 1u);
    EXPECT_EQ(data.softCurrency, 77u);
    // The keys that must be logged. selectedCharacter and softCurrency are left out because their
    // saved values were already good, and the size check below fails if anything beyond these keys
    // is logged.
    const std::vector<std::string> repaired = {"selectedFederation", "lastRndOpponentFederationIndex",
        "lastRndOpponentNationIndex", "federationDefeated", "nationsDefeated", "selectedBag", "selectedBoard", "selectedFx",
        "unlockedBags", "unlockedFxs", "levelProgression", "postGameLevelDoneCount", "totalLevelDoneCount", "rateboxShown",
        "totalRewardWatchedCount", "weeklyVIPGiftProgression", "playRank"};
    for (const std::string& key : repaired) {
        // rfind with position 0 matches only at the start of the line, and the closing quote after
        // the key keeps a longer key from counting for a shorter one.
        const auto said = std::count_if(m_log.begin(), m_log.end(), [&](const std::string& line) {
            return line.rfind("product.sav: field \"" + key + "\" was ", 0) == 0;
        });
        EXPECT_EQ(said, 1) << key;
    }
    EXPECT_EQ(m_log.size(), repaired.size());
    EXPECT_EQ(Read("product.sav.corrupt"), "");  // nothing was unreadable

    // The repaired record is written back as the new file, and the log is emptied before the
    // second load, so any line found afterwards comes from a repair that did not settle the first
    // time. The log's front is read only when the check fails, and then the log has a line.
    WriteJson(data.ToJson());
    m_log.clear();
    EXPECT_EQ(Load(), data);
    EXPECT_TRUE(m_log.empty()) << m_log.front();
}

// One field of the wrong type keeps its default alone; the rest of the progress loads, and the file
// as it was is kept aside.
TEST_F(SavedDatasTest, AFieldOfTheWrongTypeKeepsItsDefaultAlone) {
    m_goals.gameWonMissionGoalArray = {1, 5, 10};
    const std::string bytes = SaveEnvelope::Wrap(
        R"({"softCurrency":"lots","hardCurrency":-5,"playerName":"Ana","lifetimeCollect":null,"playRank":14,)"
        R"("unlockedBags":[0,"x",3],"gameWonMissionClearArray":[true,2,true],"federationDefeated":7})");
    Write(SavedDatas::FILENAME, bytes);
    const SavedDatas data = Load();
    EXPECT_EQ(data.softCurrency, 0u);
    EXPECT_EQ(data.hardCurrency, 0u);
    EXPECT_EQ(data.lifetimeCollect, 0.0);
    EXPECT_EQ(data.playerName, "Ana");
    EXPECT_EQ(data.playRank, 14u);
    // An unreadable entry is dropped from a list of items, since order carries no meaning there.
    // In the flags below it becomes false in its place instead, because a flag belongs to the goal
    // at the same index and dropping it would shift the third flag onto the second goal.
    EXPECT_EQ(data.unlockedBags, (std::vector<int32_t>{0, 3}));
    EXPECT_EQ(data.gameWonMissionClearArray, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(data.federationDefeated.empty());
    EXPECT_EQ(Read("product.sav.corrupt"), bytes);
    EXPECT_EQ(Read(SavedDatas::FILENAME), bytes);  // replaced only by the next save
    for (const char* line : {R"(product.sav: field "softCurrency" expected a whole number of at least 0)",
                             R"(product.sav: field "lifetimeCollect" expected a number)",
                             R"(product.sav: field "unlockedBags[1]" expected an integer)",
                             R"(product.sav: field "gameWonMissionClearArray[1]" expected true or false)",
                             R"(product.sav: field "federationDefeated" expected an array)"})
        EXPECT_EQ(LogCount(std::string(line) + "; the field keeps its default, the file is kept as product.sav.corrupt"), 1u)
            << line;
}

TEST_F(SavedDatasTest, AFileThatCannotBeReadGivesANewPlayerAndIsKeptAside) {
    // Each case breaks a different layer: the envelope, its length, its record type, the JSON
    // syntax, and the JSON's outer type. The last two have a valid envelope, so only the parsing
    // can refuse them.
    std::string valid = SavedDatas().ToFileBytes();
    std::string wrongRecord = valid;
    wrongRecord[17] = 0x05;  // a class record where the string should be
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"garbage", "\x13\x37 this is not a save"},
        {"truncated", valid.substr(0, valid.size() / 2)},
        {"wrong record type", wrongRecord},
        {"not JSON inside", SaveEnvelope::Wrap("{\"softCurrency\":")},
        {"JSON that is not an object", SaveEnvelope::Wrap("[1,2]")},
    };
    for (const auto& [what, bytes] : cases) {
        Write(SavedDatas::FILENAME, bytes);
        // The copy from the previous case is removed before loading, so the bytes compared below
        // can only come from this case. Unlike a single bad field, an unreadable file also leaves
        // its own place empty.
        std::filesystem::remove(PathOf("product.sav.corrupt"));
        EXPECT_EQ(Load().ToJson(), kNewPlayerJson) << what;
        EXPECT_FALSE(Exists(SavedDatas::FILENAME)) << what;
        EXPECT_EQ(Read("product.sav.corrupt"), bytes) << what;
    }
}

TEST_F(SavedDatasTest, GameDatasWritesOnlyAfterAChange) {
    GameConfig config;
    config.game = m_goals;
    GameDatas datas(config);
    datas.LoadDatas();
    datas.setSoftCurrency(40);
    // This list is changed through the reference the getter returns, without a setter; the last
    // check of this test finds the 3 in the file.
    datas.unlockedBags().push_back(3);
    datas.SaveDatas();
    EXPECT_EQ(Load().softCurrency, 40u);
    // With the file gone, a save that wrote without a change would show by bringing it back. The
    // next change then writes the whole record, with the bag added earlier as well as the new
    // name.
    std::filesystem::remove(PathOf(SavedDatas::FILENAME));
    datas.SaveDatas();
    EXPECT_FALSE(Exists(SavedDatas::FILENAME));
    datas.setPlayerName("Bo");
    datas.SaveDatas();
    SavedDatas reread = Load();
    EXPECT_EQ(reread.playerName, "Bo");
    EXPECT_EQ(reread.unlockedBags, (std::vector<int32_t>{0, 3}));
}

TEST_F(SavedDatasTest, SettingsRoundTripThroughThePreferenceStoreButNotificationsAreNeverWritten) {
    GameConfig config;
    GameDatas datas(config);
    eng::PlayerPrefs::SetInt(PlayerPrefKey::enableOENotifications, 1);
    datas.LoadDatas();
    EXPECT_TRUE(datas.enableOENotifications());
    EXPECT_TRUE(datas.isSoundActive());
    EXPECT_EQ(datas.musicVolume(), 1.0f);
    datas.setIsSoundActive(false);
    datas.setMusicVolume(0.25f);
    datas.setIsVibrationActive(false);
    datas.setEnableOENotifications(false);
    datas.SaveDatas();

    // The store is opened again from its file, so the checks see what was written. The 9 is the
    // fallback for a missing key: getting 0 or 1 proves that the key was stored.
    eng::PlayerPrefs::Open(PathOf("prefs.json"));
    EXPECT_EQ(eng::PlayerPrefs::GetInt(PlayerPrefKey::soundActive, 9), 0);
    EXPECT_EQ(eng::PlayerPrefs::GetFloat(PlayerPrefKey::musicVolume), 0.25f);
    EXPECT_EQ(eng::PlayerPrefs::GetInt(PlayerPrefKey::vibrationActive, 9), 0);
    EXPECT_EQ(eng::PlayerPrefs::GetInt(PlayerPrefKey::firstTimeOEPopup, 9), 1);
    GameDatas again(config);
    again.LoadDatas();
    EXPECT_FALSE(again.isSoundActive());
    EXPECT_TRUE(again.enableOENotifications());  // the in-memory change was lost
}

// A volume from an edited preference file plays within full loudness, never louder nor below silence.
TEST_F(SavedDatasTest, StoredVolumesOutsideZeroToOneAreBroughtInside) {
    // 1e39 is more than a float can hold (about 3.4e38), yet it must still end at full volume like
    // any other value that is too loud.
    const std::pair<const char*, float> cases[] = {{"7", 1.0f}, {"-3", 0.0f}, {"0.5", 0.5f}, {"1e39", 1.0f}};
    for (const auto& [stored, used] : cases) {
        Write("prefs.json", std::string(R"({")") + PlayerPrefKey::musicVolume + R"(":{"float":)" + stored + "}}");
        eng::PlayerPrefs::Open(PathOf("prefs.json"));
        EXPECT_EQ(PlayerPrefDatas::LoadDatas().musicVolume, used) << stored;
    }
}

TEST(GameDatasDerivedTest, WinRateRoundsHalvesToEven) {
    GameConfig config;
    GameDatas datas(config);
    // Two cases are exact halves: 5 of 8 is 62.5 and goes down to 62, while 7 of 8 is 87.5 and
    // goes up to 88. Rounding halves up would give 63 for the first, and rounding them down 87 for
    // the second. With no games at all the rate is 0, so there is no division by zero.
    const std::vector<std::tuple<uint64_t, uint64_t, float>> cases = {
        {0, 0, 0}, {1, 2, 33}, {5, 3, 62}, {7, 1, 88}, {3, 0, 100}, {0, 4, 0}};
    for (const auto& [won, lost, rate] : cases) {
        datas.setGameWonCount(won);
        datas.setGameLostCount(lost);
        EXPECT_EQ(datas.WinRate(), rate) << won << "/" << lost;
    }
}

TEST(GameDatasDerivedTest, ContentCountAndMissionIndexes) {
    GameConfig config;
    GameDatas datas(config);
    datas.setUnlockedBags({0, 1, 2});
    datas.setUnlockedBoards({0});
    datas.setUnlockedCharacters({0, 4});
    datas.setUnlockedFxs({0});
    // Seven items are owned, 3 + 1 + 2 + 1, and the first of each of the four kinds does not
    // count, which leaves 3.
    EXPECT_EQ(datas.contentUnlockedCount(), 3);
    datas.setGameWonMissionClearArray({true, true, false, false});
    datas.setThrowCountMissionClearArray({true, true});
    // The current mission is the first one not cleared, here index 2. When all are cleared, or
    // there are none, the index is 0, so 0 alone does not tell a caller that a mission is open.
    EXPECT_EQ(datas.gameWonCurrentMissionIndex(), 2);
    EXPECT_EQ(datas.throwCountCurrentMissionIndex(), 0);
    EXPECT_EQ(datas.cornholeCountCurrentMissionIndex(), 0);
}

TEST(GameDatasDerivedTest, WorldRankIsTheFourthPowerOfWhatRemains) {
    GameConfig config;
    config.game.baseWorldRankIncrementValue = 1.0f;
    GameDatas datas(config);
    datas.setUnlockedBags({0});
    datas.setUnlockedBoards({0});
    datas.setUnlockedCharacters({0});
    datas.setUnlockedFxs({0});
    datas.setTotalLevelDoneCount(150);
    const ContentLimits done{1, 1, 1, 1, 0, 0};
    // With nothing left the rank is 1, not 0, and the levels done past 100 do not pull it lower.
    // Then two bags left give 2^4 = 16, one federation 8^4 = 4096, and one level short of 100
    // gives 4^4 = 256.
    EXPECT_EQ(datas.playerWorldRank(done), 1u);
    EXPECT_EQ(datas.playerWorldRank({3, 1, 1, 1, 0, 0}), 16u);                 // 2 bags left
    EXPECT_EQ(datas.playerWorldRank({1, 1, 1, 1, 1, 0}), 4096u);               // a federation weighs 8
    datas.setTotalLevelDoneCount(99);
    EXPECT_EQ(datas.playerWorldRank(done), 256u);                              // a level weighs 4
}

// The crash test: a child saves as fast as it can while the parent kills it at random moments. After
// every kill the file must load and hold the progress of the last save or of the one in flight.
TEST_F(SavedDatasTest, KillingTheGameWhileItSavesNeverLosesTheProgress) {
    GameSettings goals;
    SavedDatas first = SavedDatas::LoadDatas(goals, Limits());
    first.playerName = "Survivor";
    first.softCurrency = 1;
    // A complete file must exist before the first kill: a child stopped before its own first save
    // would otherwise leave nothing for the parent to read.
    ASSERT_TRUE(SavedDatas::SaveDatas(first));
    eng::DataFolder::FlushKeptFiles();  // no writer thread runs beside a fork

    // The fixed seed repeats the same delays on each run, though where a kill lands within a save
    // still depends on the scheduler.
    std::mt19937 random(1234);
    uint64_t lastSeen = 1;
    int kills = 0;
    const auto start = std::chrono::steady_clock::now();
    while (kills < 250 && std::chrono::steady_clock::now() - start < std::chrono::seconds(15)) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child stays in this loop until it is killed, so it does not go on into the parent's
        // checks. It starts from the file on disk and so continues the count its predecessor left.
        if (child == 0) {
            SavedDatas data = SavedDatas::LoadDatas(goals, Limits());
            for (;;) {
                ++data.softCurrency;
                // The name's length changes with each save, and the file's with it, so a mixture
                // of an old and a new file would not match its own length.
                data.playerName = "Survivor" + std::string(data.softCurrency % 700, '+');
                SavedDatas::SaveDatas(data);
            }
        }
        if (kills % 10 == 9) {
            // Now and then let a save land first, so that a loaded machine still shows progress.
            const auto waitStart = std::chrono::steady_clock::now();
            while (std::chrono::steady_clock::now() - waitStart < std::chrono::seconds(3)) {
                // This reads while the child is still saving, so the file must be whole at any
                // moment and not only after a kill.
                auto now = eng::DataFolder::ReadFile(SavedDatas::path());
                if (now && SavedDatas::FromFileBytes(*now, "product.sav").softCurrency > lastSeen) break;
                usleep(500);
            }
        }
        usleep(std::uniform_int_distribution<int>(200, 4000)(random));
        kill(child, SIGKILL);
        int status = 0;
        // Waiting until the child is gone makes sure that nothing writes while the file is
        // checked, and keeps dead children from piling up.
        waitpid(child, &status, 0);
        ++kills;

        auto bytes = eng::DataFolder::ReadFile(SavedDatas::path());
        ASSERT_TRUE(bytes) << "after kill " << kills;
        SavedDatas loaded = SavedDatas::FromFileBytes(*bytes, "product.sav");  // throws if torn
        // Equal is allowed, as a child may die before its first save lands. The count must not go
        // back, and lastSeen then moves to what the disk holds.
        ASSERT_GE(loaded.softCurrency, lastSeen) << "after kill " << kills;
        ASSERT_EQ(loaded.playerName.substr(0, 8), "Survivor");
        lastSeen = loaded.softCurrency;
    }
    // The loop also ends after 15 seconds, so this fails a run too slow to have tested enough
    // kills.
    EXPECT_GE(kills, 200);
    EXPECT_GT(lastSeen, 1u);  // the children did save
    EXPECT_FALSE(Exists("product.sav.corrupt"));
}

}  // namespace
}  // namespace Zolvar
