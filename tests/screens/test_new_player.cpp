// A new player's first matches, played through the screens: three wins that the opponent lets him
// have, a loss, a retry for a rewarded video, a second loss and a decline.
#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "app/SavedDatas.h"
#include "engine/platform/DataFolder.h"
#include "engine/ui/Text.h"
#include "hud/PlayerInfo.h"
#include "screens/DailyRewardCalendar.h"
#include "screens/LosePopup.h"
#include "screens/MoneyTopCanvas.h"
#include "screens/WinPopup.h"

namespace Zolvar::Scene::MainScene::UI {
namespace {

class NewPlayerTest : public Test::GameTest {
protected:
    // The menu's start, once the search has found the opponent.
    void StartMatch() {
        ASSERT_TRUE(RunUntil([this] { return main()->m_enemyFound; }, 6));
        Press(*main()->m_startBtn);
        ASSERT_EQ(ui()->currentPanel(), game());
    }
    std::string Text(const eng::Text* t) const { return t->text(); }
    SavedDatas OnDisk() const {
        return SavedDatas::FromFileBytes(eng::DataFolder::ReadFile(m_dir + "/product.sav").value_or(""), "product.sav");
    }
};

TEST_F(NewPlayerTest, ThreeWinsALossARetryAndADecline) {
    Launch(7);
    EXPECT_EQ(main()->m_tournamentBtn->text(), "RANK 5");  // the remote defaults lower the tournament's rank
    Press(*main()->m_tournamentBtn);  // locked: it says when it opens, and stays on the menu
    EXPECT_EQ(ui()->currentPanel(), main());
    EXPECT_TRUE(main()->m_tournamentHintText->gameObject().activeInHierarchy());
    EXPECT_EQ(Text(main()->m_tournamentHintText), "THE TOURNAMENT OPENS AT RANK 5");
    RunSeconds(2.6f);
    EXPECT_FALSE(main()->m_tournamentHintText->gameObject().activeInHierarchy()) << "the hint goes after a moment";
    DailyRewardCalendar* calendar = main()->dailyRewardinterface;
    EXPECT_FALSE(calendar->windowShown()) << "his first match comes first";
    EXPECT_FALSE(main()->m_startBtn->IsInteractable());  // until the opponent is found

    for (int match = 1; match <= 3; ++match) {
        SCOPED_TRACE("match " + std::to_string(match));
        StartMatch();
        EXPECT_EQ(Text(game()->m_levelText), "LEVEL " + std::to_string(match));
        PlayMatch(ThrowType::Perfect);
        auto* win = popup<WinPopup>();
        ASSERT_NE(win, nullptr);
        EXPECT_EQ(Text(win->m_LevelComplete), "Level " + std::to_string(match));
        const int player = game()->m_playerInfos[0]->GetTotalScore();
        EXPECT_EQ(Text(win->m_playerScoreTexts[5]), std::to_string(player));
        EXPECT_EQ(Text(win->m_gaugeText), std::to_string(25 * (match - 1)) + "%");
        EXPECT_EQ(win->m_VIPCollectBtn->text(), "150");  // three times the win's 50 coins
        Press(*win->m_VIPCollectBtn);
        Tap(*win->m_VIPCollectBtn);  // a second press pays nothing more
        EXPECT_EQ(ApplicationManager::datas().softCurrency(), 150u * static_cast<uint64_t>(match));
        EXPECT_EQ(Text(win->m_gaugeText), std::to_string(25 * match) + "%");
        ASSERT_TRUE(RunUntil([&] { return win->m_VIPCollectBtn->text() == "0"; }, 2));
        ASSERT_TRUE(RunUntil([this] { return ui()->currentPanel() == main() && Idle(); }, 3));
        if (match > 1) continue;
        // Back from his first match, the daily reward calendar greets him with its first day: a character.
        ASSERT_TRUE(calendar->windowShown());
        Press(*calendar->m_claimBtn);
        EXPECT_TRUE(GameManager::Instance()->IsContentUnlocked(calendar->unlockableCharacter));
        ASSERT_TRUE(RunUntil([&] { return !calendar->windowShown(); }, 3));
    }

    // The fourth match: every bag falls short, and the opponent no longer lets him win: from now on it
    // throws only its best (the same weight sum, so its cached draw range still holds).
    for (DifficultyDatas& d : ApplicationManager::config().game.DifficultyDatasArray) d.throwChance = {0, 0, 0, 100};
    StartMatch();
    EXPECT_EQ(Text(game()->m_levelText), "LEVEL 4");
    PlayMatch(ThrowType::Bad);
    auto* lose = popup<LosePopup>();
    ASSERT_NE(lose, nullptr);
    EXPECT_EQ(Text(lose->m_LevelComplete), "Level 4");
    EXPECT_EQ(Text(lose->m_enemyScoreTexts[5]), std::to_string(game()->m_playerInfos[1]->GetTotalScore()));
    EXPECT_FALSE(lose->m_noThanksBtn->gameObject().activeSelf());
    // A rewarded video buys the same match again.
    Press(*lose->m_RV_RetryBtn);
    ASSERT_TRUE(RunUntil([] { return PublisherServices::Get().rewardedVideoShowing(); }, 1));
    ASSERT_TRUE(RunUntil([this] { return ui()->currentPanel() == game() && Idle(); }, 10));
    EXPECT_EQ(Text(game()->m_levelText), "LEVEL 4");
    EXPECT_EQ(ApplicationManager::datas().totalRewardWatchedCount(), 1);
    PlayMatch(ThrowType::Bad);
    lose = popup<LosePopup>();
    ASSERT_NE(lose, nullptr);
    // This time he declines, once the decline button shows, and is back on the menu with the same level.
    Press(*lose->m_noThanksBtn);
    ASSERT_TRUE(RunUntil([this] { return ui()->currentPanel() == main() && Idle(); }, 3));
    StartMatch();
    EXPECT_EQ(Text(game()->m_levelText), "LEVEL 4");

    const GameDatas& datas = ApplicationManager::datas();
    EXPECT_EQ(datas.softCurrency(), 450u);
    EXPECT_EQ(ui()->ShowTopCanvas<MoneyTopCanvas>()->m_coinText->text(), "450");
    ApplicationManager::singleton()->SaveGameDatas();
    RunSeconds(2);
    const SavedDatas saved = OnDisk();
    EXPECT_EQ(saved.softCurrency, 450u);
    EXPECT_EQ(saved.gameWonCount, 3u);
    EXPECT_EQ(saved.gameLostCount, 2u);
    EXPECT_EQ(saved.totalLevelDoneCount, 3);
    EXPECT_EQ(saved.levelProgression, 3);
    EXPECT_TRUE(saved.haveCompleteTutorial);
    EXPECT_EQ(saved.totalRewardWatchedCount, 1);

    std::vector<std::string> progression;
    int menus = 0;
    for (const nlohmann::json& e : Analytics()) {
        if (e["kind"] == "progression") progression.push_back(e["status"].get<std::string>() + " " + e["level"].get<std::string>());
        if (e["kind"] == "design" && e["name"] == "Main menu reach") ++menus;
    }
    // A retry replays the same level and starts it again.
    EXPECT_EQ(progression, (std::vector<std::string>{"start 0", "complete 0", "start 1", "complete 1", "start 2",
                                                      "complete 2", "start 3", "fail 3", "start 3", "fail 3", "start 3"}));
    EXPECT_EQ(menus, 5);
}

}  // namespace
}  // namespace Zolvar::Scene::MainScene::UI
