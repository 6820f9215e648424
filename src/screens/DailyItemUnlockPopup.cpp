#include "screens/DailyItemUnlockPopup.h"

#include "app/ApplicationManager.h"

namespace Zolvar::Scene::MainScene::UI {

void DailyItemUnlockPopup::Init(ClaimType type, const UnlockableContentScriptable* content, MainSceneUIManager* uiManager) {
    m_uiManager = uiManager;
    NameButtons("DailyItemPopUp_autoEquipBtn", "DailyItemPopUp_VIP_ClaimBtn", "DailyItemPopUp_NoThanksBtn");
    SetContent(type, content);
}

void DailyItemUnlockPopup::UnlockItem() {
    // Recorded first, so that the claim's one save holds both the gift taken and the item given.
    ApplicationManager::datas().UpdateLastDailyGiftDate();
    ItemUnlockPopup::UnlockItem();
}

void DailyItemUnlockPopup::OnClickLoseBtn() {
    LaunchClosePopUp();
    ApplicationManager::datas().UpdateLastDailyGiftDate();
}

}  // namespace Zolvar::Scene::MainScene::UI
