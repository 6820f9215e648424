// The paged shop, played through the real game: prices and the two buttons that follow the coins,
// pages of the claim-type columns and the grid, equipping with one press, the random unlock and its
// effect, and what reaches the disk when the game dies in the middle of a purchase.
#include <gtest/gtest.h>

#include "ShopTestSupport.h"
#include "features/PagePointManager.h"
#include "features/ShopStage.h"
#include "services/PublisherServices.h"

namespace Zolvar::Scene::MainScene::UI {
namespace {

constexpr int kBag = 0, kBoard = 1, kCharacter = 2, kFx = 3;

class ShopV2Test : public Test::ShopTest {
protected:
    void WatchTheVideo() {
        Press(*shop()->m_freeMoneyRVBtn);
        ASSERT_TRUE(RunUntil([] { return PublisherServices::Get().rewardedVideoShowing(); }, 2));
        ASSERT_TRUE(RunUntil([] { return !PublisherServices::Get().rewardedVideoShowing(); }, 10));
        engine.RunFrame();
    }
    // Every dot shown, and which one is filled.
    std::pair<int, int> Dots() const {
        int shown = 0, current = -1;
        for (PagePoint* p : shop()->m_pagePointManager->points()) {
            if (!p->gameObject().activeSelf()) continue;
            if (p->IsCurrent()) current = shown;
            ++shown;
        }
        return {shown, current};
    }
};

// The first random board costs 100; with two boards owned the next costs 500. Short of the price the free
// coins video takes the unlock button's place, and it stays there while the video's 200 do not reach
// the price.
TEST_F(ShopV2Test, ThePriceStepsUpAndTheFreeCoinsButtonStandsInWhenThePlayerIsShort) {
    Open();
    Datas().setSoftCurrency(600);
    EnterShop();
    EXPECT_EQ(shop()->currentTab(), kCharacter);  // a first visit opens on the characters
    ShowTab(kBoard);
    ASSERT_EQ(Datas().unlockedBoards().size(), 1u);  // the first board, and nothing else yet
    EXPECT_TRUE(RandomShown());
    EXPECT_FALSE(FreeMoneyShown());
    EXPECT_EQ(RandomLabel(), "100");
    EXPECT_EQ(shop()->m_randomBuyBtn->name(), "Shop_UnlockRndBtn - BOARD");

    Press(*shop()->m_randomBuyBtn);
    EXPECT_EQ(Datas().softCurrency(), 500u);
    EXPECT_EQ(Datas().unlockedBoards().size(), 2u);
    EXPECT_EQ(RandomLabel(), "500");
    EXPECT_TRUE(RandomShown());  // 500 coins buy the 500 one
    ASSERT_TRUE(RunUntil([this] { return shop()->CanClick(); }, 3));

    Press(*shop()->m_randomBuyBtn);
    ASSERT_EQ(Datas().softCurrency(), 0u);
    EXPECT_FALSE(RandomShown());
    EXPECT_TRUE(FreeMoneyShown());
    ASSERT_TRUE(RunUntil([this] { return shop()->CanClick(); }, 3));

    ApplicationManager::singleton()->AddSoftCurrency(150);
    ShowTab(kBag);
    ShowTab(kBoard);
    EXPECT_TRUE(FreeMoneyShown());
    WatchTheVideo();
    EXPECT_EQ(Datas().softCurrency(), 350u);
    EXPECT_TRUE(FreeMoneyShown());
    EXPECT_FALSE(RandomShown());
    WatchTheVideo();
    EXPECT_EQ(Datas().softCurrency(), 550u);
    EXPECT_TRUE(RandomShown());
    EXPECT_FALSE(FreeMoneyShown());
}

}  // namespace
}  // namespace Zolvar::Scene::MainScene::UI
