#pragma once
// The daily gift: an item popup whose claim, or decline, records the gift as taken for the day.
#include "screens/ItemUnlockPopup.h"

namespace Zolvar::Scene::MainScene::UI {

class DailyItemUnlockPopup : public ItemUnlockPopup {
public:
    ENG_COMPONENT(DailyItemUnlockPopup)

    void Init(ClaimType type, const UnlockableContentScriptable* content, MainSceneUIManager* uiManager) override;
    void UnlockItem() override;
    void OnClickLoseBtn() override;
};

}  // namespace Zolvar::Scene::MainScene::UI
