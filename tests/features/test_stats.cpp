// The stats panel: the profile, the gauges' looks, and a mission's claim through the real screens.
#include <gtest/gtest.h>

#include <algorithm>

#include "FeaturesTestSupport.h"
#include "engine/ui/RectTransform.h"
#include "features/StatsGauge.h"
#include "screens/ItemUnlockPopup.h"
#include "screens/ScreensTestSupport.h"

namespace Zolvar::Scene::MainScene::UI {
namespace {

// Gauges are built on a bare canvas here, so their looks are checked without a save or a match.
class StatsGaugeTest : public Test::ScreensTest {};

// A gauge has three exclusive looks. Below the goal it shows the lock and a fill of count over
// goal, 3/20 giving 0.15. At or past the goal it shows the full mark. With no mission left it
// shows the all-done mark, the count without a goal and an empty bar.
TEST_F(StatsGaugeTest, LooksFollowTheCountTheGoalAndWhatIsLeft) {
    struct Case {
        float current, max;
        bool remains;
        float fillBefore;
        const char* text;
        bool lock, full, allDone;
        float fill;
    };
    // The last row pins float rounding: 16777217 is 2^24 + 1, which a float cannot hold, so it
    // becomes 16777216 in the text and 16777216 / 20000000 = 0.8388608 in the fill.
    const Case cases[] = {
        {3, 20, true, 1, "3/20", true, false, false, 0.15f},
        {20, 20, true, 0.4f, "20/20", false, true, false, 0.4f},  // exactly at the goal: the fill stays
        {57, 20, true, 0.9f, "57/20", false, true, false, 0.9f},
        {412, 400, false, 0.7f, "412", false, false, true, 0},     // every mission cleared: an empty bar
        {static_cast<float>(16777217), 20000000, true, 0, "16777216/20000000", true, false, false, 0.8388608f},  // single precision
    };
    StatsGauge* gauge = StatsGauge::Create(Canvas(), "Gauge", "BAGS THROWN", -100);
    engine.RunFrame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The bar starts from a known width, so a look that leaves the fill alone (0.4 stays 0.4)
        // can be told from one that writes it (0.7 becomes 0).
        gauge->m_gaugeRect->setLocalScale({c.fillBefore, 1, 1});
        gauge->UpdateGauge(c.current, c.max, c.remains);
        EXPECT_EQ(gauge->m_valueTxt->text(), c.text);
        EXPECT_EQ(gauge->m_lockGO->activeSelf(), c.lock);
        EXPECT_EQ(gauge->m_fullGaugeGO->activeSelf(), c.full);
        EXPECT_EQ(gauge->m_allDoneGO->activeSelf(), c.allDone);
        EXPECT_FLOAT_EQ(gauge->m_gaugeRect->localScale().x, c.fill);
        // The video icons stay hidden in every look, also when the gauge is full and can be
        // claimed.
        for (eng::GameObject* icon : gauge->m_RVIconGOs) EXPECT_FALSE(icon->activeSelf());
    }
}

// 999 and 1000 sit on either side of the first comma; the last rank is the largest 64-bit value,
// so nothing may pass through a narrower or signed type.
TEST(WorldRank, GroupsThousandsAfterTheNumberSign) {
    const std::pair<uint64_t, const char*> cases[] = {
        {1, "#1"}, {999, "#999"}, {1000, "#1,000"}, {1234567, "#1,234,567"}, {18446744073709551615u, "#18,446,744,073,709,551,615"}};
    for (const auto& [rank, text] : cases) EXPECT_EQ(FormatWorldRank(rank), text);
}

class StatsPanelTest : public Test::FeaturesTest {};

TEST_F(StatsPanelTest, WinRateWithNoMatchIsZero) {
    SavedDatas save;
    // Both gifts count as taken now, so no gift popup stands between the menu and the stats
    // button.
    save.lastDailyVIPGiftDate = save.lastWeeklyVIPGiftDate = now;
    Open(&save);
    Press(*main()->m_statsBtn);
    // No match won or lost would make the rate 0 / 0; the panel must show a plain zero instead.
    EXPECT_EQ(stats()->m_winRateText->text(), "0%");
    EXPECT_EQ(stats()->m_levelText->text(), "1");
    EXPECT_EQ(stats()->m_nameText->text(), "PLAYER");
}

// A player with one reward waiting: the menu marks the stats button, the panel shows it full beside a
// locked and an all-done gauge, and claiming it takes the reward at once, on disk before the popup.
TEST_F(StatsPanelTest, AWaitingRewardIsClaimedThroughTheItemPopup) {
    SavedDatas save;
    save.playerName = "ACE";
    // Exactly the first throw goal with no throw mission cleared, which makes this the one reward
    // waiting.
    save.throwCount = 20;
    save.cornholeCount = 412;
    save.cornholeCountMissionClearArray = {false, true, true, true, true};  // the last cleared, one skipped
    save.gameWonCount = 5;
    save.gameLostCount = 3;
    // The first victory mission is already cleared, so the gauge counts the 5 wins towards the
    // next goal, 12.
    save.gameWonMissionClearArray = {true};
    save.totalLevelDoneCount = 5;
    save.lastDailyVIPGiftDate = save.lastWeeklyVIPGiftDate = now;
    Open(&save);
    ASSERT_EQ(ui()->activePopup(), nullptr) << "no gift is due";
    EXPECT_TRUE(main()->m_statsNotificationGO->activeSelf());

    Press(*main()->m_statsBtn);
    ASSERT_EQ(ui()->currentPanel(), stats());
    EXPECT_EQ(stats()->m_nameText->text(), "ACE");
    EXPECT_EQ(stats()->m_levelText->text(), "6");
    // 5 wins out of 8 matches are 62.5 %, shown as 62 and not 63.
    EXPECT_EQ(stats()->m_winRateText->text(), "62%");
    EXPECT_EQ(stats()->m_worldWideRankText->text().substr(0, 1), "#");
    StatsGauge* throws = stats()->m_throwStat;
    EXPECT_EQ(throws->m_valueTxt->text(), "20/20");
    EXPECT_TRUE(throws->m_fullGaugeGO->activeSelf());
    EXPECT_EQ(stats()->m_tournamentStat->m_valueTxt->text(), "0/1");
    EXPECT_TRUE(stats()->m_tournamentStat->m_lockGO->activeSelf());
    EXPECT_EQ(stats()->m_cornholeStat->m_valueTxt->text(), "412");
    EXPECT_TRUE(stats()->m_cornholeStat->m_allDoneGO->activeSelf());
    EXPECT_EQ(stats()->m_cornholeStat->m_gaugeRect->localScale().x, 0);
    EXPECT_EQ(stats()->m_victoryStat->m_valueTxt->text(), "5/12");

    const GameAssets& assets = ApplicationManager::assets();
    const UnlockableContentScriptable* reward = assets.throwCountMissionUnlockableContentArray[0];
    // The same index is expected in the popup, in the saved list of effects and as the worn
    // effect.
    const int32_t index = GameManager::Instance()->GetContentIndex(reward);
    Press(*throws->m_RVbtn);
    auto* prize = popup<ItemUnlockPopup>();
    ASSERT_NE(prize, nullptr);
    EXPECT_EQ(prize->m_claimType, ClaimType::Mission);
    EXPECT_EQ(prize->m_claimVIPBtn->name(), "StatsPanel_RV_ClaimBtn");
    EXPECT_EQ(prize->m_unlockableContentId, index);
    // Cleared and owned together, already on disk: closing the popup or a kill now loses nothing.
    const SavedDatas claimed = OnDisk();
    EXPECT_EQ(claimed.throwCountMissionClearArray[0], true);
    EXPECT_NE(std::find(claimed.unlockedFxs.begin(), claimed.unlockedFxs.end(), index), claimed.unlockedFxs.end());
    // The gauge behind the popup has already moved to the next goal: 20 of 100 is locked again,
    // with a fill of 0.2.
    EXPECT_EQ(throws->m_valueTxt->text(), "20/100");
    EXPECT_TRUE(throws->m_lockGO->activeSelf());
    EXPECT_FLOAT_EQ(throws->m_gaugeRect->localScale().x, 0.2f);

    Press(*prize->m_claimVIPBtn);
    EXPECT_EQ(ApplicationManager::datas().selectedFx(), index) << "worn, as the tick was on";
    ASSERT_TRUE(RunUntil([this] { return ui()->activePopup() == nullptr; }, 3));
    Press(*stats()->m_backButton);
    ASSERT_TRUE(RunUntil([this] { return ui()->currentPanel() == main() && Idle(); }, 3));
    // The mark goes out because the other counts are short of their goals (5/12, 0/1, now 20/100)
    // or all done.
    EXPECT_FALSE(main()->m_statsNotificationGO->activeSelf()) << "nothing else waits";
}

}  // namespace
}  // namespace Zolvar::Scene::MainScene::UI
