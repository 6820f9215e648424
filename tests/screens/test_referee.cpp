// One referee books every route alike: the same wins and bonus stage played through the menu's screens
// and through --play-level leave the same save, field for field.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "GameTestSupport.h"
#include "gameplay/PlayLevel.h"
#include "gameplay/Referee.h"
#include "screens/MoneyBonusPanel.h"
#include "screens/WinPopup.h"

namespace Zolvar::Scene::MainScene::UI {
namespace {

constexpr uint64_t kSeed = 5;
constexpr int kWins = 4;  // levels 1 to 4, then the bonus stage of level 5
// A player past the greeting gifts and the daily calendar, with a name and a flag.
constexpr const char* kSave =
    R"({"playerName":"ANNA","selectedFederation":3,"lastDailyGiftDate":1710072000,"lastDailyVIPGiftDate":1710072000,)"
    R"("lastWeeklyVIPGiftDate":1710072000})";

class RefereeTest : public Test::GameTest {
protected:
    // What only the menu does apart from matches stays out of reach: the daily calendar, which greets a
    // player back from his first match, and the tournament, which it opens at rank 5 with the lower rank.
    static std::vector<std::pair<std::string, std::string>> Remote() {
        return {{"DailyReward", "0"}, {"lowerRankTournament", "0"}};
    }

    // Every bag of a match or stage straight at the hole, until the route says it is over.
    template <class F>
    void ThrowUntil(F over) {
        const eng::Vector2 swipe{0, OpponentThrow::PerfectForward(false)};
        for (int guard = 0; !over() && guard < 60 * 120; ++guard) {
            if (const GameManager* manager = GameManager::Instance(); manager && manager->canInput) {
                RunSeconds(0.3f);
                Swipe(swipe);
            }
            engine.RunFrame();
        }
        ASSERT_TRUE(over()) << "the match never ended";
    }

    // The save, and the analytics' account of the levels played (the menu's buttons add their own).
    nlohmann::json Booked() const {
        nlohmann::json progression = nlohmann::json::array();
        for (const nlohmann::json& e : Analytics())
            if (e["kind"] == "progression") progression.push_back({e["status"], e["level"]});
        return {{"save", nlohmann::json::parse(ApplicationManager::datas().savedDatas().ToJson())},
                {"progression", progression}};
    }

    nlohmann::json ThroughTheMenu() {
        WriteSave(kSave);
        Launch(kSeed, BuildCoreScreens, Remote());
        for (int i = 0; i < kWins; ++i) {
            EXPECT_TRUE(RunUntil([this] { return main()->m_enemyFound && Pressable(*main()->m_startBtn); }, 6));
            Press(*main()->m_startBtn);
            EXPECT_TRUE(RunUntil([this] { return ui()->currentPanel() == game(); }, 3)) << "match " << i + 1;
            ThrowUntil([this] { return ui()->activePopup() != nullptr; });
            auto* win = popup<WinPopup>();
            if (!win) {
                ADD_FAILURE() << "match " << i + 1 << " was not won";
                return {};
            }
            Press(*win->m_VIPCollectBtn);
            // After the last win the menu goes on to the bonus stage by itself.
            if (i + 1 < kWins) {
                EXPECT_TRUE(RunUntil([this] { return ui()->currentPanel() == main() && Idle(); }, 6));
            }
        }
        auto* bonus = ui()->GetPanel<MoneyBonusPanel>();
        EXPECT_TRUE(RunUntil([&] { return ui()->currentPanel() == bonus; }, 5)) << "the stage did not start by itself";
        ThrowUntil([&] { return Pressable(*bonus->m_VIPCollectBtn); });
        Press(*bonus->m_VIPCollectBtn);
        EXPECT_TRUE(RunUntil([this] { return ui()->currentPanel() == main() && Idle(); }, 6));
        return Booked();
    }

    nlohmann::json ThroughPlayLevel() {
        WriteSave(kSave);
        eng::Random::InitState(kSeed);
        RunOptions options;
        options.headless = true;
        options.dataDir = m_dir;
        options.utcNow = 1710072000;
        options.playLevel = 1;
        options.remoteValues = Remote();
        std::string error;
        EXPECT_TRUE(InstallApplication(engine, options, LoadGameAssets, error)) << error;
        InstallPlayLevel(engine, options);
        // The run takes the stage's coins as it books it.
        ThrowUntil([] {
            const Referee* referee = Referee::Instance();
            return referee && ApplicationManager::datas().totalLevelDoneCount() == kWins + 1 && referee->prize().coins == 0;
        });
        EXPECT_EQ(ApplicationManager::datas().gameWonCount(), uint64_t{kWins}) << "a match was lost";
        return Booked();
    }
};

TEST_F(RefereeTest, TheMenuAndPlayLevelBookTheSameWinsAndBonusStageIntoTheSameSave) {
    const nlohmann::json menu = ThroughTheMenu();
    ASSERT_FALSE(HasFailure());
    TearDown();
    m_engine.emplace();
    SetUp();
    const nlohmann::json direct = ThroughPlayLevel();
    ASSERT_FALSE(HasFailure());

    const nlohmann::json& save = menu["save"];
    EXPECT_EQ(save["gameWonCount"], kWins);
    EXPECT_GT(save["totalScore"], 0);
    EXPECT_EQ(save["totalLevelDoneCount"], kWins + 1);
    EXPECT_GT(save["softCurrency"], 0);
    EXPECT_EQ(save["haveCompleteTutorial"], true);
    for (const auto& [field, value] : save.items()) EXPECT_EQ(direct["save"][field], value) << field;
    EXPECT_EQ(menu["progression"].size(), 2 * (kWins + 1)) << menu["progression"];
    EXPECT_EQ(direct["progression"], menu["progression"]);
}

}  // namespace
}  // namespace Zolvar::Scene::MainScene::UI
