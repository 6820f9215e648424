#pragma once
// Announces that the national or the international tournament is open. OK closes it through its
// closing animation, whose end tells the menu (onClosePopupAction); the menu closes it.
#include <array>
#include <string>

#include "screens/AUnlockTournamentPopup.h"

namespace eng {
class Animator;
class GameObject;
class Transform;
}  // namespace eng

namespace Zolvar {
class UIParticles;
}

namespace Zolvar::Scene::MainScene::UI {

class UnlockTournamentPopup : public AUnlockTournamentPopup {
public:
    ENG_COMPONENT(UnlockTournamentPopup)

    // Scene values.
    eng::Animator* m_animator = nullptr;  // trigger "Close"
    eng::GameObject* m_blockClickGO = nullptr;
    std::array<eng::GameObject*, 2> m_contentGOs{};  // [0] national, [1] international
    UIParticles* m_openPS = nullptr;
    Zolvar::UI::PushButton* m_okBtn = nullptr;
    bool m_isInternational = false;

    static UnlockTournamentPopup* Create(eng::Transform& canvas);

    bool CanClick() const;
    void SetCanClick(bool value);

    void Init(bool isInternational) override;
    void OnClickOkBtn();
    void LaunchClosePopUp();
    void OnCloseAE();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    bool ReceiveMessage(const std::string& method) override;

private:
    eng::Subscription m_okClick;
};

}  // namespace Zolvar::Scene::MainScene::UI
