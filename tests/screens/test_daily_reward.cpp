// The daily reward calendar: one claim per UTC day, the days of a week in order, then a new week.
#include <gtest/gtest.h>

#include <vector>

#include "ScreensTestSupport.h"
#include "engine/platform/PreferenceStore.h"
#include "screens/DailyRewardCalendar.h"
#include "ui_framework/PushButton.h"

namespace Zolvar::Scene::MainScene::UI {
namespace {

class DailyRewardTest : public Test::ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        StartApplication();
        calendar = DailyRewardCalendar::Create(nullptr);
        m_claims = calendar->onClaimPrize.Add([this](int day) { claimed.push_back(day); });
        engine.RunFrame();
    }

    DailyRewardCalendar* calendar = nullptr;
    std::vector<int> claimed;
    eng::Subscription m_claims;
};

TEST_F(DailyRewardTest, OneClaimPerUtcDayTakesTheDaysInOrderAndStartsANewWeek) {
    EXPECT_TRUE(calendar->IsRewardAvailable());
    EXPECT_EQ(calendar->CurrentDay(), 1);
    ASSERT_TRUE(calendar->Claim());
    EXPECT_FALSE(calendar->IsRewardAvailable());
    EXPECT_FALSE(calendar->Claim());  // the same day again
    now += 11 * 3600;                 // 23:00 the same UTC day
    EXPECT_FALSE(calendar->Claim());
    now += 3600;  // midnight: a new day
    EXPECT_TRUE(calendar->Claim());
    now += 5 * Zolvar::Test::kDay;  // days missed are not lost
    for (int i = 0; i < 6; ++i, now += Zolvar::Test::kDay) EXPECT_TRUE(calendar->Claim());
    EXPECT_EQ(claimed, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 1}));
    // The progress is the preference store's, so a new start goes on from it.
    EXPECT_EQ(eng::PlayerPrefs::GetInt(DailyRewardCalendar::kDaysClaimedKey), 1);
    EXPECT_EQ(calendar->CurrentDay(), 2);
}

TEST_F(DailyRewardTest, TheWindowShowsTheWeekAndClaimsFromItsButton) {
    calendar->rewardAmounts = {0, 150, 0, 0, 400, 0, 0};
    calendar->ShowWindow();
    EXPECT_EQ(calendar->m_tiles[1].amount->text(), "150 COINS");
    EXPECT_EQ(calendar->m_tiles[6].amount->text(), "WEEK TROPHY");
    EXPECT_TRUE(calendar->m_tiles[0].todayRing->activeSelf());
    RunSeconds(0.5f);
    Tap(*calendar->m_claimBtn);
    EXPECT_EQ(claimed, (std::vector<int>{1}));
    EXPECT_TRUE(calendar->m_tiles[0].tick->activeSelf());
    Tap(*calendar->m_claimBtn);  // nothing left to take today
    EXPECT_EQ(claimed.size(), 1u);
    RunSeconds(1.5f);
    EXPECT_FALSE(calendar->windowShown());
}

}  // namespace
}  // namespace Zolvar::Scene::MainScene::UI
