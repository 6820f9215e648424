#pragma once
// The player picks their own federation (their flag) on the national map. The choice is saved at the
// click; confirming refreshes the menu's name, rank and flag and closes the popup.
#include <vector>

#include "engine/core/Event.h"
#include "engine/tween/Tween.h"
#include "ui_framework/AClosablePopup.h"

namespace eng {
class CanvasGroup;
class Image;
class Text;
class Transform;
}  // namespace eng

namespace Zolvar::Scene::MainScene::UI {

class TerritorySelector;

class SelectFlagPopup : public Zolvar::UI::AClosablePopup {
public:
    ENG_COMPONENT(SelectFlagPopup)

    // Scene values.
    Zolvar::UI::PushButton* m_confirmBtn = nullptr;
    std::vector<TerritorySelector*> m_btns;  // by federation index
    eng::CanvasGroup* m_federationInfoCanvasGr = nullptr;
    eng::Image* m_federationImg = nullptr;
    eng::Text* m_federationName = nullptr;
    eng::TweenPtr m_bounceTween;

    // Built hidden under the canvas.
    static SelectFlagPopup* Create(eng::Transform& canvas);

    void OnClickTerritory(int index);
    void OnClickConfirm();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowChosen(int index);

    std::vector<eng::Subscription> m_subscriptions;
};

}  // namespace Zolvar::Scene::MainScene::UI
