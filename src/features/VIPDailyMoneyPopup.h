#pragma once
// The VIP daily money: vipDailyMoneyBonus coins once a day, counted from the last collect. Its close
// button is the collect button; Back leaves the gift for the next visit of the menu.
#include "screens/ItemUnlockPopup.h"

namespace Zolvar::Scene::MainScene::UI {

class VIPDailyMoneyPopup : public ItemUnlockPopup {
public:
    ENG_COMPONENT(VIPDailyMoneyPopup)

    // Scene values.
    eng::Text* m_moneyText = nullptr;

    // The popup under the UI canvas, hidden.
    static VIPDailyMoneyPopup* Create(eng::Transform& canvas);

    void OnCloseButtonPressed() override;

protected:
    void Awake() override;
    void OnEnable() override;
};

}  // namespace Zolvar::Scene::MainScene::UI
