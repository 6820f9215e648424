// The cosmetic items: owning, equipping and the shop's random draw, on the shipped tables.
#include "gameplay/MatchTestSupport.h"

#include <map>
#include <set>

#include "app/GameAssets.h"
#include "app/GameDatas.h"

namespace Zolvar {
namespace {

using T = UnlockableContentType;

// Checks owning, equipping and drawing cosmetic items against the shipped tables. An item is known
// by its type and its position in that type's table, and the saved lists of owned items hold those
// positions. The tests set up ownership by writing the saved lists directly or by unlocking, then
// ask the manager what is owned, what is left and what it draws. Random draws are repeated many
// times and judged by their counts.
class ItemsTest : public Test::MatchTest {
protected:
    // Launches here, after the base set-up, so the tests can use the manager from their first
    // line.
    void SetUp() override {
        MatchTest::SetUp();
        Launch({}, 11);
    }
    GameManager& manager() { return *GameManager::Instance(); }
    // Owns the given indices of a table, and nothing else of it.
    void Own(T type, std::vector<int32_t> indices) {
        // The manager hands out its list by reference, so this replaces it without the checks of
        // UnlockContent; callers must pass valid indices.
        manager().GetUnlockableContentSaveArray(type) = std::move(indices);
    }
    // Owns every Shop item of a table but the ones given.
    void OwnAllShopBut(T type, std::set<int32_t> left) {
        std::vector<int32_t> owned;
        const UnlockableContentArray& table = manager().GetUnlockableContentArray(type);
        for (int32_t i = 0; i < static_cast<int32_t>(table.size()); ++i)
            if (table[static_cast<size_t>(i)]->claimType == ClaimType::Shop && !left.count(i)) owned.push_back(i);
        // The list is replaced, so items of other claim types end up not owned. An empty set
        // leaves nothing of the type to draw.
        Own(type, owned);
    }
};

TEST_F(ItemsTest, TheVipContentIsOwnedFromTheStartAndRewardedVideoItemsAlwaysCount) {
    for (const UnlockableContentScriptable* item : ApplicationManager::assets().vipUnlockableContentScriptableArray)
        EXPECT_TRUE(manager().IsContentUnlocked(item)) << item->name;
    EXPECT_EQ(ApplicationManager::datas().unlockedBags(), (std::vector<int32_t>{0, 12}));
    // The claim type passed in decides: bag 9 counts as owned here but not as a Shop item below.
    for (int index : {0, 9, 23, 500}) EXPECT_TRUE(manager().IsContentUnlocked(T::BAG, index, ClaimType::RV));
    EXPECT_FALSE(manager().IsContentUnlocked(T::BAG, 9, ClaimType::Shop));
}

TEST_F(ItemsTest, UnlockingAddsAnIndexOnceAndRefusesOnesOutsideTheTable) {
    GameDatas& datas = ApplicationManager::datas();
    // Cleared so that the flag seen after the unlock can only come from it.
    datas.dirty = false;
    EXPECT_TRUE(manager().UnlockContent(T::BOARD, 4));
    EXPECT_TRUE(datas.dirty);
    EXPECT_FALSE(manager().UnlockContent(T::BOARD, 4));
    EXPECT_FALSE(manager().UnlockContent(T::BOARD, -1));
    // The table's size is the first index past its end, the tightest case for the upper bound.
    EXPECT_FALSE(manager().UnlockContent(T::BOARD, static_cast<int32_t>(ApplicationManager::assets().unlockableBoardScriptableArray.size())));
    // The refused calls left no trace: 4 is there once, beside board 0, which was owned before.
    EXPECT_EQ(datas.unlockedBoards(), (std::vector<int32_t>{0, 4}));

    UnlockableContentScriptable stranger;  // not in any table
    // An unknown item gives -1, an index already shown to be refused.
    EXPECT_EQ(manager().GetContentIndex(&stranger), -1);
    EXPECT_FALSE(manager().UnlockContent(&stranger));
    const UnlockableContentScriptable* coach = manager().GetUnlockableContent(T::CHARACTER, 6);
    EXPECT_EQ(manager().GetContentIndex(coach), 6);
    // Taken as a starting count, so earlier unlocks in the log do not matter.
    const size_t tracked = LogCountStartingWith("Attribution - TrackEvent character_unlocked");
    EXPECT_TRUE(manager().UnlockContent(coach));
    EXPECT_EQ(LogCountStartingWith("Attribution - TrackEvent character_unlocked"), tracked + 1);

    manager().UnlockAllContent();
    EXPECT_EQ(datas.unlockedFxs().size(), ApplicationManager::assets().unlockableFxScriptableArray.size());
    EXPECT_EQ(LogCount("unlock all content !!!"), 1u);
    EXPECT_FALSE(manager().HasRandomUnlockableContentRemaining());
}

TEST_F(ItemsTest, EquippingStoresTheIndexAndTellsEveryone) {
    // Declared before the subscription, whose handler refers to it, so that it is destroyed after
    // it.
    std::vector<std::pair<T, int>> told;
    auto sub = GameManager::EquipUnlockableContentAction.Add([&](T type, int index) { told.emplace_back(type, index); });
    manager().SetCurrentUnlockableContent(T::FX, 3);
    manager().SetCurrentUnlockableContent(static_cast<T>(7), 2);  // outside the enumeration: a bag
    EXPECT_EQ(ApplicationManager::datas().selectedFx(), 3);
    EXPECT_EQ(ApplicationManager::datas().selectedBag(), 2);
    EXPECT_EQ(manager().GetCurrentUnlockableContent(T::FX), manager().GetUnlockableContent(T::FX, 3));
    EXPECT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0], std::make_pair(T::FX, 3));

