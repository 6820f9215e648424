#include "features/ShopScreens.h"

#include "app/ApplicationManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "features/ShopPanel.h"
#include "features/ShopRules.h"
#include "features/ShopStage.h"
#include "features/ShopV2Panel.h"
#include "features/SkinBtn.h"
#include "gameplay/GameManager.h"
#include "screens/AutoPlayer.h"
#include "screens/MainPanel.h"
#include "ui_framework/MainSceneManager.h"
#include "ui_framework/MainSceneUIManager.h"

namespace Zolvar::Scene::MainScene::UI {

namespace {
using Zolvar::UI::PushButton;

// Whether the coins (with one free coins video more, if asked) buy a random item of the type.
bool Affordable(UnlockableContentType type, uint64_t extra = 0) {
    if (GameManager::Instance()->RandomUnlockableContentRemainingCount(type) <= 0) return false;
    return ApplicationManager::datas().softCurrency() + extra >= static_cast<uint64_t>(RandomUnlockPrice(type));
}

// The bot spends what it has: a random unlock where the coins buy one, a free coins video when one
// video is all it lacks; then back to the menu.
PushButton* ShopPlay(AShopPanel& shop) {
    if (!shop.CanClick()) return nullptr;  // Back waits for the unlock effect to end
    if (AutoPlayer::Pressable(shop.m_randomBuyBtn)) return shop.m_randomBuyBtn;
    const auto shown = static_cast<UnlockableContentType>(shop.currentTab());
    for (size_t tab = 0; tab < shop.tabBtns().size(); ++tab)  // tab index = item type
        if (static_cast<int>(tab) != shop.currentTab() && Affordable(static_cast<UnlockableContentType>(tab)))
            return shop.tabBtns()[tab];
    if (Affordable(shown, kFreeMoneyGain) && AutoPlayer::Pressable(shop.m_freeMoneyRVBtn)) return shop.m_freeMoneyRVBtn;
    return nullptr;
}
}  // namespace

void BuildShopScreens(MainSceneManager& scene, MainSceneUIManager& ui, eng::Transform& canvas) {
    // The level manager is built but not awake yet: it is reached through its object.
    eng::GameObject::Find("GameManager")->GetComponent<GameManager>()->AddEquipSource(SkinBtn::EquipUnlockableContentAction);
    ShopStage* stage = ShopStage::Create();
    for (AShopPanel* shop : {static_cast<AShopPanel*>(ShopV2Panel::Create(canvas, *stage)),
                             static_cast<AShopPanel*>(ShopPanel::Create(canvas, *stage))}) {
        // Among the panels, under every popup (the free coins video shows over it).
        shop->transform().SetSiblingIndex(scene.m_mainPanel->transform().GetSiblingIndex() + 1);
        ui.m_panels.push_back(shop);
        AutoPlayer::SetPanelPlay(shop->GetType(), [](Zolvar::UI::AUIPanel& shown) { return ShopPlay(static_cast<AShopPanel&>(shown)); });
    }
}

void UseClassicShop(MainSceneManager& scene) {
    if (auto* main = dynamic_cast<MainPanel*>(scene.m_mainPanel.get())) main->m_shopPanelName = "ShopPanel";
}

}  // namespace Zolvar::Scene::MainScene::UI
