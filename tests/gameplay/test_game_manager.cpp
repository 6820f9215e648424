// The level manager: which level comes next, loading it, and booking a won or lost level.
#include "gameplay/MatchTestSupport.h"

#include "app/GameAssets.h"
#include "app/GameDatas.h"

namespace Zolvar {
namespace {

// Drives the level manager through a launched application: the tests seed the saved counters, load
// a level, report its outcome, then read back counters, events or log lines. The saved state and
// the manager are global, so each test calls Launch before it touches them. Three counters matter:
// the progression points into the level list, the post-game count takes wins elsewhere in that
// list, and the total takes both. A loaded level appears only after engine frames have run, so
// tests wait for it before booking a result.
class GameManagerTest : public Test::MatchTest {
protected:
    GameManager& manager() { return *GameManager::Instance(); }
    GameDatas& datas() { return ApplicationManager::datas(); }
    // The index is known at once but the level is not, hence the wait. A timeout is recorded as a
    // failure and the index is still returned.
    int LoadNext() {
        const int index = manager().LoadNextLevel();
        EXPECT_TRUE(RunUntil([this] { return manager().CurrentLevel() != nullptr; }, 1));
        return index;
    }
};

TEST_F(GameManagerTest, AfterTheLastLevelTheListIsReplayedInOrder) {
    Launch();
    const int n = static_cast<int>(ApplicationManager::assets().classicLevels.size());
    ASSERT_GE(n, 75);
    // One past the last valid index, so the next level has to come from the post-game count
    // instead.
    datas().setLevelProgression(n);
    datas().setPostGameLevelDoneCount(0);
    datas().setTotalLevelDoneCount(40);
    for (int expected : {0, 1, 2}) {
        EXPECT_EQ(LoadNext(), expected);
        EXPECT_EQ(manager().CurrentLevelIndex(), expected);
        manager().LevelWon();
        EXPECT_EQ(datas().postGameLevelDoneCount(), expected + 1);
        EXPECT_EQ(datas().levelProgression(), n);
    }
    // Three replayed wins on top of 40; the total grows even while the progression stands still.
    EXPECT_EQ(datas().totalLevelDoneCount(), 43);
    // The count wraps round the list: with n = 75 it is 155, and 155 mod 75 is 5.
    datas().setPostGameLevelDoneCount(2 * n + 5);
    EXPECT_EQ(LoadNext(), 5);
}

TEST_F(GameManagerTest, AWinAdvancesTheProgressionOnlyOnTheLevelItPointsTo) {
    Launch();
    datas().setLevelProgression(3);
    // Starts above zero so that the reset to 0 by the advancing win can be seen.
    datas().setPostGameLevelDoneCount(4);
    EXPECT_EQ(LoadNext(), 3);
    // Kept to tell the replaced level from the new one in the second wait.
    Level* first = manager().CurrentLevel();
    manager().LevelWon();
    EXPECT_EQ(datas().levelProgression(), 4);
    EXPECT_EQ(datas().postGameLevelDoneCount(), 0);
    EXPECT_EQ(datas().totalLevelDoneCount(), 1);
    EXPECT_EQ(datas().playerRank(), 2u) << "classicRankGain";

    // A replayed earlier level counts as a level done after the list, not as progress.
    manager().LoadLevel(1);
    // Waiting for any level would accept the first one if it were still current.
    ASSERT_TRUE(RunUntil([&] { return manager().CurrentLevel() && manager().CurrentLevel() != first; }, 1));
    manager().LevelWon();
    // Level 1 is not the one pointed to, 4, so only the other two counters rise.
    EXPECT_EQ(datas().levelProgression(), 4);
    EXPECT_EQ(datas().postGameLevelDoneCount(), 1);
    EXPECT_EQ(datas().totalLevelDoneCount(), 2);
    EXPECT_TRUE(datas().dirty);
}

TEST_F(GameManagerTest, ALossBooksNothingAndARetryKeepsTheLevel) {
    Launch();
    datas().setLevelProgression(6);
    datas().setTotalLevelDoneCount(6);
    EXPECT_EQ(LoadNext(), 6);
    // A copy taken before the loss; a reference would change along with the data and prove
    // nothing.
    const SavedDatas before = datas().savedDatas();
    manager().LevelFailed();
    EXPECT_EQ(datas().savedDatas(), before);
    const auto progression = Events("progression");
    ASSERT_EQ(progression.size(), 1u);
    EXPECT_EQ(progression[0]["status"], "fail");
    EXPECT_EQ(progression[0]["level"], "6");
    // The index must survive the retry, or the win below would not match the progression of 6 and
    // advance it.
    EXPECT_EQ(manager().ReloadCurrentLevel(), 6);
    manager().LevelWon();
    EXPECT_EQ(datas().levelProgression(), 7);
}

TEST_F(GameManagerTest, WinsSendTheirMilestonesAndAskForAReviewAfterTheFourthAndTenth) {
    Launch();
    std::vector<int> reviewedAt;
    // Stands in for the review prompt and notes the total at the moment of the call.
    manager().appReview = [&] { reviewedAt.push_back(datas().totalLevelDoneCount()); };
    for (int t = 0; t < 16; ++t) {
        manager().LoadLevel(t % 20);
        ASSERT_TRUE(RunUntil([&] { return manager().CurrentLevel() != nullptr; }, 1));
        // Counted again before each win, so the difference belongs to that win alone.
        const size_t tracked = LogCountStartingWith("Attribution - TrackEvent levels_won_");
        manager().LevelWon();
        // t is the number of wins already booked, so these are the third, fifth, seventh, tenth
        // and fifteenth wins.
        const bool milestone = t == 2 || t == 4 || t == 6 || t == 9 || t == 14;
        EXPECT_EQ(LogCountStartingWith("Attribution - TrackEvent levels_won_") - tracked, milestone ? 1u : 0u) << t;
    }
    EXPECT_EQ(reviewedAt, (std::vector<int>{3, 9})) << "t at entry, before the win is counted";
    EXPECT_EQ(LogCountStartingWith("Attribution - TrackEvent levels_won_10"), 2u) << "t = 9 and 14 send the same";
    EXPECT_EQ(LogCountStartingWith("Attribution - TrackEvent levels_played_5"), 1u) << "first connection day";
    EXPECT_EQ(LogCountStartingWith("Attribution - TrackEvent levels_played_10"), 1u);
    const auto progression = Events("progression");
    ASSERT_EQ(progression.size(), 16u);
    EXPECT_EQ(progression[15]["status"], "complete");
    EXPECT_EQ(progression[15]["level"], "15");
}

TEST_F(GameManagerTest, ATournamentWinIsADesignEventAndLeavesTheProgressAlone) {
    Launch();
    datas().setLevelProgression(2);
    datas().setTotalLevelDoneCount(2);
    manager().LoadLevel(ApplicationManager::assets().tournamentLevel, false);
    ASSERT_TRUE(RunUntil([&] { return manager().CurrentLevel() != nullptr; }, 1));
    // The level is passed as an object rather than by its place in the list, so it has no index.
    EXPECT_EQ(manager().CurrentLevelIndex(), -1);
    auto* level = dynamic_cast<ClassicLevel*>(manager().CurrentLevel());
    ASSERT_EQ(level->levelType(), Level::LevelType::TournamentLevel);
    // Both outcomes are reported on one level, and neither may touch the counters.
    manager().LevelWon();
    manager().LevelFailed();
    EXPECT_EQ(datas().levelProgression(), 2);
    EXPECT_EQ(datas().totalLevelDoneCount(), 2);
    const auto design = Events("design");
    ASSERT_EQ(design.size(), 2u);
    EXPECT_EQ(design[0]["name"], "TournamentWon");
    EXPECT_EQ(design[0]["value"], level->opponentFederationNationIndex);
    EXPECT_EQ(design[1]["name"], "TournamentLost");
    EXPECT_TRUE(Events("progression").empty());
}

TEST_F(GameManagerTest, LoadingReplacesTheLevelAFrameLaterAndStartsItWhenAsked) {
    Launch();
    EXPECT_EQ(manager().nbLevel, 1);
    manager().LoadLevel(2);
    // Asked for before the level exists; the manager has to remember it and start the level once
    // made.
    manager().StartLoadedLevel();
    EXPECT_EQ(manager().CurrentLevel(), nullptr) << "not yet made";
    m_engine->RunFrame();
    m_engine->RunFrame();
    Level* level = manager().CurrentLevel();
    ASSERT_TRUE(level);
    EXPECT_TRUE(ApplicationManager::config().game.isGamePlayState) << "started on load";
    EXPECT_EQ(manager().nbLevel, 2);
    // This pointer turns false when its object is destroyed, which a raw pointer could not show.
    const eng::ObjectPtr<Level> old = level;
    manager().LoadLevel(3);
    m_engine->RunFrame();
    EXPECT_FALSE(old) << "the old level is gone first";
    // Comes one frame after the load of level 3 was asked for, and must still leave no level.
    manager().RemoveCurrentLevel();
    m_engine->RunFrame();
    EXPECT_EQ(manager().CurrentLevel(), nullptr);
}

TEST_F(GameManagerTest, TheThrowWeightSumIsCachedOnceNonZero) {
    Launch();
    auto& tables = ApplicationManager::config().game.DifficultyDatasArray;
    tables[2].throwChance = {0, 0, 0, 0};
    // Entry 3 belongs to Hard: 1 + 2 + 3 + 4 gives 10. Entry 2, Normal, sums to 0.
    tables[3].throwChance = {1, 2, 3, 4};
    EXPECT_EQ(manager().GetValueToRand(LevelDifficulty::Normal), 0);
    EXPECT_EQ(manager().GetValueToRand(LevelDifficulty::Hard), 10);
    tables[2].throwChance = {5, 0, 0, 0};
    // Would sum to 36 if it were read again.
    tables[3].throwChance = {9, 9, 9, 9};
    EXPECT_EQ(manager().GetValueToRand(LevelDifficulty::Normal), 5) << "a zero sum is summed again";
    EXPECT_EQ(manager().GetValueToRand(LevelDifficulty::Hard), 10) << "later changes are not seen";
}

}  // namespace
}  // namespace Zolvar
