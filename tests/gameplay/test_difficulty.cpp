// The opponent's strength from the player's progress, and the rank it shows.
#include "gameplay/MatchTestSupport.h"

#include <set>

namespace Zolvar {
namespace {

using D = LevelDifficulty;

TEST(Difficulty, ClimbsEveryFiveLevelsWithAStepUpOnTheThirdOfEachFive) {
    struct Case {
        int highest, gameplayType;
        int from;
        std::vector<D> expected;
    };
    const std::vector<Case> cases = {
        {0, 0, 0, {D::VeryEasy, D::VeryEasy, D::Easy, D::VeryEasy, D::VeryEasy, D::Easy, D::Easy, D::Normal, D::Easy,
                   D::Easy, D::Normal, D::Normal, D::Hard, D::Normal, D::Normal}},
        // The gentle curve flattens at Normal, Normal, Hard for a in 2, 3, 4, then starts over every 25.
        {0, 0, 15, {D::Normal, D::Normal, D::Hard, D::Normal, D::Normal, D::Hard, D::Hard, D::VeryHard, D::Hard,
                    D::Hard, D::VeryEasy, D::VeryEasy, D::Easy}},
        {1, 0, 70, {D::Champion, D::Champion, D::God, D::Champion, D::Champion}},
        // The steep curve adds one per 25 levels, two at most.
        {1, 0, 25, {D::Easy, D::Easy, D::Normal}},
        {1, 1, 70, {D::Champion, D::Champion, D::Champion, D::Champion, D::Champion}},
        // The alternative gameplay has no step on the third level.
        {0, 1, 0, {D::VeryEasy, D::VeryEasy, D::VeryEasy, D::VeryEasy, D::VeryEasy, D::Easy, D::Easy, D::Easy}},
    };
    for (const Case& c : cases)
        for (size_t i = 0; i < c.expected.size(); ++i) {
            const int p = c.from + static_cast<int>(i);
            EXPECT_EQ(ClassicLevel::DifficultyForProgression(p, c.highest, c.gameplayType), c.expected[i])
                << "p = " << p << ", highest " << c.highest << ", gameplay type " << c.gameplayType;
        }
}

class OpponentRank : public Test::MatchTest {
protected:
    // The ranks drawn for the player's rank at a difficulty.
    std::set<int> Ranks(uint64_t playRank, D difficulty, int draws = 300) {
        ApplicationManager::datas().setPlayerRank(playRank);
        m_level->m_levelDifficulty = difficulty;
        std::set<int> seen;
        for (int i = 0; i < draws; ++i) seen.insert(m_level->GenerateOpponentRank());
        return seen;
    }
    ClassicLevel* m_level = nullptr;
};

TEST_F(OpponentRank, IsDrawnFromTheDifficultysShareOfThePlayersRankAndNeverBelowOne) {
    Launch({}, 3);
    ApplicationManager::datas().setLevelProgression(7);
    m_level = &StartLevel(7);
    EXPECT_EQ(m_level->m_levelDifficulty, D::Normal) << "the level asks its difficulty when created";

    EXPECT_EQ(Ranks(1, D::VeryEasy), (std::set<int>{1})) << "0 to 0 gives 0, shown as 1";
    EXPECT_EQ(Ranks(2, D::Easy), (std::set<int>{1})) << "1 to 1 gives 1";
    EXPECT_EQ(Ranks(5, D::Hard), (std::set<int>{5}));
    EXPECT_EQ(Ranks(10, D::Pro), (std::set<int>{14, 15})) << "10 x 1.4 is 14 in single precision, not 13";
    std::set<int> god = Ranks(10, D::God);
    EXPECT_EQ(*god.begin(), 100);
    EXPECT_EQ(*god.rbegin(), 109) << "the upper bound is left out";
    EXPECT_EQ(god.size(), 10u);
    EXPECT_EQ(Ranks(3, D::Normal), (std::set<int>{2})) << "2.4 to 3: only 2";
    EXPECT_EQ(Ranks(100, static_cast<D>(9)), (std::set<int>{100})) << "outside the table: 1 and 1";
}

}  // namespace
}  // namespace Zolvar
