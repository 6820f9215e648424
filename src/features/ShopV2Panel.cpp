#include "features/ShopV2Panel.h"

#include <algorithm>

#include "app/ApplicationManager.h"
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
constexpr float kBottomHidden = -380, kMainHidden = -1800;
constexpr float kCardSpacingX = 232, kCardSpacingY = 270;
constexpr int kSpecialColumn = 2;  // buttons in the RV column and in the VIP column

int Pages(size_t count, size_t perPage) { return static_cast<int>((count + perPage - 1) / perPage); }

W::PushButton& TabButton(eng::Transform& parent, const char* name, const char* label, float x) {
    W::ButtonStyle style{W::Palette::kSky, W::Palette::kSkyDeep, eng::Color::white(), 54, 44};
    W::PushButton& tab = W::AddPushButton(parent, name, label, {0.5f, 0}, {x, 1500}, {290, 130}, style);
    tab.m_blackVeil.reset();  // the tab shown is told by its colour, not a veil
    return tab;
}

W::PushButton& ArrowButton(eng::Transform& parent, const char* name, const char* label, float x) {
    W::ButtonStyle style{W::Palette::kOrange, W::Palette::kOrangeLip, eng::Color::white(), 80, 50};
    return W::AddPushButton(parent, name, label, {0.5f, 0}, {x, 446}, {150, 110}, style);
}

eng::Image& FaceOf(W::PushButton& button) {
    return *button.transform().Find("Body/Face")->gameObject().GetComponent<eng::Image>();
}
}  // namespace

