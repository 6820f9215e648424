// The game's first two scenes, headless: the hand-over from the first scene, the placeholder main
// panel, the leave-game path and a rewarded video watched to the end and closed early.
#include <gtest/gtest.h>

#include "MainSceneSupport.h"
#include "ui_framework/ProcessingPopup.h"
#include "ui_framework/PushButton.h"

namespace Zolvar::Scene {
namespace {

using Test::kVideoSeconds;
using Test::MainSceneTest;

TEST_F(MainSceneTest, OpeningTheMainSceneFirstGoesThroughTheFirstScene) {
    Launch("MainScene");
    EXPECT_EQ(scenes, (std::vector<std::string>{"MainScene", "InitScene", "MainScene"}));
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(ui()->sceneManager(), manager());
    EXPECT_EQ(ui()->currentPanel(), panel());
    EXPECT_EQ(panel()->m_versionText->text(), "Build 7.3");
    EXPECT_EQ(panel()->m_rewardText->text(), "Videos watched: 0");
    EXPECT_FALSE(manager()->ShowInterstitial());
}

TEST_F(MainSceneTest, BackOnTheMainPanelAsksBeforeLeaving) {
    Launch("InitScene");
    eng::Input::InjectKeyDown(eng::Key::Escape);
    engine.RunFrame();
    UI::AUIPopup* leave = ui()->activePopup();
    ASSERT_NE(leave, nullptr);
    EXPECT_EQ(TextOf(leave->gameObject(), "Card/Question"), "Leave the game?");
    eng::Input::InjectKeyUp(eng::Key::Escape);

    Tap(*leave->transform().Find("Card/LeaveNoButton"));
    EXPECT_EQ(ui()->activePopup(), nullptr);
    EXPECT_FALSE(engine.quitRequested());

    Tap(*panel()->m_backButton);  // the panel's own back button goes the same way
    ASSERT_EQ(ui()->activePopup(), leave);
    Tap(*leave->transform().Find("Card/LeaveYesButton"));
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(MainSceneTest, ARewardedVideoWatchedToTheEndRewardsAndOneClosedEarlyDoesNot) {
    Launch("InitScene");
    UI::PushButton& watch = *panel()->m_watchButton;
    ApplicationManager::datas().setTotalRewardWatchedCount(9);
    EXPECT_FALSE(watch.interactable());  // no video is ready yet

    // The availability poll turns the button on once the mediation has a video.
    ASSERT_TRUE(RunUntil([&] { return watch.interactable(); }, 4.0f));
    Tap(watch);
    EXPECT_EQ(LogCount("processingPopup must close !!!"), 1u);
    EXPECT_EQ(ui()->m_processingPopup->m_message->text(), "Loading ad");
    EXPECT_FALSE(ui()->m_processingPopup->gameObject().activeSelf());
    ASSERT_TRUE(VideoShown());
    EXPECT_EQ(VideoView().m_countdown->text(), "3");
    EXPECT_FALSE(watch.interactable());

    ASSERT_TRUE(RunUntil([&] { return !VideoShown(); }, kVideoSeconds + 0.5f));
    EXPECT_EQ(panel()->m_rewardText->text(), "Reward earned!");
    EXPECT_EQ(ApplicationManager::datas().totalRewardWatchedCount(), 10);
    EXPECT_TRUE(Logged("TrackEvent rewarded_video_10"));
    EXPECT_FALSE(manager()->rewardedShown);

    // The next video, closed after a second.
    ASSERT_TRUE(RunUntil([&] { return watch.interactable(); }, 4.0f));
    Tap(watch);
    ASSERT_TRUE(VideoShown());
    engine.RunFrames(60);
    EXPECT_EQ(VideoView().m_countdown->text(), "2");
    Tap(*VideoView().m_closeButton);
    EXPECT_FALSE(VideoShown());
    EXPECT_EQ(panel()->m_rewardText->text(), "Closed early: no reward");
    EXPECT_EQ(ApplicationManager::datas().totalRewardWatchedCount(), 10);
    EXPECT_EQ(LogCount("processingPopup closed !!!"), 4u);  // twice per request
}

// Remote configuration that answers only when told to.
class LateRemoteServices : public LocalServices {
public:
    using LocalServices::LocalServices;
    eng::Subscription OnRemoteConfigInitialized(std::function<void(bool)> listener) override {
        return m_waiting.Add(std::move(listener));
    }
    void Answer() { m_waiting.Raise(true); }

private:
    eng::Event<bool> m_waiting;
};

class LateConfigurationTest : public MainSceneTest {
protected:
    void AddServices(LocalServicesSettings settings) override {
        services = &engine.AddSystem<LateRemoteServices>(std::move(settings));
    }
    LateRemoteServices* services = nullptr;
};

TEST_F(LateConfigurationTest, TheMainPanelWaitsForTheConfiguration) {
    engine.LoadScene("InitScene");
    engine.RunFrames(30);
    ASSERT_NE(ui(), nullptr);
    EXPECT_EQ(ready, 1);  // the scene is ready; its first panel is not
    EXPECT_EQ(ui()->currentPanel(), nullptr);
    services->Answer();
    EXPECT_EQ(ui()->currentPanel(), panel());
    EXPECT_EQ(panel()->m_versionText->text(), "Build 7.3");
}

}  // namespace
}  // namespace Zolvar::Scene
