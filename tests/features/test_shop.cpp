// The paged shop, played through the real game: prices and the two buttons that follow the coins,
// pages of the claim-type columns and the grid, equipping with one press, the random unlock and its
// effect, and what reaches the disk when the game dies in the middle of a purchase.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "ShopTestSupport.h"
#include "features/PagePointManager.h"
#include "engine/render/VirtualCamera.h"
#include "features/ShopStage.h"
#include "screens/AutoPlayer.h"
#include "services/PublisherServices.h"
#include "ui_framework/RewardedVideoView.h"

namespace Zolvar::Scene::MainScene::UI {
namespace {

constexpr int kBag = 0, kBoard = 1, kCharacter = 2, kFx = 3;

class ShopV2Test : public Test::ShopTest {
protected:
    using PushButton = Zolvar::UI::PushButton;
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

// The shop stays live while its free coins video plays (it blocks nothing itself), yet a tap on its
// tabs behind the video does nothing; once the video is closed, the same tap turns the tab.
TEST_F(ShopV2Test, ATapBehindAPlayingVideoDoesNothing) {
    Open();
    EnterShop();
    ASSERT_TRUE(FreeMoneyShown());
    auto* scene = dynamic_cast<MainSceneManager*>(ApplicationManager::currentSceneManager());
    const uint64_t coins = Datas().softCurrency();
    Press(*shop()->m_freeMoneyRVBtn);
    ASSERT_TRUE(PublisherServices::Get().rewardedVideoShowing());
    EXPECT_TRUE(scene->m_videoBlocker->activeInHierarchy());
    for (int frame = 0; frame < 3; ++frame) {  // at once, and later in the video
        Tap(*shop()->tabBtns()[kBoard]);
        EXPECT_EQ(shop()->currentTab(), kCharacter) << "frame " << frame;
        RunSeconds(1);
    }
    auto* video = eng::GameObject::Find("RewardedVideoCanvas")->GetComponent<Zolvar::UI::RewardedVideoView>();
    Tap(*video->m_closeButton);
    ASSERT_FALSE(PublisherServices::Get().rewardedVideoShowing());
    EXPECT_FALSE(scene->m_videoBlocker->activeInHierarchy());
    EXPECT_EQ(Datas().softCurrency(), coins) << "closed early, nothing earned";
    Tap(*shop()->tabBtns()[kBoard]);
    EXPECT_EQ(shop()->currentTab(), kBoard);
}

// Locked Mission and Tournament bags cannot be drawn: once every Shop bag is owned the tab offers
// neither the unlock nor the free coins, while the characters still offer theirs.
TEST_F(ShopV2Test, NothingToDrawHidesBothButtonsWhateverElseIsLocked) {
    Open();
    Datas().setSoftCurrency(5000);
    OwnAll(UnlockableContentType::BAG, ClaimType::Shop);
    EnterShop();
    ShowTab(kBag);
    EXPECT_FALSE(RandomShown());
    EXPECT_FALSE(FreeMoneyShown());
    // The first Mission bag follows the Shop bags in the grid, locked.
    const std::string firstMission = "Shop_BagSkin" + std::to_string(CountOf(UnlockableContentType::BAG, ClaimType::Shop)) + "Btn";
    ASSERT_NE(Button(firstMission), nullptr);
    EXPECT_TRUE(Shown(Button(firstMission)->m_missionContainer));
    ShowTab(kCharacter);
    EXPECT_TRUE(RandomShown());
}

// 23 grid items (Shop, then Mission), 3 free and 1 VIP character: three pages. The free column
// shows two a page, the VIP column only on the first page, the grid ten a page; the arrows wrap.
TEST_F(ShopV2Test, PagesHoldTwoOfEachColumnAndTenOfTheGridAndTheArrowsWrap) {
    EditContent(
        "characters",
        [](nlohmann::json& items) {
            // Snow Ranger leaves the weekly gifts for the shop; more Shop items up to 23 in the grid, and
            // two more free ones.
            int grid = 0;
            for (nlohmann::json& item : items) {
                if (item["name"] == "Snow Ranger") item["claimType"] = "Shop";
                grid += item["claimType"] == "Shop" || item["claimType"] == "Mission" ? 1 : 0;
            }
            const nlohmann::json model = items[0]["model"];
            for (int i = 0; i < 23 - grid + 2; ++i)
                items.push_back({{"name", "Extra " + std::to_string(i)}, {"claimType", i < 23 - grid ? "Shop" : "RV"}, {"model", model}});
        },
        [](nlohmann::json& gifts) {
            nlohmann::json& weekly = gifts["weeklyVip"];
            for (auto it = weekly.begin(); it != weekly.end(); ++it)
                if ((*it)[1] == "Snow Ranger") {
                    weekly.erase(it);
                    break;
                }
        });
    Open();
    EnterShop();
    ASSERT_EQ(shop()->currentTab(), kCharacter);
    ASSERT_EQ(shop()->classicAssets(kCharacter).size(), 23u);
    EXPECT_EQ(shop()->pageCount(kCharacter), 3);

    auto grid = [](int first, int last) {
        std::vector<std::string> names;
        for (int k = first; k <= last; ++k) names.push_back("Shop_CharacterSkin" + std::to_string(k) + "Btn");
        return names;
    };
    auto with = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.begin(), b.begin(), b.end());
        return a;
    };
    const struct {
        std::vector<std::string> names;
        bool rvColumn, vipColumn;
    } pages[] = {
        {with(grid(0, 9), {"Shop_CharacterSkin0Btn_RV", "Shop_CharacterSkin1Btn_RV", "Shop_CharacterSkin0Btn_VIP"}), true, true},
        {with(grid(10, 19), {"Shop_CharacterSkin2Btn_RV"}), true, false},
        {grid(20, 22), false, false},
    };
    // Forward through the pages and round to the first, then back round to the last: the right arrow
    // wraps after the last page, the left one before the first.
    PushButton* right = shop()->m_rightArrowBtn;
    PushButton* left = shop()->m_leftArrowBtn;
    const struct {
        PushButton* press;
        int page;
    } steps[] = {{nullptr, 0}, {right, 1}, {right, 2}, {right, 0}, {left, 2}, {left, 1}};
    for (const auto& step : steps) {
        if (step.press) Press(*step.press);
        const int p = step.page;
        SCOPED_TRACE("page " + std::to_string(p));
        ASSERT_EQ(shop()->currentPage(), p);
        EXPECT_EQ(ButtonNames(), pages[p].names);
        EXPECT_EQ(Shown(&shop()->m_RVSkinBtnParent->gameObject()), pages[p].rvColumn);
        EXPECT_EQ(Shown(&shop()->m_VIPSkinBtnParent->gameObject()), pages[p].vipColumn);
        EXPECT_EQ(Shown(shop()->m_bigSkinBtnLineContainer), pages[p].rvColumn || pages[p].vipColumn);
        EXPECT_EQ(Dots(), std::make_pair(3, p));
    }
    ShowTab(kBag);
    EXPECT_EQ(shop()->currentPage(), 0);  // a tab opens on its first page
}

// The random unlock takes the coins and owns the item at once, on disk too; it turns to the page of
// the new item, plays the unlock effect on its card with every other press held off, and wears it.
TEST_F(ShopV2Test, ARandomUnlockTurnsToItsPagePlaysTheEffectAndWearsTheItem) {
    Open();
    const auto type = UnlockableContentType::BAG;
    OwnAll(type, ClaimType::Shop, "Sunflower");  // the one left to draw
    const int32_t sunflower = IndexOf(type, "Sunflower");
    ASSERT_GE(sunflower, 0);
    Datas().setSoftCurrency(700);
    EnterShop();
    ShowTab(kBag);
    ASSERT_EQ(RandomLabel(), "500");

    Press(*shop()->m_randomBuyBtn);
    EXPECT_EQ(Datas().softCurrency(), 200u);
    const SavedDatas disk = OnDisk();
    EXPECT_EQ(disk.softCurrency, 200u);
    EXPECT_NE(std::find(disk.unlockedBags.begin(), disk.unlockedBags.end(), sunflower), disk.unlockedBags.end());
    EXPECT_FALSE(RandomShown());  // nothing left to draw
    EXPECT_FALSE(FreeMoneyShown());

    SkinBtn* card = ButtonOf(Table(type)[static_cast<size_t>(sunflower)]);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(Shown(card->m_unlockFx));
    EXPECT_FALSE(shop()->CanClick());
    EXPECT_NE(Datas().selectedBag(), sunflower);  // worn once the glow has built up
    RunSeconds(0.8f);
    EXPECT_EQ(Datas().selectedBag(), sunflower);
    EXPECT_TRUE(Shown(card->m_selector));
    EXPECT_TRUE(Shown(card->m_infoContainer));
    EXPECT_FALSE(shop()->CanClick());
    RunSeconds(1);
    EXPECT_FALSE(Shown(card->m_unlockFx));
    EXPECT_TRUE(shop()->CanClick());
    int selectors = 0;
    for (SkinBtn* b : shop()->skinBtns()) selectors += Shown(b->m_selector) ? 1 : 0;
    EXPECT_EQ(selectors, 1);
}

// With a dozen more Shop boards the one left to draw is on the second page: the shop turns there. A game that dies while the purchase is being made loses both halves or neither.
TEST_F(ShopV2Test, ARandomUnlockOnAnotherPageAndAGameKilledInTheMiddle) {
    EditContent("boards", [](nlohmann::json& items) {
        const nlohmann::json model = items[0]["model"];
        for (int i = 0; i < 12; ++i) items.push_back({{"name", "Extra " + std::to_string(i)}, {"claimType", "Shop"}, {"model", model}});
    });
    Open();
    const auto type = UnlockableContentType::BOARD;
    const int32_t last = static_cast<int32_t>(Table(type).size()) - 1;
    OwnAll(type, ClaimType::Shop, Table(type)[static_cast<size_t>(last)]->name);
    Datas().setSoftCurrency(500);
    ApplicationManager::singleton()->SaveGameDatasAtOnce();
    const SavedDatas before = OnDisk();
    // The game killed when the coins are taken: the disk holds what it held before the press.
    std::optional<SavedDatas> atKill;
    const eng::Subscription kill = ApplicationManager::onCoinsChange.Add([&](uint64_t, uint64_t) { atKill = OnDisk(); });
    EnterShop();
    ShowTab(kBoard);
    Press(*shop()->m_randomBuyBtn);
    ASSERT_TRUE(atKill.has_value());
    EXPECT_EQ(atKill->softCurrency, before.softCurrency);
    EXPECT_EQ(atKill->unlockedBoards, before.unlockedBoards);
    const SavedDatas after = OnDisk();
    EXPECT_EQ(after.softCurrency, 0u);
    EXPECT_EQ(after.unlockedBoards.size(), before.unlockedBoards.size() + 1);

    EXPECT_EQ(shop()->currentPage(), 1);  // the last Shop board is the grid's 20th
    ASSERT_NE(ButtonOf(Table(type)[static_cast<size_t>(last)]), nullptr);
    EXPECT_TRUE(Shown(ButtonOf(Table(type)[static_cast<size_t>(last)])->m_unlockFx));
}

// One press wears an owned item: the selector moves, the preview is the new item. A locked card does
// nothing. An owned effect replays the preview at once.
TEST_F(ShopV2Test, OnePressWearsAnOwnedItemAndAnEffectPlaysAtOnce) {
    Open();
    EnterShop();
    ShowTab(kBag);
    SkinBtn* first = Button("Shop_BagSkin0Btn");
    SkinBtn* free = Button("Shop_BagSkin0Btn_RV");
    SkinBtn* locked = Button("Shop_BagSkin1Btn");
    ASSERT_TRUE(first && free && locked);
    EXPECT_TRUE(Shown(first->m_selector));
    EXPECT_TRUE(Shown(free->m_infoContainer));  // a free item is owned from the start
    EXPECT_TRUE(Shown(locked->m_lockContainer));
    ShopStage& stage = *eng::GameObject::Find("ShopStage")->GetComponent<ShopStage>();
    const eng::GameObject* preview = stage.preview(UnlockableContentType::BAG);

    Press(*locked);
    EXPECT_TRUE(Shown(first->m_selector));
    EXPECT_EQ(Datas().selectedBag(), 0);
    Press(*free);
    EXPECT_EQ(Datas().selectedBag(), free->GetItemIndex());
    EXPECT_FALSE(Shown(first->m_selector));
    EXPECT_TRUE(Shown(free->m_selector));
    EXPECT_NE(stage.preview(UnlockableContentType::BAG), preview);

    ShowTab(kFx);
    RunSeconds(0.6f);  // the first preview plays 2.3 s after the tab opens
    const int played = shop()->fxPreviewCount();
    SkinBtn* fx = Button("Shop_FxSkin0Btn_RV");
    ASSERT_NE(fx, nullptr);
    Press(*fx);
    EXPECT_EQ(Datas().selectedFx(), fx->GetItemIndex());
    engine.RunFrame();
    EXPECT_EQ(shop()->fxPreviewCount(), played + 1);
}

// Each line of the item table gives its type a tab with its name and label, its buttons, its camera
// and, but for effects, which play over the bag, a preview of the worn item.
TEST_F(ShopV2Test, EveryItemTypeHasItsTabButtonsCameraAndPreview) {
    Open();
    EnterShop();
    ShopStage& stage = *eng::GameObject::Find("ShopStage")->GetComponent<ShopStage>();
    ASSERT_EQ(shop()->tabBtns().size(), kItemTypeCount);
    for (const ItemTypeInfo& info : kItemTypes) {
        SCOPED_TRACE(info.name);
        const auto tab = static_cast<size_t>(info.type);
        PushButton& button = *shop()->tabBtns()[tab];
        EXPECT_EQ(button.name(), "Shop_" + std::string(info.shopName) + "TabBtn");
        EXPECT_EQ(button.GetComponentInChildren<eng::Text>()->text(), info.shopTab);
        ShowTab(static_cast<int>(tab));
        EXPECT_EQ(shop()->currentTab(), static_cast<int>(tab));
        EXPECT_NE(Button("Shop_" + std::string(info.shopName) + "Skin0Btn"), nullptr);
        for (size_t other = 0; other < kItemTypeCount; ++other)
            EXPECT_EQ(stage.m_cams[other]->priority, other == tab ? ShopStage::kShownPriority : 0) << other;
        EXPECT_EQ(stage.preview(info.type) != nullptr, info.type != UnlockableContentType::FX);
    }
}

// A save whose worn bag today's table does not have shows the first bag worn, as the match does.
TEST_F(ShopV2Test, AWornItemTheTableNoLongerHasShowsTheFirstOneWorn) {
    SavedDatas save;
    save.selectedBag = 500;
    save.unlockedBags = {0, 3};
    std::ofstream(m_dir + "/product.sav", std::ios::binary) << save.ToFileBytes();
    Open();
    EnterShop();
    ShowTab(kBag);
    std::vector<std::string> worn;
    for (SkinBtn* b : shop()->skinBtns())
        if (Shown(b->m_selector)) worn.push_back(b->name());
    EXPECT_EQ(worn, std::vector<std::string>{"Shop_BagSkin0Btn"});
    EXPECT_TRUE(Shown(Button("Shop_BagSkin3Btn")->m_infoContainer));
}

// The cards slide up into place as the shop opens and back down as it closes; the menu returns once
// they are gone, and the tab shown last is shown again on the next visit.
TEST_F(ShopV2Test, TheShopSlidesInAndOutAndKeepsItsTab) {
    Open();
    Press(*main()->m_shopBtn);
    ASSERT_EQ(ui()->currentPanel(), shop());
    EXPECT_LT(shop()->m_mainContainer->anchoredPosition().y, -1000);
    RunSeconds(0.8f);
    EXPECT_EQ(shop()->m_mainContainer->anchoredPosition().y, 0);
    EXPECT_EQ(shop()->m_bottomContainer->anchoredPosition().y, 0);
    ShowTab(kFx);
    Press(*shop()->m_backButton);
    EXPECT_FALSE(shop()->CanClick());  // nothing is pressed on the way out
    RunSeconds(0.3f);
    EXPECT_EQ(ui()->currentPanel(), shop());
    EXPECT_LT(shop()->m_mainContainer->anchoredPosition().y, -200);
    ASSERT_TRUE(RunUntil([this] { return ui()->currentPanel() == main(); }, 1));
    EXPECT_TRUE(shop()->skinBtns().empty());
    PutPopupsAway();
    ASSERT_TRUE(RunUntil([this] { return main()->CanClick() && Idle(); }, 2));
    EnterShop();
    EXPECT_EQ(shop()->currentTab(), kFx);
}

// The bot of --autoplay goes shopping between matches when the menu says its coins buy something,
// and spends them there on random unlocks, in either shop.
class ShopBotTest : public Test::ShopTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ShopBotTest, TheBotSpendsItsCoinsInTheShop) {
    Open(GetParam());
    InstallAutoPlayer(engine, 8);
    int visits = 0;
    bool inShop = false;
    uint64_t spent = 0;
    const eng::Subscription coins = ApplicationManager::onCoinsChange.Add([&](uint64_t was, uint64_t now) {
        if (shown() && now < was) spent += was - now;
    });
    ASSERT_TRUE(RunUntil(
        [&] {
            const bool now = ui() && shown();
            visits += now && !inShop ? 1 : 0;
            inShop = now;
            return engine.quitRequested();
        },
        900));
    EXPECT_GE(visits, 2);
    EXPECT_GE(spent, 600u);
    EXPECT_FALSE(Logged("not found"));
}

INSTANTIATE_TEST_SUITE_P(Shops, ShopBotTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Classic" : "Paged"; });

}  // namespace
}  // namespace Zolvar::Scene::MainScene::UI