ShopV2Panel* ShopV2Panel::Create(eng::Transform& canvas, ShopStage& stage) {
    const eng::Engine::ConstructionScope scope(eng::Engine::Current());
    eng::RectTransform& root = W::Fill(canvas, "ShopV2Panel");
    auto* panel = root.gameObject().AddComponent<ShopV2Panel>();
    panel->m_stage = &stage;
    panel->m_skinBtnTemplate = SkinBtn::Template();

    W::ButtonStyle back{W::Palette::kRed, W::Palette::kRedLip, eng::Color::white(), 80, 50};
    W::PushButton& backBtn = W::AddPushButton(root, "Shop_BackBtn", "<", {0, 1}, {120, -330}, {170, 150}, back);
    panel->m_backButton = &backBtn;
    panel->m_backBtnRectTfm = eng::AsRect(backBtn.transform());
    eng::Text& title = Label(root, "Title", "SHOP", 110, eng::Color::white(), {0, -330}, {600, 150},
                             eng::TextAnchor::MiddleCenter, W::kTop);
    title.effect = eng::Text::Effect::Outline;
    title.effectColor = W::Palette::kSkyDeep;
    title.effectDistance = {5, 5};

    // The cards: tabs over a dark card with the two special columns, the grid and the page row.
    eng::RectTransform& main = Node(root, "MainContainer", {}, {1242, 1600}, kBottom);
    panel->m_mainContainer = &main;
    W::Box(main, "CardShadow", eng::Color(0, 0, 0, 0.25f), {0, 935}, {1210, 1190}, 70, kBottom).rectTransform().setPivot({0.5f, 0.5f});
    W::Box(main, "Card", W::Palette::kPanel, {0, 950}, {1210, 1190}, 70, kBottom).rectTransform().setPivot({0.5f, 0.5f});
    eng::Transform& tabs = Node(main, "Tabs", {}, {1242, 1600}, kBottom);
    panel->m_bagTabBtn = &TabButton(tabs, "Shop_BagTabBtn", "BAGS", -450);
    panel->m_boardTabBtn = &TabButton(tabs, "Shop_BoardTabBtn", "BOARDS", -150);
    panel->m_skinTabBtn = &TabButton(tabs, "Shop_CharacterTabBtn", "PLAYERS", 150);
    panel->m_fxTabBtn = &TabButton(tabs, "Shop_FxTabBtn", "EFFECTS", 450);

    eng::RectTransform& line = Node(main, "BigSkinBtnLine", {0, 1240}, {1210, 330});
    line.setAnchors({0.5f, 0}, {0.5f, 0});
    line.setAnchoredPosition({0, 1240});
    panel->m_bigSkinBtnLineContainer = &line.gameObject();
    for (auto [name, caption, x, color] : {std::tuple{"RVColumn", "FREE", -300.0f, W::Palette::kGreen},
                                           std::tuple{"VIPColumn", "VIP", 300.0f, W::Palette::kGold}}) {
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

    // The random unlock, or free coins for a video in its place.
    eng::RectTransform& bottom = Node(root, "BottomContainer", {}, {1242, 380}, kBottom);
    panel->m_bottomContainer = &bottom;
    W::ButtonStyle buy{W::Palette::kGreen, W::Palette::kGreenLip, eng::Color::white(), 84, 70};
    panel->m_randomBuyBtn = &W::AddPushButton(bottom, "Shop_UnlockRndBtn", "500", {0.5f, 0}, {0, 180}, {760, 230}, buy);
    panel->m_randomBuyBtn->m_isShining = true;
    eng::Transform& buyFace = *panel->m_randomBuyBtn->transform().Find("Body/Face");
    eng::RectTransform& price = *eng::AsRect(*buyFace.Find("Label"));
    price.setOffsetMin({110, 0});
    price.setOffsetMax({0, -90});
    Label(buyFace, "Caption", "UNLOCK RANDOM", 62, eng::Color::white(), {0, -60}, {720, 80}, eng::TextAnchor::MiddleCenter,
          W::kTop);
    W::Box(buyFace, "Coin", W::Palette::kGold, {-70, 62}, {76, 76}, 38, kBottom);
    W::Outline(buyFace, "CoinRim", W::Palette::kOrangeLip, {-70, 62}, {76, 76}, 38, 7, kBottom);
    W::ButtonStyle video{W::Palette::kPurple, eng::Color(0.36f, 0.18f, 0.7f, 1), eng::Color::white(), 66, 70};
    panel->m_freeMoneyRVBtn =
        &W::AddPushButton(bottom, "Shop_FreeMoneyRVBtn", "+200 FREE", {0.5f, 0}, {0, 180}, {760, 230}, video);
    panel->m_freeMoneyRVBtn->m_adButton = true;
    panel->m_freeMoneyRVBtn->m_isBouncing = true;
    eng::Transform& videoFace = *panel->m_freeMoneyRVBtn->transform().Find("Body/Face");
    eng::RectTransform& videoLabel = *eng::AsRect(*videoFace.Find("Label"));
    videoLabel.setOffsetMin({150, 0});
    W::Box(videoFace, "Screen", eng::Color::white(), {70, 0}, {120, 90}, 18, {0, 0.5f});
    W::Box(videoFace, "Play", W::Palette::kPurple, {112, 0}, {34, 34}, 4, {0, 0.5f})
        .transform().setLocalEulerAngles({0, 0, 45});

    eng::Image& blocker = W::FillBox(root, "BlockClick", eng::Color::clear());
    blocker.raycastTarget = true;
    panel->m_blockClickGO = &blocker.gameObject();
    return panel;
}

bool ShopV2Panel::CanClick() const { return !m_blockClickGO->activeSelf(); }
void ShopV2Panel::SetCanClick(bool canClick) { m_blockClickGO->SetActive(!canClick); }

void ShopV2Panel::Awake() {
    AUIPanel::Awake();
    m_quitBtnPos = m_backBtnRectTfm->anchoredPosition();
    m_tabBtns = {m_bagTabBtn, m_boardTabBtn, m_skinTabBtn, m_fxTabBtn};
    auto on = [this](PushButton* button, auto action) { m_subscriptions.push_back(button->onClick.Add([this, action] { (this->*action)(); })); };
    on(m_rightArrowBtn, &ShopV2Panel::OnClickRightArrow);
    on(m_leftArrowBtn, &ShopV2Panel::OnClickLeftArrow);
    on(m_bagTabBtn, &ShopV2Panel::OnClickBagTab);
    on(m_boardTabBtn, &ShopV2Panel::OnClickBoardTab);
    on(m_skinTabBtn, &ShopV2Panel::OnClickCharacterTab);
    on(m_fxTabBtn, &ShopV2Panel::OnClickFxTab);
    on(m_randomBuyBtn, &ShopV2Panel::OnClickRandomUnlock);
    on(m_freeMoneyRVBtn, &ShopV2Panel::OnClickFreeMoneyRV);
    m_subscriptions.push_back(SkinBtn::SetCanClickAction.Add([this](bool canClick) { SetCanClick(canClick); }));
    m_subscriptions.push_back(SkinBtn::OnClickFxSkinBtn.Add([this] { ResetFx(); }));
    m_subscriptions.push_back(GameManager::EquipUnlockableContentAction.Add(
        [this](UnlockableContentType type, int32_t index) { OnEquipUnlockableContent(type, index); }));
    SortAssets();
    m_currentTabIndex = static_cast<int>(UnlockableContentType::CHARACTER);
}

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
        m_pageCounts[t] = std::max({Pages(m_VIP_assets[t].size(), kSpecialColumn), Pages(m_RV_assets[t].size(), kSpecialColumn),
                                    Pages(m_classic_assets[t].size(), perPage), 1});
    }
}

