/*
 * Builds and runs the parts common to the shop panels: title, back button, bottom row, tabs and
 * item buttons. BuildChrome and AddClickBlocker store pointers that Awake and CanClick use
 * unchecked, so both have to run before those. UpdateRndBtnStatus weighs the shown type, the items
 * left and the player's coins to choose the bottom button, and a rewarded video returns to it
 * through GainMoney. The active state of the blocker object is the one record of whether presses
 * are accepted.
 */
#include "features/AShopPanel.h"

#include "app/ApplicationManager.h"
#include "engine/core/GameObject.h"
#include "features/ShopRules.h"
#include "features/SkinBtn.h"
#include "gameplay/GameManager.h"
#include "screens/MainPanel.h"
#include "ui_framework/MainSceneManager.h"
#include "ui_framework/MainSceneUIManager.h"
#include "ui_framework/PushButton.h"
#include "ui_framework/Widgets.h"

namespace Zolvar::Scene::MainScene::UI {

namespace W = Zolvar::UI;

void AShopPanel::BuildChrome(eng::RectTransform& root) {
    W::ButtonStyle back{W::Palette::kRed, W::Palette::kRedLip, eng::Color::white(), 80, 50};
    W::PushButton& backBtn = W::AddPushButton(root, "Shop_BackBtn", "<", {0, 1}, {120, -330}, {170, 150}, back);
    m_backButton = &backBtn;
    m_backBtnRectTfm = &W::RectOf(backBtn);
    eng::Text& title = W::Label(root, "Title", "SHOP", 110, eng::Color::white(), {0, -330}, {600, 150},
                                eng::TextAnchor::MiddleCenter, W::kTop);
    title.effect = eng::Text::Effect::Outline;
    title.effectColor = W::Palette::kSkyDeep;
    title.effectDistance = {5, 5};

    // The random unlock, or free coins for a video in its place.
    eng::RectTransform& bottom = W::Node(root, "BottomContainer", {}, {1242, 380}, W::kBottom);
    m_bottomContainer = &bottom;
    W::ButtonStyle buy{W::Palette::kGreen, W::Palette::kGreenLip, eng::Color::white(), 84, 70};
    // Shares its position and size with the free coins button below, since UpdateRndBtnStatus
    // shows at most one of the two. The text 500 stands until that method writes the real price.
    m_randomBuyBtn = &W::AddPushButton(bottom, "Shop_UnlockRndBtn", "500", W::kBottom, {0, 180}, {760, 230}, buy);
    m_randomBuyBtn->m_isShining = true;
    // The results of Find are used unchecked, so the names Body, Face and Label have to match the
    // children AddPushButton makes.
    eng::Transform& buyFace = *m_randomBuyBtn->transform().Find("Body/Face");
    eng::RectTransform& price = W::RectOf(*buyFace.Find("Label"));
    // "UNLOCK RANDOM" over a coin and the price.
    price.setOffsetMin({80, 0});
    price.setOffsetMax({0, -100});
    W::Label(buyFace, "Caption", "UNLOCK RANDOM", 62, eng::Color::white(), {0, -18}, {720, 80}, eng::TextAnchor::MiddleCenter,
             W::kTop);
    W::Box(buyFace, "Coin", W::Palette::kGold, {-85, 27}, {76, 76}, 38, W::kBottom);
    W::Outline(buyFace, "CoinRim", W::Palette::kOrangeLip, {-85, 27}, {76, 76}, 38, 7, W::kBottom);
    W::ButtonStyle video{W::Palette::kPurple, eng::Color(0.36f, 0.18f, 0.7f, 1), eng::Color::white(), 66, 70};
    // The label is made from the same constant that OnClickFreeMoneyRV pays out, so the promise
    // and the payment change together.
    const std::string gain = std::to_string(kFreeMoneyGain);
    m_freeMoneyRVBtn = &W::AddPushButton(bottom, "Shop_FreeMoneyRVBtn", std::string("+").append(gain).append(" FREE"),
                                         W::kBottom, {0, 180}, {760, 230}, video);
    m_freeMoneyRVBtn->m_adButton = true;
    m_freeMoneyRVBtn->m_isBouncing = true;
    eng::Transform& videoFace = *m_freeMoneyRVBtn->transform().Find("Body/Face");
    W::RectOf(*videoFace.Find("Label")).setOffsetMin({150, 0});
    W::Box(videoFace, "Screen", eng::Color::white(), {70, 0}, {120, 90}, 18, {0, 0.5f});
    W::Box(videoFace, "Play", W::Palette::kPurple, {112, 0}, {34, 34}, 4, {0, 0.5f}).transform().setLocalEulerAngles({0, 0, 45});
}

void AShopPanel::AddClickBlocker(eng::RectTransform& root) {
    // The image is fully transparent but still a raycast target: while active it takes the touches
    // meant for whatever lies beneath it.
    eng::Image& blocker = W::FillBox(root, "BlockClick", eng::Color::clear());
    blocker.raycastTarget = true;
    m_blockClickGO = &blocker.gameObject();
}

W::PushButton& AShopPanel::TabButton(eng::Transform& parent, const char* name, const char* label, eng::Vector2 anchor,
                                     eng::Vector2 position, eng::Vector2 size) {
    W::ButtonStyle style{W::Palette::kSky, W::Palette::kSkyDeep, eng::Color::white(), 54, 44};
    W::PushButton& tab = W::AddPushButton(parent, name, label, anchor, position, size, style);
    tab.m_blackVeil.reset();  // the tab shown is told by its colour, not a veil
    return tab;
}

// Changes one tab only, so on a switch the caller has to unmark the old tab as well as mark the
// new one.
void AShopPanel::MarkTab(PushButton& tab, bool current) {
    tab.setIsInteractable(!current);
    tab.transform().Find("Body/Face")->gameObject().GetComponent<eng::Image>()->setColor(current ? W::Palette::kOrange
                                                                                                : W::Palette::kSky);
}

void AShopPanel::Awake() {
    AUIPanel::Awake();
    // The handlers capture this, so their subscriptions are held in m_subscriptions and dropped in
    // OnDestroy.
    m_subscriptions.push_back(m_randomBuyBtn->onClick.Add([this] {
        if (CanClick()) OnClickRandomUnlock();
    }));
    m_subscriptions.push_back(m_freeMoneyRVBtn->onClick.Add([this] { OnClickFreeMoneyRV(); }));
    // This event belongs to the SkinBtn class, not to one button, so a single subscription serves
    // buttons created later too.
    m_subscriptions.push_back(SkinBtn::SetCanClickAction.Add([this](bool canClick) { SetCanClick(canClick); }));
}

void AShopPanel::OnDestroy() { m_subscriptions.clear(); }

// Asks for activeSelf, so the answer stays the same while the whole panel is hidden.
bool AShopPanel::CanClick() const { return !m_blockClickGO->activeSelf(); }
void AShopPanel::SetCanClick(bool canClick) { m_blockClickGO->SetActive(!canClick); }

// The list is emptied along with the objects, because its raw pointers must not outlive the
// buttons they name.
void AShopPanel::DestroyBtns() {
    for (SkinBtn* btn : m_skinBtns) eng::Destroy(&btn->gameObject());
    m_skinBtns.clear();
}

SkinBtn& AShopPanel::AddSkinBtn(const UnlockableContentScriptable* item, eng::Transform& parent, int place, const char* suffix) {
    auto* btn = eng::Instantiate(m_skinBtnTemplate, &parent)->GetComponent<SkinBtn>();
    // The cast gives null when UIManager is unset or of another type, and that null is passed on
    // to the button.
    btn->SetButtonInfo(item, dynamic_cast<MainSceneUIManager*>(UIManager.get()));
    btn->gameObject().setName(SkinBtnPrefix(shownType()) + std::to_string(place) + suffix);
    m_skinBtns.push_back(btn);
    return *btn;
}

void AShopPanel::UpdateRndBtnStatus() {
    const UnlockableContentType type = shownType();
    // With nothing left to draw, the method returns early, and m_currentPrice keeps its last
    // value.
    if (GameManager::Instance()->RandomUnlockableContentRemainingCount(type) <= 0) {
        m_randomBuyBtn->gameObject().SetActive(false);
        m_freeMoneyRVBtn->gameObject().SetActive(false);
        return;
    }
    m_randomBuyBtn->gameObject().setName(std::string("Shop_UnlockRndBtn - ") + ToString(type));
    m_currentPrice = RandomUnlockPrice(type);
    m_randomBuyBtn->setText(std::to_string(m_currentPrice));
    // Having exactly the price is enough: at 500, a player with 500 coins sees the unlock and one
    // with 499 the video. The price must not be negative, as the unsigned cast would turn it into
    // a huge number.
    const bool affordable = ApplicationManager::datas().softCurrency() >= static_cast<uint64_t>(m_currentPrice);
    m_randomBuyBtn->gameObject().SetActive(affordable);
    m_freeMoneyRVBtn->gameObject().SetActive(!affordable);
}

void AShopPanel::OnClickFreeMoneyRV() {
    auto* scene = UIManager ? dynamic_cast<MainSceneManager*>(UIManager->sceneManager()) : nullptr;
    if (!scene) return;
    // The panel is not blocked meanwhile; a reward that finds it gone still pays.
    scene->ShowRewardedVideo(
        [self = eng::ObjectPtr<AShopPanel>(this)](RewardedVideoEvent outcome) {
            if (outcome != RewardedVideoEvent::Rewarded) return;
            // Paid before the panel is looked at, so the coins do not depend on it. The ObjectPtr
            // then tells whether the panel still exists, and only an active one redraws its
            // buttons.
            ApplicationManager::singleton()->AddSoftCurrency(kFreeMoneyGain);
            if (self && self->gameObject().activeInHierarchy()) self->GainMoney();
        },
        kFreeMoneyPlacement);
}

void AShopPanel::OpenMainPanel() {
    if (!UIManager) return;
    // Has to come before SetCurrentPanelAsRoot, which acts on whichever panel is current at that
    // moment.
    UIManager->OpenPanel<MainPanel>(true, false);
    // The menu is where Back leaves the game, not a way back into the shop.
    UIManager->SetCurrentPanelAsRoot();
}

}  // namespace Zolvar::Scene::MainScene::UI
