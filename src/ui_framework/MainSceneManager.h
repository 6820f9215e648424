#pragma once
// The main scene's manager: opens the first panel once the configuration is ready, shows rewarded
// videos and quits the game.
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "ui_framework/ASceneManager.h"
#include "ui_framework/RewardedVideoEvent.h"

namespace Zolvar::UI {
class AMainPanel;
}

namespace Zolvar::Scene {

class MainSceneUIManager;

class MainSceneManager : public ASceneManager {
public:
    ENG_COMPONENT(MainSceneManager)

    // Scene value: the panel InitMainPanel opens.
    eng::ObjectPtr<UI::AMainPanel> m_mainPanel;

    // Scene value: the full-screen blocker (a BlockingBtn) over the main canvas while a video plays.
    eng::ObjectPtr<eng::GameObject> m_videoBlocker;

    // True from a rewarded-video request until its outcome arrives.
    bool rewardedShown = false;

    MainSceneUIManager* UI() const;

    // False when no rewarded video can be shown now; otherwise adEvent later hears Rewarded or Failed.
    // location names the offer for the game's own records and is not sent anywhere.
    bool ShowRewardedVideo(std::function<void(RewardedVideoEvent)> adEvent, const std::string& location);
    // No interstitial is ever shown.
    bool ShowInterstitial() { return false; }
    void CloseActivePopup(bool force);
    void InitMainPanel();

    void StartManager() override;
    void OnQuit() override;

private:
    void OnRewardedVideoDone(bool rewarded, const std::function<void(RewardedVideoEvent)>& adEvent);
};

}  // namespace Zolvar::Scene
