#include "ui_framework/MainSceneManager.h"

#include <array>

#include "app/MathHelper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "services/PublisherServices.h"
#include "ui_framework/AUIPanel.h"
#include "ui_framework/MainSceneUIManager.h"

namespace Zolvar::Scene {

namespace {
constexpr const char* kPlacement = "RewardedAd";
// Watched-video counts that the attribution service hears of.
constexpr std::array<int32_t, 5> kRewardMilestones = {10, 20, 30, 40, 50};
}  // namespace

MainSceneUIManager* MainSceneManager::UI() const { return dynamic_cast<MainSceneUIManager*>(m_UIManager.get()); }

void MainSceneManager::StartManager() {
    GameConfig& config = ApplicationManager::config();
    if (config.isInitialized()) {
        InitMainPanel();
    } else {
        config.onInitialized.push_back([self = eng::ObjectPtr<MainSceneManager>(this)] {
            if (self) self->InitMainPanel();
        });
    }
    SetSceneReady();
}

void MainSceneManager::InitMainPanel() {
    UI::AMainPanel* panel = m_mainPanel.get();
    if (!panel) return;
    UI()->OpenPanel(*panel, true, false);
    panel->Init();
}

void MainSceneManager::CloseActivePopup(bool force) { UI()->CloseActivePopup(force); }

void MainSceneManager::OnQuit() { ApplicationManager::singleton()->Quit(); }

bool MainSceneManager::ShowRewardedVideo(std::function<void(RewardedVideoEvent)> adEvent, const std::string&) {
    if (!ApplicationManager::canWatchRewardedVideo()) return false;
    UI()->OpenProcessingPopup("Loading ad");
    rewardedShown = true;
    // Whoever asked, no press behind the video reaches the screens until it closes.
    if (m_videoBlocker) {
        m_videoBlocker->transform().SetAsLastSibling();  // over any screen opened since
        m_videoBlocker->SetActive(true);
    }
    // The outcome belongs to the popup that asked for the video; once that has closed, a reward would
    // act on a screen that is gone (a retry of a level no longer played).
    UI::AUIPopup* asker = UI()->activePopup();
    PublisherServices::Get().ShowRewardedVideo(
        kPlacement, [self = eng::ObjectPtr<MainSceneManager>(this), asker = eng::ObjectPtr<UI::AUIPopup>(asker),
                     askedFromPopup = asker != nullptr, adEvent = std::move(adEvent)](bool rewarded) {
            // The outcome of a video that outlived its scene has nobody left to tell.
            if (!self) return;
            const bool askerGone = askedFromPopup && (!asker || !asker->gameObject().activeInHierarchy());
            if (askerGone) eng::Log::Info("MainSceneManager - the video's popup has closed; its outcome is dropped");
            self->OnRewardedVideoDone(rewarded, askerGone ? nullptr : adEvent);
        });
    UI()->CloseProcessingPopup();
    return true;
}

void MainSceneManager::OnRewardedVideoDone(bool rewarded, const std::function<void(RewardedVideoEvent)>& adEvent) {
    rewardedShown = false;
    // The blocker goes with the closed video; a video that never showed closes nothing.
    if (m_videoBlocker) m_videoBlocker->SetActive(false);
    if (rewarded) {
        if (adEvent) adEvent(RewardedVideoEvent::Rewarded);
        GameDatas& datas = ApplicationManager::datas();
        const int32_t count = Helpers::MathHelper::SaturatingAdd(datas.totalRewardWatchedCount(), 1);
        datas.setTotalRewardWatchedCount(count);
        for (int32_t milestone : kRewardMilestones)
            if (count == milestone) PublisherServices::Get().TrackEvent("rewarded_video_" + std::to_string(count));
    } else if (adEvent) {
        adEvent(RewardedVideoEvent::Failed);
    }
    UI()->CloseProcessingPopup();
}

}  // namespace Zolvar::Scene