void ShopV2Panel::OnEnable() {
    m_hiding = false;
    m_stage->SetShown(true);
    ShowPanel();
}

void ShopV2Panel::Retween(eng::TweenPtr& slot, eng::TweenPtr tween) {
    if (slot) slot->Pause();
    slot = std::move(tween);
    slot->SetEase(eng::Ease::OutQuad);
}

void ShopV2Panel::ShowPanel() {
    if (m_bottomContainerTween) m_bottomContainerTween->Pause();
    m_bottomContainer->setAnchoredPosition({0, kBottomHidden});
    Retween(m_bottomContainerTween, eng::Tweens::AnchorPosY(*m_bottomContainer, 0, 0.5f));
    if (m_mainContainerTween) m_mainContainerTween->Pause();
    m_mainContainer->setAnchoredPosition({0, kMainHidden});
    Retween(m_mainContainerTween, eng::Tweens::AnchorPosY(*m_mainContainer, 0, 0.7f));
    if (m_quitBtnTween) m_quitBtnTween->Pause();
    m_backBtnRectTfm->setAnchoredPosition({-m_quitBtnPos.x, m_quitBtnPos.y});
    Retween(m_quitBtnTween, eng::Tweens::AnchorPosX(*m_backBtnRectTfm, m_quitBtnPos.x, 0.3f));
    ShowPage(m_currentTabIndex);
}

void ShopV2Panel::ShowPage(int tabIndex) {
    if (tabIndex == static_cast<int>(UnlockableContentType::FX) && !m_fxRoutineRunning) StartCoroutine(FxPreviewCR());
    m_currentTabIndex = std::clamp(tabIndex, 0, 3);
    SetCanClick(true);
    CreateSkinButtons();
    m_stage->ShowTab(m_currentTabIndex);
    UpdateRndBtnStatus();
    UpdateTabBtn();
    UpdatePagePoints();
}

void ShopV2Panel::DestroyBtns() {
    for (SkinBtn* btn : m_skinBtns) eng::Destroy(&btn->gameObject());
    m_skinBtns.clear();
}

void ShopV2Panel::AddButtons(const UnlockableContentArray& list, int first, int last, eng::Transform& parent,
                             const char* suffix, int columns, float spacingX, float spacingY) {
    const std::string prefix = SkinBtnPrefix(static_cast<UnlockableContentType>(m_currentTabIndex));
    const int rows = (last - first + columns) / columns;
    for (int k = first; k <= last && k < static_cast<int>(list.size()); ++k) {
        auto* btn = eng::Instantiate(m_skinBtnTemplate, &parent)->GetComponent<SkinBtn>();
        btn->SetButtonInfo(list[static_cast<size_t>(k)], dynamic_cast<MainSceneUIManager*>(UIManager.get()));
        btn->gameObject().setName(prefix + std::to_string(k) + suffix);
        const int slot = k - first, column = slot % columns, row = slot / columns;
        eng::AsRect(btn->transform())
            ->setAnchoredPosition({(static_cast<float>(column) - static_cast<float>(columns - 1) / 2) * spacingX,
                                   (static_cast<float>(rows - 1) / 2 - static_cast<float>(row)) * spacingY});
        m_skinBtns.push_back(btn);
    }
}

