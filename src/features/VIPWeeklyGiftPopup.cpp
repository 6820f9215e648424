#include "features/VIPWeeklyGiftPopup.h"

#include <utility>

#include "app/ApplicationManager.h"
#include "app/MathHelper.h"
#include "features/VIPDailyMoneyPopup.h"
#include "ui_framework/AUIManager.h"
#include "ui_framework/PushButton.h"

namespace Zolvar::Scene::MainScene::UI {

VIPWeeklyGiftPopup* VIPWeeklyGiftPopup::Create(eng::Transform& canvas) {
    auto* popup = ItemUnlockPopup::Create<VIPWeeklyGiftPopup>(canvas, "VIPWeeklyGiftPopup", "WEEKLY VIP GIFT", true);
    popup->m_claimVIPBtn->gameObject().setName("VIPWeeklyGift_ClaimBtn");  // told apart from other claims in analytics
    return popup;
}

void VIPWeeklyGiftPopup::Init(ClaimType type, const UnlockableContentScriptable* content, MainSceneUIManager* uiManager) {
    m_uiManager = uiManager;
    SetContent(type, content);
}

void VIPWeeklyGiftPopup::UnlockItem() {
    // Recorded first, so that the claim's one save holds the week, the step along the list and the item.
    GameDatas& datas = ApplicationManager::datas();
    datas.UpdateLastWeeklyVipGiftDate();
    datas.setWeeklyVipGiftProgression(Helpers::MathHelper::SaturatingAdd(datas.weeklyVipGiftProgression(), 1));
    ItemUnlockPopup::UnlockItem();
}

void VIPWeeklyGiftPopup::OnClose() {
    ItemUnlockPopup::OnClose();
    m_dailyAfterClose = ApplicationManager::datas().hasDailyVipGiftAvailable();
}

void VIPWeeklyGiftPopup::OnDisable() {
    // Once the manager knows this one is closed, so that the daily money takes the popups' single place.
    ItemUnlockPopup::OnDisable();
    if (std::exchange(m_dailyAfterClose, false) && UIManager) UIManager->OpenPopup<VIPDailyMoneyPopup>();
}

}  // namespace Zolvar::Scene::MainScene::UI
