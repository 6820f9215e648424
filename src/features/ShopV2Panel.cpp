/*
 * Runs the shop panel: item cards sorted by type and by how they are obtained, shown a page at a
 * time. Awake sorts the items once into per-type lists and works out the page counts; after that,
 * tab clicks, arrows and a random unlock all set a tab or page index and go through ShowPage,
 * which rebuilds the cards and then refreshes the stage, tabs and page points from it. One page
 * index serves the two special columns and the grid together. A coroutine replays the worn effect
 * while the effects tab is open. Opening and closing are slides, and the panel leaves for the main
 * panel only when the longest slide-out ends.
 */
#include "features/ShopV2Panel.h"

#include <algorithm>

#include "app/ApplicationManager.h"
#include "engine/core/FrameWork.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UITweens.h"
#include "features/PagePointManager.h"
#include "features/ShopRules.h"
#include "features/ShopStage.h"
#include "features/SkinBtn.h"
#include "gameplay/FXManager.h"
#include "gameplay/GameManager.h"
#include "screens/MainPanel.h"
#include "ui_framework/AUIManager.h"
#include "ui_framework/MainSceneUIManager.h"
#include "ui_framework/PushButton.h"
#include "ui_framework/Widgets.h"

namespace Zolvar::Scene::MainScene::UI {

namespace W = Zolvar::UI;
using W::kBottom;
using W::Label;
using W::Node;

namespace {
// Anchored y of the two containers when slid out: ShowPanel starts them here and HidePanel sends
// them back.
constexpr float kBottomHidden = -380, kMainHidden = -1800;
constexpr float kCardSpacingX = 232, kCardSpacingY = 270;
constexpr int kSpecialColumn = 2;  // buttons in the RV column and in the VIP column

// Division rounded up: 11 items at 10 a page give (11 + 9) / 10 = 2 pages, and no items give 0.
// perPage must not be 0.
int Pages(size_t count, size_t perPage) { return static_cast<int>((count + perPage - 1) / perPage); }

// The tabs share this width, a gap between each two.
constexpr float kTabsWidth = 1200, kTabGap = 10, kTabHeight = 130;

W::PushButton& ArrowButton(eng::Transform& parent, const char* name, const char* label, float x) {
    W::ButtonStyle style{W::Palette::kOrange, W::Palette::kOrangeLip, eng::Color::white(), 80, 50};
    return W::AddPushButton(parent, name, label, {0.5f, 0}, {x, 446}, {150, 110}, style);
}

}  // namespace

// Awake reads the tab and arrow buttons and m_btnCountPerPage, so whatever it uses has to be
// assigned before it runs.
ShopV2Panel* ShopV2Panel::Create(eng::Transform& canvas, ShopStage& stage) {
    const eng::Engine::ConstructionScope scope(eng::Engine::Current());
    eng::RectTransform& root = W::Fill(canvas, "ShopV2Panel");
    auto* panel = root.gameObject().AddComponent<ShopV2Panel>();
    panel->m_stage = &stage;
    panel->m_skinBtnTemplate = SkinBtn::Template();

    panel->BuildChrome(root);

    // The cards: tabs over a dark card with the two special columns, the grid and the page row.
    eng::RectTransform& main = Node(root, "MainContainer", {}, {1242, 1600}, kBottom);
    panel->m_mainContainer = &main;
    W::Box(main, "CardShadow", eng::Color(0, 0, 0, 0.25f), {0, 935}, {1210, 1190}, 70, kBottom).rectTransform().setPivot({0.5f, 0.5f});
    W::Box(main, "Card", W::Palette::kPanel, {0, 950}, {1210, 1190}, 70, kBottom).rectTransform().setPivot({0.5f, 0.5f});
    eng::Transform& tabs = Node(main, "Tabs", {}, {1242, 1600}, kBottom);
    // A tab per item type, side by side across the card.
    const float tabSpacing = kTabsWidth / static_cast<float>(kItemTypeCount);
    // With four types each tab has 1200 / 4 = 300 units and is 290 wide, and the centres fall at
    // -450, -150, 150 and 450.
    const eng::Vector2 tabSize{tabSpacing - kTabGap, kTabHeight};
    for (size_t i = 0; i < kItemTypeCount; ++i) {
        const float x = (static_cast<float>(i) - static_cast<float>(kItemTypeCount - 1) / 2) * tabSpacing;
        const ItemTypeInfo& info = kItemTypes[i];
        const std::string name = "Shop_" + std::string(info.shopName) + "TabBtn";
        // The position in this array is also the type index that OnClickTab passes on, and the
        // item lists are indexed by UnlockableContentType, so kItemTypes has to follow the order
        // of that enum.
        panel->m_typeTabBtns[i] = &TabButton(tabs, name.c_str(), info.shopTab, kBottom, {x, 1500}, tabSize);
    }

    eng::RectTransform& line = Node(main, "BigSkinBtnLine", {0, 1240}, {1210, 330});
    line.setAnchors({0.5f, 0}, {0.5f, 0});
    line.setAnchoredPosition({0, 1240});
    panel->m_bigSkinBtnLineContainer = &line.gameObject();
    for (auto [name, caption, x, color] : {std::tuple{"RVColumn", "FREE", -300.0f, W::Palette::kGreen},
                                           std::tuple{"VIPColumn", "VIP", 300.0f, W::Palette::kGold}}) {
        // The buttons get a node of their own inside the column. CreateSkinButtons reaches the
        // column as that node's parent, to hide its back and header along with the cards.
        eng::RectTransform& column = Node(line, name, {x, 0}, {480, 330});
        W::Box(column, "Back", eng::Color(1, 1, 1, 0.08f), {0, -10}, {490, 330}, 50);
        Label(column, "Header", caption, 50, color, {0, 140}, {400, 60});
        (std::string(name) == "RVColumn" ? panel->m_RVSkinBtnParent : panel->m_VIPSkinBtnParent) =
            &Node(column, "Buttons", {0, -24}, {470, 260});
    }
    panel->m_gridSkinBtnParent = &Node(main, "Grid", {0, 775}, {1180, 540}, kBottom);
    eng::AsRect(*panel->m_gridSkinBtnParent)->setPivot({0.5f, 0.5f});

    panel->m_leftArrowBtn = &ArrowButton(main, "Shop_LeftArrowBtn", "<", -480);
    panel->m_rightArrowBtn = &ArrowButton(main, "Shop_RightArrowBtn", ">", 480);
    eng::RectTransform& dots = Node(main, "PageRow", {0, 446}, {700, 60}, kBottom);
    dots.setPivot({0.5f, 0.5f});
    panel->m_pagePointManager = PagePointManager::Create(dots, {});

    panel->AddClickBlocker(root);
    return panel;
}

void ShopV2Panel::Awake() {
    AShopPanel::Awake();
    // The resting place must be read before ShowPanel first moves the button, since both slides
    // are computed from it.
    m_quitBtnPos = m_backBtnRectTfm->anchoredPosition();
    m_tabBtns.assign(m_typeTabBtns.begin(), m_typeTabBtns.end());
    // Each listener captures this, so its subscription is kept in m_subscriptions with the panel.
    auto on = [this](PushButton* button, auto action) { m_subscriptions.push_back(button->onClick.Add([this, action] { (this->*action)(); })); };
    on(m_rightArrowBtn, &ShopV2Panel::OnClickRightArrow);
    on(m_leftArrowBtn, &ShopV2Panel::OnClickLeftArrow);
    for (size_t tab = 0; tab < m_typeTabBtns.size(); ++tab)
        m_subscriptions.push_back(m_typeTabBtns[tab]->onClick.Add([this, tab] { OnClickTab(static_cast<int>(tab)); }));
    // The event is shared by all effect cards, so one subscription covers the cards that later
    // pages create.
    m_subscriptions.push_back(SkinBtn::OnClickFxSkinBtn.Add([this] { ResetFx(); }));
    // This is GameManager's event, not the one of the same name declared in SkinBtn.
    m_subscriptions.push_back(GameManager::EquipUnlockableContentAction.Add(
        [this](UnlockableContentType type, int32_t index) { OnEquipUnlockableContent(type, index); }));
    SortAssets();
    // Only the first opening starts on the characters; later ones return to the tab and page last
    // shown, as neither index is reset on closing.
    m_currentTabIndex = static_cast<int>(UnlockableContentType::CHARACTER);
}

// Must run only once: it appends to the member lists, so a second call would show every item
// twice. Missions and tournament prizes are gathered apart and appended, so the grid lists the
// shop items first, then missions, then tournaments.
void ShopV2Panel::SortAssets() {
    GameManager& manager = *GameManager::Instance();
    for (UnlockableContentType type : kAllContentTypes) {
        const auto t = static_cast<size_t>(type);
        UnlockableContentArray missions, tournaments;
        for (const UnlockableContentScriptable* item : manager.GetUnlockableContentArray(type)) {
            switch (item->claimType) {
                case ClaimType::RV: m_RV_assets[t].push_back(item); break;
                case ClaimType::VIP: m_VIP_assets[t].push_back(item); break;
                case ClaimType::Shop: m_classic_assets[t].push_back(item); break;
                case ClaimType::Mission: missions.push_back(item); break;
                case ClaimType::Tournament: tournaments.push_back(item); break;
            }
        }
        m_classic_assets[t].insert(m_classic_assets[t].end(), missions.begin(), missions.end());
        m_classic_assets[t].insert(m_classic_assets[t].end(), tournaments.begin(), tournaments.end());
        const auto perPage = static_cast<size_t>(std::max(1, m_btnCountPerPage));
        // The longest of the three lists decides. With 3 VIP, 5 video and 12 grid items at 10 a
        // page the counts are 2, 3 and 2, so the tab has 3 pages and the last shows the video
        // column alone. The minimum of 1 keeps page 0 valid for an empty type.
        m_pageCounts[t] = std::max({Pages(m_VIP_assets[t].size(), kSpecialColumn), Pages(m_RV_assets[t].size(), kSpecialColumn),
                                    Pages(m_classic_assets[t].size(), perPage), 1});
    }
}

void ShopV2Panel::OnEnable() {
    m_hiding = false;
    m_stage->SetShown(true);
    ShowPanel();
}

// Puts a new tween in a slot after pausing the one it held, so that two never drive the same
// property. The new tween must not be null; the old one may be.
void ShopV2Panel::Retween(eng::TweenPtr& slot, eng::TweenPtr tween) {
    if (slot) slot->Pause();
    slot = std::move(tween);
    slot->SetEase(eng::Ease::OutQuad);
}

void ShopV2Panel::ShowPanel() {
    // A tween still in the slot is paused before the position is set, or it could move the
    // container away from the start of the slide.
    if (m_bottomContainerTween) m_bottomContainerTween->Pause();
    m_bottomContainer->setAnchoredPosition({0, kBottomHidden});
    Retween(m_bottomContainerTween, eng::Tweens::AnchorPosY(*m_bottomContainer, 0, 0.5f));
    if (m_mainContainerTween) m_mainContainerTween->Pause();
    m_mainContainer->setAnchoredPosition({0, kMainHidden});
    Retween(m_mainContainerTween, eng::Tweens::AnchorPosY(*m_mainContainer, 0, 0.7f));
    if (m_quitBtnTween) m_quitBtnTween->Pause();
    // The start is the resting x mirrored: a button that rests at 130 slides in from -130.
    m_backBtnRectTfm->setAnchoredPosition({-m_quitBtnPos.x, m_quitBtnPos.y});
    Retween(m_quitBtnTween, eng::Tweens::AnchorPosX(*m_backBtnRectTfm, m_quitBtnPos.x, 0.3f));
    ShowPage(m_currentTabIndex);
}

// The single way to change what is shown. It clamps the tab but not the page, so callers must
// leave m_currentPageIndex valid for the tab they ask for.
void ShopV2Panel::ShowPage(int tabIndex) {
    // The coroutine starts before m_currentTabIndex changes; its opening wait of 0.3 s lets the
    // new index be in place when its loop first tests it. The flag keeps a second loop from
    // starting when the effects tab is shown again.
    if (tabIndex == static_cast<int>(UnlockableContentType::FX) && !m_fxRoutineRunning) StartCoroutine(FxPreviewCR());
    m_currentTabIndex = std::clamp(tabIndex, 0, static_cast<int>(kItemTypeCount) - 1);
    SetCanClick(true);
    CreateSkinButtons();
    m_stage->ShowTab(m_currentTabIndex);
    UpdateRndBtnStatus();
    UpdateTabBtn();
    UpdatePagePoints();
}

// Lays out the items first to last, both included, cut off at the end of the list, centred on the
// parent. At 5 columns 232 apart, x runs from -464 to 464; two rows 270 apart sit at y 135 and
// -135.
void ShopV2Panel::AddButtons(const UnlockableContentArray& list, int first, int last, eng::Transform& parent,
                             const char* suffix, int columns, float spacingX, float spacingY) {
    // Rows are counted from the range asked for, not from the items found: 0 to 9 in 5 columns
    // gives (9 + 5) / 5 = 2. A last page with three items therefore keeps them in the top row.
    const int rows = (last - first + columns) / columns;
    for (int k = first; k <= last && k < static_cast<int>(list.size()); ++k) {
        SkinBtn& btn = AddSkinBtn(list[static_cast<size_t>(k)], parent, k, suffix);
        const int slot = k - first, column = slot % columns, row = slot / columns;
        W::RectOf(btn).setAnchoredPosition({(static_cast<float>(column) - static_cast<float>(columns - 1) / 2) * spacingX,
                                            (static_cast<float>(rows - 1) / 2 - static_cast<float>(row)) * spacingY});
    }
}

void ShopV2Panel::CreateSkinButtons() {
    const eng::FrameWork::Scope work("shop page build");
    DestroyBtns();
    const auto t = static_cast<size_t>(m_currentTabIndex);
    const int p = m_currentPageIndex;
    // A special column shows items 2p and 2p + 1. With 5 items, page 2 passes as 5 > 4 and shows
    // item 4 alone; page 3 would fail and the column is hidden.
    const bool rv = static_cast<int>(m_RV_assets[t].size()) > kSpecialColumn * p;
    const bool vip = static_cast<int>(m_VIP_assets[t].size()) > kSpecialColumn * p;
    m_RVSkinBtnParent->parent()->gameObject().SetActive(rv);
    m_VIPSkinBtnParent->parent()->gameObject().SetActive(vip);
    if (rv) AddButtons(m_RV_assets[t], kSpecialColumn * p, kSpecialColumn * p + 1, *m_RVSkinBtnParent, "Btn_RV", 2, kCardSpacingX, 0);
    if (vip) AddButtons(m_VIP_assets[t], kSpecialColumn * p, kSpecialColumn * p + 1, *m_VIPSkinBtnParent, "Btn_VIP", 2, kCardSpacingX, 0);
    m_bigSkinBtnLineContainer->SetActive(rv || vip);
    const int perPage = std::max(1, m_btnCountPerPage);
    if (static_cast<int>(m_classic_assets[t].size()) > perPage * p)
        AddButtons(m_classic_assets[t], perPage * p, perPage * (p + 1) - 1, *m_gridSkinBtnParent, "Btn", 5, kCardSpacingX,
                   kCardSpacingY);
}

void ShopV2Panel::UpdateTabBtn() {
    for (int i = 0; i < static_cast<int>(m_tabBtns.size()); ++i) {
        PushButton& tab = *m_tabBtns[static_cast<size_t>(i)];
        const bool current = i == m_currentTabIndex;
        MarkTab(tab, current);
        tab.transform().setLocalScale(eng::Vector3::one() * (current ? 1.08f : 1.0f));
        // At 1.08 the tab is 313.2 wide and reaches 1.6 units over its neighbour, so it is moved
        // to the end of its siblings. m_tabBtns keeps its own order, so the indices still hold.
        if (current) tab.transform().SetAsLastSibling();
    }
}

void ShopV2Panel::UpdatePagePoints() {
    m_pagePointManager->SetPageCount(m_pageCounts[static_cast<size_t>(m_currentTabIndex)]);
    m_pagePointManager->SetPageIndex(m_currentPageIndex);
    const bool several = m_pageCounts[static_cast<size_t>(m_currentTabIndex)] > 1;
    m_leftArrowBtn->gameObject().SetActive(several);
    m_rightArrowBtn->gameObject().SetActive(several);
}

void ShopV2Panel::OnClickTab(int tab) {
    // The new tab may have fewer pages than the one being left, so the page index cannot be
    // carried over.
    m_currentPageIndex = 0;
    ShowPage(tab);
}

// Both arrows wrap round: with 3 pages, right from index 2 goes to 0 and left from 0 goes to 2.
void ShopV2Panel::OnClickRightArrow() {
    const int pages = m_pageCounts[static_cast<size_t>(m_currentTabIndex)];
    m_currentPageIndex = m_currentPageIndex + 1 >= pages ? 0 : m_currentPageIndex + 1;
    ShowPage(m_currentTabIndex);
}

void ShopV2Panel::OnClickLeftArrow() {
    const int pages = m_pageCounts[static_cast<size_t>(m_currentTabIndex)];
    m_currentPageIndex = m_currentPageIndex - 1 < 0 ? pages - 1 : m_currentPageIndex - 1;
    ShowPage(m_currentTabIndex);
}

// Buys a random item, turns to the page that holds it and lets its card play the unlock. When
// nothing was bought, only the button is refreshed.
void ShopV2Panel::OnClickRandomUnlock() {
    const UnlockableContentType type = shownType();
    const UnlockableContentScriptable* item = BuyRandomItem(type, m_currentPrice);
    if (!item) {
        UpdateRndBtnStatus();
        return;
    }
    const UnlockableContentArray& list = m_classic_assets[static_cast<size_t>(m_currentTabIndex)];
    const auto found = std::find(list.rbegin(), list.rend(), item);
    if (found == list.rend()) {
        eng::Log::Error("unlockedItem not found in shop's custom lists");
        UpdateRndBtnStatus();  // the coins are spent: the button must not offer what they no longer buy
        return;
    }
    // The distance to rend is the index plus one: for index 11 of 12 items it is 12, so position
    // is 11 and, at 10 a page, the item is on page 1.
    const auto position = static_cast<int>(list.rend() - found) - 1;
    m_currentPageIndex = position / std::max(1, m_btnCountPerPage);
    ShowPage(m_currentTabIndex);
    // The search has to follow ShowPage, which destroys the old cards and builds those of the new
    // page.
    const auto btn = std::find_if(m_skinBtns.begin(), m_skinBtns.end(), [item](SkinBtn* b) { return b->CompareItem(item); });
    if (btn == m_skinBtns.end()) {
        eng::Log::Error("item not found in page");
        return;
    }
    (*btn)->UnlockAndEquipNewItem();
    UpdateRndBtnStatus();
}

eng::Routine ShopV2Panel::FxPreviewCR() {
    m_fxRoutineRunning = true;
    co_await eng::WaitForSeconds(0.3f);
    // The first preview comes about 2.3 s after the start, then one follows about every 2 s.
    // ResetFx sets the timer to 0, which makes the loop play on its next pass.
    m_fxTimer = 2;
    const auto fx = static_cast<int>(UnlockableContentType::FX);
    while (m_currentTabIndex == fx && gameObject().activeInHierarchy()) {
        if (m_fxTimer > 0) {
            m_fxTimer -= eng::Time::deltaTime();
        } else {
            m_fxTimer = 2;
            if (FXManager* effects = FXManager::Instance()) {
                effects->PlayBagFx(GameManager::Instance()->GetCurrentUnlockableContent(UnlockableContentType::FX),
                                   m_stage->FxPosition());
                ++m_fxPlayed;
            }
        }
        co_await eng::NextFrame();
    }
    // Reached when the tab changes; clearing the flag lets ShowPage start the loop again.
    m_fxRoutineRunning = false;
}

void ShopV2Panel::OnEquipUnlockableContent(UnlockableContentType type, int32_t) {
    // The studio rebuilds its own previews; the effect tab shows the new effect at once.
    if (type == UnlockableContentType::FX) ResetFx();
}

bool ShopV2Panel::OnBackAction() {
    if (CanClick() && !m_hiding) HidePanel();
    return false;  // the panel leaves when its slide-out ends
}

// Slides everything out while clicks are blocked. m_hiding keeps a second back action from
// restarting the slides.
void ShopV2Panel::HidePanel() {
    m_hiding = true;
    SetCanClick(false);
    Retween(m_bottomContainerTween, eng::Tweens::AnchorPosY(*m_bottomContainer, kBottomHidden, 0.5f));
    Retween(m_mainContainerTween, eng::Tweens::AnchorPosY(*m_mainContainer, kMainHidden, 0.7f));
    Retween(m_quitBtnTween, eng::Tweens::AnchorPosX(*m_backBtnRectTfm, -m_quitBtnPos.x, 0.3f));
    m_stage->ShowTab(-1);
    // The cards take 0.7 s against 0.5 and 0.3 for the others, so their tween is the one that ends
    // the closing. The object pointer covers a panel destroyed before then.
    m_mainContainerTween->OnComplete([self = eng::ObjectPtr<ShopV2Panel>(this)] {
        if (self) self->OpenMainPanel();
    });
}

void ShopV2Panel::OnDisable() {
    DestroyBtns();
    StopAllCoroutines();
    // A stopped coroutine never reaches its own last line. Left true, the flag would keep the
    // previews from starting at the next opening.
    m_fxRoutineRunning = false;
    m_stage->SetShown(false);
}

}  // namespace Zolvar::Scene::MainScene::UI
