// Whole matches, headless, the player swiping through injected touches.
#include "gameplay/MatchTestSupport.h"

#include "app/GameDatas.h"
#include "gameplay/Cornbag.h"

namespace Zolvar {
namespace {

class MatchScenario : public Test::MatchTest {
protected:
    // Plays the level to its end with the same swipe for every player bag; the scores of both sides.
    std::pair<int, int> PlayMatch(ClassicLevel& level, float dx, float dy) {
        bool finished = false;
        auto sub = Level::OnMatchFinished.Add([&] { finished = true; });
        for (int bag = 0; bag < ApplicationManager::config().game.throwCount(); ++bag)
            EXPECT_TRUE(ThrowWhenAsked(dx, dy)) << "bag " << bag;
        EXPECT_TRUE(RunUntil([&] { return finished; }, 30));
        return {level.totalScore[0], level.totalScore[1]};
    }
    // As the game panel decides a match: a tie is the player's.
    void Book(std::pair<int, int> score) {
        if (score.first >= score.second)
            GameManager::Instance()->LevelWon();
        else
            GameManager::Instance()->LevelFailed();
    }
};

// A swipe whose throw is the opponent's perfect one: straight, 620 reference pixels forward, quick.
constexpr float kPerfectSwipe = 620.0f / 2688.0f * 1170.0f / 0.6f;

TEST_F(MatchScenario, AStrongPlayerWinsAndTheProgressSaysSo) {
    Launch({}, 2);
    GameDatas& datas = ApplicationManager::datas();
    datas.setTotalLevelDoneCount(4);  // past the let-win matches: the opponent plays for real
    datas.setLevelProgression(3);
    ClassicLevel& level = StartLevel(3);
    const auto score = PlayMatch(level, 0, kPerfectSwipe);
    // Every bag aimed at the hole; one may be kept out by a bag already lying at its edge.
    EXPECT_GE(score.first, 10);
    EXPECT_GT(score.first, score.second);
    Book(score);

    EXPECT_EQ(datas.levelProgression(), 4);
    EXPECT_EQ(datas.totalLevelDoneCount(), 5);
    EXPECT_EQ(datas.playerRank(), 2u);
    EXPECT_EQ(datas.throwCount(), 4u);
    EXPECT_GE(datas.cornholeCount(), 3u);
    const auto progression = Events("progression");
    ASSERT_EQ(progression.size(), 2u);
    EXPECT_EQ(progression[0]["status"], "start");
    EXPECT_EQ(progression[0]["level"], "4");
    EXPECT_EQ(progression[1]["status"], "complete");
    EXPECT_EQ(progression[1]["level"], "4");
    EXPECT_EQ(progression[1]["score"], -1);
    EXPECT_EQ(LogCount("!!! nb level : 1"), 1u);
}

TEST_F(MatchScenario, APlayerWhoThrowsOffTheBoardLosesAndNothingIsBooked) {
    Launch({{"HighestDifficulty", "1"}});
    GameDatas& datas = ApplicationManager::datas();
    datas.setTotalLevelDoneCount(72);
    datas.setLevelProgression(72);  // the God opponent of the steep curve
    datas.setPostGameLevelDoneCount(7);
    ClassicLevel& level = StartLevel(7);
    ASSERT_EQ(level.m_levelDifficulty, LevelDifficulty::God);
    const auto score = PlayMatch(level, 500, 2000);  // far and wide: every bag sails off the board
    EXPECT_EQ(score.first, 0);
    EXPECT_GT(score.second, 0);
    Book(score);

    EXPECT_EQ(datas.levelProgression(), 72);
    EXPECT_EQ(datas.totalLevelDoneCount(), 72);
    EXPECT_EQ(datas.postGameLevelDoneCount(), 7);
    EXPECT_EQ(datas.playerRank(), 1u);
    const auto progression = Events("progression");
    ASSERT_EQ(progression.size(), 2u);
    EXPECT_EQ(progression[1]["status"], "fail");
    EXPECT_EQ(progression[1]["level"], "72");
}

}  // namespace
}  // namespace Zolvar
