// The classic shop, played through the real game (the menu opens it as with --classic-shop): it
// opens on the characters, lists owned items first, and its random unlock draws like the paged one.
#include <gtest/gtest.h>

#include "ShopTestSupport.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace Zolvar::Scene::MainScene::UI {
namespace {

constexpr int kBag = 0, kCharacter = 2;

class ClassicShopTest : public Test::ShopTest {
protected:
    // The table index of every card of the row, in the row's order.
    std::vector<int32_t> Row() const {
        std::vector<int32_t> row;
        for (SkinBtn* b : classic()->listed()) row.push_back(b->GetItemIndex());
        return row;
    }
    void Leave() {
        Press(*classic()->m_backButton);
        ASSERT_TRUE(RunUntil([this] { return ui()->currentPanel() == main() && main()->CanClick() && Idle(); }, 2));
        PutPopupsAway();
    }
};

// Owned (and free) items come first, the last of the table first; the locked ones follow in table
// order: with bags 0 and 3 owned, the first five bags read 3, 0, 1, 2, 4. Every visit opens on the
// characters, whichever tab was shown last.
TEST_F(ClassicShopTest, OwnedItemsLeadTheRowAndEveryVisitOpensOnTheCharacters) {
    Open(true);
    GameManager::Instance()->UnlockContent(UnlockableContentType::BAG, 3);
    EnterShop();
    ASSERT_EQ(shown(), classic());
    EXPECT_EQ(classic()->currentTab(), kCharacter);
    ShowTab(kBag);
    const std::vector<int32_t> row = Row();
    ASSERT_EQ(row.size(), Table(UnlockableContentType::BAG).size());
    std::vector<int32_t> firstFive;
    for (int32_t index : row)
        if (index <= 4) firstFive.push_back(index);
    EXPECT_EQ(firstFive, (std::vector<int32_t>{3, 0, 1, 2, 4}));
    bool lockedSeen = false;
    for (SkinBtn* b : classic()->listed()) {
        const bool owned = b->IsUnlocked();
        EXPECT_FALSE(owned && lockedSeen) << b->name() << " is owned but listed after a locked item";
        lockedSeen = lockedSeen || !owned;
    }
    EXPECT_NE(Button("Shop_BagSkin9Btn_RV"), nullptr);
    RunSeconds(0.5f);  // the tabs slide
    EXPECT_EQ(classic()->m_tabBtnRects[kBag]->anchoredPosition().x, ShopPanel::kTabOut);
    EXPECT_EQ(classic()->m_tabBtnRects[kCharacter]->anchoredPosition().x, 0);

    Leave();
    EnterShop();
    EXPECT_EQ(classic()->currentTab(), kCharacter);
}

// The random unlock of the classic shop takes the price, rebuilds the row with the new item among the
// owned ones, scrolls it into the middle of the view and plays its effect, then wears it.
TEST_F(ClassicShopTest, ARandomUnlockScrollsToTheNewItemAndWearsIt) {
    Open(true);
    Datas().setSoftCurrency(600);
    EnterShop();
    const int price = classic()->currentPrice();
    ASSERT_EQ(RandomLabel(), std::to_string(price));
    const auto owned = Datas().unlockedCharacters();
    Press(*classic()->m_randomBuyBtn);
    EXPECT_EQ(Datas().softCurrency(), 600u - static_cast<uint64_t>(price));
    ASSERT_EQ(Datas().unlockedCharacters().size(), owned.size() + 1);
    const int32_t bought = Datas().unlockedCharacters().back();
    ASSERT_TRUE(RunUntil([this] { return !classic()->building(); }, 1));
    SkinBtn* card = ButtonOf(Table(UnlockableContentType::CHARACTER)[static_cast<size_t>(bought)]);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(Shown(card->m_unlockFx));
    EXPECT_TRUE(card->IsUnlocked());
    RunSeconds(2);
    EXPECT_EQ(Datas().selectedCharacter(), bought);
    EXPECT_TRUE(Shown(card->m_selector));
    EXPECT_TRUE(classic()->CanClick());
    // In the middle of the view, or as near as the row's ends allow.
    const eng::Rect view = eng::AsRect(classic()->m_scrollRect->transform())->WorldRect();
    const eng::Rect at = eng::AsRect(card->transform())->WorldRect();
    EXPECT_TRUE(view.Contains(at.center()));
}

}  // namespace
}  // namespace Zolvar::Scene::MainScene::UI
