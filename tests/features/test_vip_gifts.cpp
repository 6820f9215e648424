// The VIP gifts through the menu: the weekly item, then the daily money, each at its moment and once.
#include <gtest/gtest.h>

#include <algorithm>

#include "FeaturesTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "features/ChristmasManager.h"
#include "features/RatingPopup.h"
#include "features/VIPDailyMoneyPopup.h"
#include "features/VIPWeeklyGiftPopup.h"

namespace Zolvar::Scene::MainScene::UI {
namespace {

constexpr uint32_t kHour = 3600, kDay = 24 * kHour;

class VipGiftsTest : public Test::FeaturesTest {
protected:
    const UnlockableContentArray& Weekly() const { return ApplicationManager::assets().onWeeklyVIPUnlockableContentScriptableArray; }
    bool Owns(const UnlockableContentScriptable* item) const { return GameManager::Instance()->IsContentUnlocked(item); }
    uint64_t Coins() const { return ApplicationManager::datas().softCurrency(); }
    // Collects the daily money showing, and waits for it to close.
    void CollectDaily() {
        auto* daily = popup<VIPDailyMoneyPopup>();
        ASSERT_NE(daily, nullptr);
        EXPECT_EQ(daily->m_moneyText->text(), "+200");
        const uint64_t before = Coins();
        Press(*daily->m_closeButton);
        Tap(*daily->m_closeButton);  // a second press pays nothing more
        EXPECT_EQ(Coins(), before + 200);
        EXPECT_EQ(OnDisk().lastDailyVIPGiftDate, now) << "the coins and their day reach the disk at once";
        EXPECT_EQ(OnDisk().softCurrency, before + 200);
        ASSERT_TRUE(RunUntil([this] { return ui()->activePopup() == nullptr; }, 3));
    }
    // Claims the weekly gift showing (the item expected), and waits for its popup to close.
    void ClaimWeekly(const UnlockableContentScriptable* item) {
        auto* weekly = popup<VIPWeeklyGiftPopup>();
        ASSERT_NE(weekly, nullptr);
        EXPECT_EQ(weekly->m_unlockableContentId, GameManager::Instance()->GetContentIndex(item));
        const int32_t progression = ApplicationManager::datas().weeklyVipGiftProgression();
        Press(*weekly->m_claimVIPBtn);
        EXPECT_TRUE(Owns(item));
        const SavedDatas disk = OnDisk();
        EXPECT_EQ(disk.weeklyVIPGiftProgression, progression + 1);
        EXPECT_EQ(disk.lastWeeklyVIPGiftDate, now);
        ASSERT_TRUE(RunUntil([this, weekly] { return ui()->activePopup() != weekly; }, 3));
    }
};

TEST_F(VipGiftsTest, FirstStartOffersTheWeeklyGiftThenTheDailyMoney) {
    Open();
    auto* weekly = popup<VIPWeeklyGiftPopup>();
    ASSERT_NE(weekly, nullptr);
    EXPECT_FALSE(weekly->m_loseItBtn->gameObject().activeSelf());
    // Closed without claiming: the daily money follows, and the week's item waits for the next visit.
    Press(*weekly->m_closeButton);
    ASSERT_NE(popup<VIPDailyMoneyPopup>(), nullptr);
    EXPECT_FALSE(Owns(Weekly()[0]));
    CollectDaily();
    VisitStats();
    ClaimWeekly(Weekly()[0]);
    EXPECT_EQ(ui()->activePopup(), nullptr) << "the day's money is taken already";
}

// What opens over a gift leaves it waiting under it: the season's greeting over the weekly item, the
// rating question over the daily money. Once the one on top is answered, the gift takes presses again.
TEST_F(VipGiftsTest, APopupOverAGiftLeavesItWaitingUnderIt) {
    Open();
    auto* weekly = popup<VIPWeeklyGiftPopup>();
    ASSERT_NE(weekly, nullptr);
    eng::GameObject::Find("ChristmasManager")->GetComponent<ChristmasManager>()->OpenPopup();
    auto* greeting = popup<ChristmasPopup>();
    ASSERT_NE(greeting, nullptr);
    EXPECT_TRUE(weekly->gameObject().activeSelf());
    Press(*greeting->m_closeButton);
    ASSERT_EQ(ui()->activePopup(), weekly);
    ClaimWeekly(Weekly()[0]);

    ASSERT_NE(popup<VIPDailyMoneyPopup>(), nullptr);
    auto* rating = ui()->GetPopup<RatingPopup>();
    rating->ShowRatingAlert();
    ASSERT_EQ(ui()->activePopup(), rating);
    Press(*rating->m_noLikeButton);
    CollectDaily();
}

// Both claimed at 20:00 on day 0: the money is due again at 20:00 the next day, not at midnight, and the
// next item at 20:00 on day 7. A clock moved back (the claims in its future) offers nothing.
TEST_F(VipGiftsTest, EachGiftIsDueAtItsMomentAndOnlyOnce) {
    const uint32_t claimed = now + 8 * kHour;
    SavedDatas save;
    save.lastDailyVIPGiftDate = save.lastWeeklyVIPGiftDate = claimed;
    save.weeklyVIPGiftProgression = 1;
    Open(&save);  // at noon, before the claims
    ASSERT_EQ(ui()->activePopup(), nullptr);
    struct Visit {
        uint32_t at;
        bool weekly, daily;
    };
    const Visit visits[] = {
        {claimed + 4 * kHour, false, false},      // midnight
        {claimed + kDay - 1, false, false},       // 19:59:59 the next day
        {claimed + kDay, false, true},            // 20:00 the next day
        {claimed + kDay + kHour, false, false},   // taken an hour ago
        {claimed + 7 * kDay - 1, false, true},    // the week not quite over
        {claimed + 7 * kDay, true, false},        // day 7, 20:00: the week's item; the money taken a second ago
        {claimed + 7 * kDay + kHour, false, false},
        {claimed + 3 * kDay, false, false},       // the clock moved back
    };
    const uint64_t coins = Coins();
    int paid = 0;
    for (const Visit& v : visits) {
        SCOPED_TRACE(v.at - claimed);
        now = v.at;
        VisitStats();
        EXPECT_EQ(popup<VIPWeeklyGiftPopup>() != nullptr, v.weekly);
        EXPECT_EQ(popup<VIPDailyMoneyPopup>() != nullptr, v.daily);
        if (v.weekly) ClaimWeekly(Weekly()[1]);
        if (v.daily) {
            CollectDaily();
            ++paid;
        }
        EXPECT_EQ(ui()->activePopup(), nullptr);
    }
    EXPECT_EQ(paid, 2);
    EXPECT_EQ(Coins(), coins + 400);
    EXPECT_EQ(OnDisk().weeklyVIPGiftProgression, 2);
}

TEST_F(VipGiftsTest, AnOwnedWeeklyListOffersOnlyTheDailyMoney) {
    Open();
    Press(*popup<VIPWeeklyGiftPopup>()->m_closeButton);
    CollectDaily();
    for (const UnlockableContentScriptable* item : Weekly()) GameManager::Instance()->UnlockContent(item);
    now += 8 * kDay;
    VisitStats();
    EXPECT_EQ(popup<VIPWeeklyGiftPopup>(), nullptr);
    CollectDaily();
}

// A saved progression past a list that has since shrunk is brought to its end, which offers no item.
TEST_F(VipGiftsTest, AProgressionAtTheListsEndOffersNoWeeklyGift) {
    SavedDatas save;
    save.weeklyVIPGiftProgression = 99;
    Open(&save);
    EXPECT_EQ(ApplicationManager::datas().weeklyVipGiftProgression(), static_cast<int32_t>(Weekly().size()));
    EXPECT_EQ(popup<VIPWeeklyGiftPopup>(), nullptr);
    CollectDaily();
}

}  // namespace
}  // namespace Zolvar::Scene::MainScene::UI
