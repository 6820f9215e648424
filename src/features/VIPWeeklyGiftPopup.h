#pragma once
// The VIP weekly gift: the next item of the weekly list, every seven days from the last claim, until
// the list is owned. Closing without claiming leaves it for the next visit of the menu; closing it
// either way opens the daily money when that is due.
#include "screens/ItemUnlockPopup.h"

namespace Zolvar::Scene::MainScene::UI {

class VIPWeeklyGiftPopup : public ItemUnlockPopup {
public:
    ENG_COMPONENT(VIPWeeklyGiftPopup)

    // The popup under the UI canvas, hidden.
    static VIPWeeklyGiftPopup* Create(eng::Transform& canvas);

    void Init(ClaimType type, const UnlockableContentScriptable* content, MainSceneUIManager* uiManager) override;
    void UnlockItem() override;
    void OnClose() override;

protected:
    void OnDisable() override;

private:
    bool m_dailyAfterClose = false;
};

}  // namespace Zolvar::Scene::MainScene::UI
