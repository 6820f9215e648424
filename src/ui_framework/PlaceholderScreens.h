#pragma once
// The main scene's screens until the game's own exist: a panel that says which build this is and
// offers a rewarded video, and a confirmation to leave the game.
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "ui_framework/AConfirmPopup.h"
#include "ui_framework/AUIPanel.h"
#include "ui_framework/RewardedVideoEvent.h"

namespace eng {
class Text;
class Transform;
}  // namespace eng

namespace Zolvar::Scene {
class MainSceneManager;
class MainSceneUIManager;
}  // namespace Zolvar::Scene

namespace Zolvar::UI {

class BuildInfoPanel : public AMainPanel {
public:
    ENG_COMPONENT(BuildInfoPanel)

    // Scene values.
    eng::ObjectPtr<eng::Text> m_versionText;
    eng::ObjectPtr<eng::Text> m_rewardText;
    eng::ObjectPtr<PushButton> m_watchButton;  // an advert button

    void Init() override;
    void OnClickWatchVideo();

protected:
    void Awake() override;

private:
    void OnRewardedVideo(RewardedVideoEvent outcome);

    eng::Subscription m_watchClick;
};

// Confirming quits the game; declining closes the popup.
class QuitConfirmPopup : public AConfirmPopup {
public:
    ENG_COMPONENT(QuitConfirmPopup)

    void OnAcceptButtonPressed() override;
};

// Builds both under the canvas and registers them: the panel as the scene's main panel, the popup as
// its leave-game popup.
void BuildPlaceholderScreens(Scene::MainSceneManager& scene, Scene::MainSceneUIManager& ui, eng::Transform& canvas);

}  // namespace Zolvar::UI