void ShopV2Panel::CreateSkinButtons() {
    DestroyBtns();
    const auto t = static_cast<size_t>(m_currentTabIndex);
    const int p = m_currentPageIndex;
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

void ShopV2Panel::UpdateRndBtnStatus() {
    UpdateRandomButtons(static_cast<UnlockableContentType>(m_currentTabIndex), *m_randomBuyBtn, *m_freeMoneyRVBtn,
                        m_currentPrice);
}

void ShopV2Panel::UpdateTabBtn() {
    for (int i = 0; i < static_cast<int>(m_tabBtns.size()); ++i) {
        PushButton& tab = *m_tabBtns[static_cast<size_t>(i)];
        const bool current = i == m_currentTabIndex;
        tab.setIsInteractable(!current);
        FaceOf(tab).setColor(current ? W::Palette::kOrange : W::Palette::kSky);
        tab.transform().setLocalScale(eng::Vector3::one() * (current ? 1.08f : 1.0f));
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
    m_currentPageIndex = 0;
    ShowPage(tab);
}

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

void ShopV2Panel::OnClickRandomUnlock() {
    if (!CanClick()) return;
    const auto type = static_cast<UnlockableContentType>(m_currentTabIndex);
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
    const auto position = static_cast<int>(list.rend() - found) - 1;
    m_currentPageIndex = position / std::max(1, m_btnCountPerPage);
    ShowPage(m_currentTabIndex);
    const auto btn = std::find_if(m_skinBtns.begin(), m_skinBtns.end(), [item](SkinBtn* b) { return b->CompareItem(item); });
    if (btn == m_skinBtns.end()) {
        eng::Log::Error("item not found in page");
        return;
    }
    (*btn)->UnlockAndEquipNewItem();
    UpdateRndBtnStatus();
}

void ShopV2Panel::OnClickFreeMoneyRV() {
    ShowFreeMoneyVideo(UIManager.get(), [self = eng::ObjectPtr<ShopV2Panel>(this)] {
        if (self && self->gameObject().activeInHierarchy()) self->GainMoney();
    });
}

void ShopV2Panel::GainMoney() { UpdateRndBtnStatus(); }

eng::Routine ShopV2Panel::FxPreviewCR() {
    m_fxRoutineRunning = true;
    co_await eng::WaitForSeconds(0.3f);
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

void ShopV2Panel::HidePanel() {
    m_hiding = true;
    SetCanClick(false);
    Retween(m_bottomContainerTween, eng::Tweens::AnchorPosY(*m_bottomContainer, kBottomHidden, 0.5f));
    Retween(m_mainContainerTween, eng::Tweens::AnchorPosY(*m_mainContainer, kMainHidden, 0.7f));
    Retween(m_quitBtnTween, eng::Tweens::AnchorPosX(*m_backBtnRectTfm, -m_quitBtnPos.x, 0.3f));
    m_stage->ShowTab(-1);
    m_mainContainerTween->OnComplete([self = eng::ObjectPtr<ShopV2Panel>(this)] {
        if (!self || !self->UIManager) return;
        self->UIManager->OpenPanel<MainPanel>(true, false);
        // The menu is where Back leaves the game, not a way back into the shop.
        self->UIManager->SetCurrentPanelAsRoot();
    });
}

void ShopV2Panel::OnDisable() {
    DestroyBtns();
    StopAllCoroutines();
    m_fxRoutineRunning = false;
    m_stage->SetShown(false);
}

void ShopV2Panel::OnDestroy() { m_subscriptions.clear(); }

}  // namespace Zolvar::Scene::MainScene::UI