    // A saved choice the table does not have wears the first item rather than failing.
    ApplicationManager::datas().setSelectedCharacter(99);
    EXPECT_EQ(manager().GetCurrentUnlockableContent(T::CHARACTER), manager().GetUnlockableContent(T::CHARACTER, 0));

    // The screens' own equip events land here too.
    eng::Event<T, int32_t> shopButton;
    // From here on, raising the event must equip just as a direct call does.
    manager().AddEquipSource(shopButton);
    shopButton.Raise(T::BOARD, 5);
    EXPECT_EQ(ApplicationManager::datas().selectedBoard(), 5);
}

TEST_F(ItemsTest, TheDrawPicksTheNthDrawableItemSkippingOwnedAndNonShopOnes) {
    Own(T::BAG, {0, 2, 4, 6});
    EXPECT_EQ(manager().RandomUnlockableContentRemainingCount(T::BAG), 5) << "1, 3, 5, 7 and 8; 9 on is not Shop";
    std::map<int, int> drawn;
    for (int i = 0; i < 1000; ++i) {
        // A count of 0 leaves the counting to the manager, so the draw covers everything left.
        auto [item, index] = manager().SelectRandomUnlockableContent(T::BAG, 0);
        EXPECT_EQ(item, manager().GetUnlockableContent(T::BAG, index));
        ++drawn[index];
    }
    // Must come before the loop below, because reading a missing key of the map would add it and
    // change the size.
    EXPECT_EQ(drawn.size(), 5u);
    // 1000 draws over 5 items give 200 each; the margin of 50 is nearly four standard deviations.
    for (int index : {1, 3, 5, 7, 8}) EXPECT_NEAR(drawn[index], 200, 50) << index;
    // A count given by the caller bounds the draw: 1 always gives the first drawable item.
    EXPECT_EQ(manager().SelectRandomUnlockableContent(T::BAG, 1).second, 1);

    const UnlockableContentScriptable* won = manager().UnlockRandomUnlockableContent(T::BAG, 0);
    EXPECT_TRUE(manager().IsContentUnlocked(won));
    // Five were left, and the item won is no longer drawable.
    EXPECT_EQ(manager().RandomUnlockableContentRemainingCount(T::BAG), 4);
}

TEST_F(ItemsTest, EveryTypeWithSomethingLeftIsEquallyLikelyWhateverItsCount) {
    OwnAllShopBut(T::BAG, {});
    OwnAllShopBut(T::BOARD, {1, 2, 3, 4, 5});
    OwnAllShopBut(T::CHARACTER, {});
    OwnAllShopBut(T::FX, {});
    EXPECT_EQ(manager().RandomUnlockableContentRemainingCount(T::BAG), 0);
    ASSERT_TRUE(manager().HasRandomUnlockableContentRemaining());
    // With the other types used up, every draw has to fall on a board.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(manager().SelectRandomUnlockableContent().first->contentType, T::BOARD);

    // One effect now stands against several boards. A draw weighted by item count would favour the
    // boards heavily; choosing the type first gives each type about half.
    OwnAllShopBut(T::FX, {7});
    std::map<T, int> types;
    for (int i = 0; i < 2000; ++i) ++types[manager().SelectRandomUnlockableContent().first->contentType];
    // 1000 of 2000 expected, with a margin of more than four standard deviations.
    EXPECT_NEAR(types[T::BOARD], 1000, 100);
    EXPECT_NEAR(types[T::FX], 1000, 100);
    EXPECT_EQ(types.size(), 2u);
}

TEST_F(ItemsTest, WeeklyGiftsComeInOrderUntilAllAreOwned) {
    const UnlockableContentArray& weekly = ApplicationManager::assets().onWeeklyVIPUnlockableContentScriptableArray;
    // The test steps from the first gift to the second, so it needs both.
    ASSERT_GE(weekly.size(), 2u);
    EXPECT_TRUE(manager().HasWeeklyVipUnlockableContentRemaining());
    EXPECT_EQ(manager().NextVipUnlockableContent(), weekly[0]);
    manager().UnlockContent(weekly[0]);
    EXPECT_EQ(manager().NextVipUnlockableContent(), weekly[1]);
    // Unlocks the first gift a second time, which is refused and changes nothing.
    for (const UnlockableContentScriptable* item : weekly) manager().UnlockContent(item);
    EXPECT_FALSE(manager().HasWeeklyVipUnlockableContentRemaining());
    EXPECT_EQ(manager().NextVipUnlockableContent(), weekly[0]) << "all owned: the first again";
    EXPECT_EQ(ApplicationManager::assets().nextVIPUnlockableContentScriptableArray(1), weekly[1]);

    // Effect 1 is the first not yet owned; once all are owned the answer falls back to effect 0.
    EXPECT_EQ(manager().NextUnlockableContent(T::FX), manager().GetUnlockableContent(T::FX, 1));
    manager().UnlockAllContent();
    EXPECT_EQ(manager().NextUnlockableContent(T::FX), manager().GetUnlockableContent(T::FX, 0));
}

}  // namespace
}  // namespace Zolvar
