// The push button as a player meets it: taps, slides, holds, fades, and advert availability.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UITestSupport.h"
#include "app/ApplicationManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "services/local/LocalServices.h"
#include "ui_framework/PushButton.h"
#include "ui_framework/Widgets.h"

namespace Zolvar::UI {
namespace {

class PushButtonTest : public Test::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        services = &engine.AddSystem<LocalServices>(LocalServicesSettings{});
    }
    // A button in the middle of the screen; setUp edits its scene values before it wakes up.
    PushButton& Make(const std::function<void(PushButton&)>& setUp = {}) {
        // The listener is added after Instantiate returns, so a click raised while the button
        // wakes up would go unrecorded. One subscription is kept, which makes this a helper for a
        // single button per test.
        PushButton* made = nullptr;
        engine.Instantiate([&](eng::Transform*) {
            eng::GameObject* canvas = CreateCanvas("Canvas", 0);
            made = &AddPushButton(canvas->transform(), "PlayButton", "PLAY", {0.5f, 0.5f}, {0, 0}, {600, 220});
            if (setUp) setUp(*made);
            return canvas;
        });
        m_clickSub = made->onClick.Add([this] { clicks.push_back(eng::Time::unscaledTime()); });
        engine.RunFrame();  // lays the canvas out
        return *made;
    }
    static float ScaleOf(PushButton& b) { return b.m_animationTransform->localScale().x; }
    static bool VeilShown(PushButton& b) { return b.m_blackVeil->activeSelf(); }
    size_t DesignEvents(const std::string& name) const {
        size_t n = 0;
        // The bracketed test yields 0 or 1, which is what gets added for an event.
        for (const auto& e : services->analyticsEvents()) n += e["kind"] == "design" && e["name"] == name;
        return n;
    }

    LocalServices* services = nullptr;
    std::vector<float> clicks;
    eng::Subscription m_clickSub;
};

TEST_F(PushButtonTest, ATapClicksOnceWithItsBounceAndItsAnalyticsEvent) {
    PushButton& button = Make();
    eng::Input::InjectTouchDown(0, CentreOf(button));
    engine.RunFrames(10);
    // Ten frames are enough for the press animation to settle at 0.85 of full size. The click
    // belongs to the release, so none has been recorded yet.
    EXPECT_NEAR(ScaleOf(button), 0.85f, 0.01f);
    EXPECT_TRUE(clicks.empty());
    eng::Input::InjectTouchUp(0, CentreOf(button));
    engine.RunFrame();
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_EQ(DesignEvents("PlayButton clicked"), 1u);
    engine.RunFrames(30);
    EXPECT_NEAR(ScaleOf(button), 1.0f, 1e-3f);
}

TEST_F(PushButtonTest, APressThatSlidesOffIsNoClick) {
    PushButton& button = Make();
    // The finger goes down in the centre, moves 400 up after one frame and lifts there. The scale
    // must still come back to 1, since the press ends without a click.
    Press(CentreOf(button), 5, CentreOf(button) + eng::Vector2(0, 400));
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(DesignEvents("PlayButton clicked"), 0u);
    engine.RunFrames(30);
    EXPECT_NEAR(ScaleOf(button), 1.0f, 1e-3f);
}

TEST_F(PushButtonTest, HoldingRepeatsAfterTheDelayAtTheHoldFrequency) {
    PushButton& button = Make([](PushButton& b) {
        b.m_repeatOnHold = true;
        b.m_holdDelay = 0.5f;
        b.m_holdFrequency = 0.19f;
    });
    const float pressed = eng::Time::unscaledTime();
    // The finger is down for 1 + 89 = 90 frames. At 60 frames a second 0.19 s is 11.4 frames, so a
    // repeat comes after 12, that is 0.2 s. That puts five repeats near 0.5, 0.7, 0.9, 1.1 and 1.3
    // s, and the release makes six.
    Press(CentreOf(button), 89, CentreOf(button));  // about 1.5 s
    // Repeats from the end of the delay, one each time more than 0.19 s have passed, then the
    // release's own click.
    ASSERT_EQ(clicks.size(), 6u);
    const float frame = 1.0f / 60.0f;
    EXPECT_NEAR(clicks[0] - pressed, 0.5f, 2 * frame);
    // The last gap is left out because it ends at the release, not at a repeat. The upper bound is
    // 0.215 s: 12 frames (0.2 s) fit, 13 (about 0.217 s) do not.
    for (size_t i = 1; i + 1 < clicks.size(); ++i) {
        EXPECT_GT(clicks[i] - clicks[i - 1], 0.19f);
        EXPECT_LT(clicks[i] - clicks[i - 1], 0.19f + 1.5f * frame);
    }

    // Pausing the application lets go of the hold.
    clicks.clear();
    // Twenty frames are a third of a second, short of the 0.5 s delay, so no repeat is due when
    // the pause comes. The 60 frames after it would carry an unbroken hold well past the delay.
    // The finger is not lifted, so no release click can hide the result.
    eng::Input::InjectTouchDown(0, CentreOf(button));
    engine.RunFrames(20);
    engine.SetPaused(true);
    engine.RunFrames(60);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(PushButtonTest, HideAndShowTurnInteractionOffAndOn) {
    PushButton& button = Make();
    // Interaction, veil and raycast blocking change inside the call, before a frame has run. The
    // alpha alone takes time: 0.2 s is 12 frames, and 20 leave a margin.
    button.Hide(0.2f);
    EXPECT_FALSE(button.isInteractable());
    EXPECT_FALSE(button.interactable());
    EXPECT_TRUE(VeilShown(button));
    EXPECT_FALSE(button.m_fadeGroup->blocksRaycasts);
    engine.RunFrames(20);
    EXPECT_FLOAT_EQ(button.m_fadeGroup->alpha, 0.0f);
    Tap(button);
    EXPECT_TRUE(clicks.empty());

    button.Show(0.2f);
    EXPECT_TRUE(button.interactable());
    EXPECT_FALSE(VeilShown(button));
    engine.RunFrames(20);
    EXPECT_FLOAT_EQ(button.m_fadeGroup->alpha, 1.0f);
    Tap(button);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(PushButtonTest, AnAdButtonFollowsRewardedVideoAvailability) {
    // The flag has to be set here, before the button wakes up: the offer event and the first
    // availability line are already expected when Make returns.
    PushButton& button = Make([](PushButton& b) { b.m_adButton = true; });
    EXPECT_EQ(DesignEvents("Offered Rewarded Video"), 1u);
    EXPECT_FALSE(button.interactable());
    EXPECT_TRUE(VeilShown(button));
    EXPECT_EQ(LogCount("Hello here is the lady that stops the ads 75False"), 1u);
    Tap(button);
    EXPECT_TRUE(clicks.empty());

    // Raising the event by hand stands for the mediation's answer, so the test needs no loaded
    // video.
    ApplicationManager::onRewardedVideoAvailabilityChange.Raise(true);
    EXPECT_TRUE(button.interactable());
    EXPECT_FALSE(VeilShown(button));
    EXPECT_EQ(LogCount("Hello here is the lady that stops the ads 75True"), 1u);
    Tap(button);
    EXPECT_EQ(clicks.size(), 1u);

    // The owner's wish still counts.
    button.setIsInteractable(false);
    EXPECT_FALSE(button.interactable());
    ApplicationManager::onRewardedVideoAvailabilityChange.Raise(true);
    EXPECT_FALSE(button.interactable());
}

TEST_F(PushButtonTest, TextsAndIconsAreSetTogether) {
    PushButton& button = Make([](PushButton& b) {
        // The face is the node that holds the button's first text. Both icons are put on it, so
        // that one setIcon call has two images to change.
        eng::RectTransform& face = *eng::AsRect(*b.m_texts[0]->transform().parent());
        b.m_icons = {&AddImage(Node(face, "IconA", {80, 0}, {100, 100}, {0, 0.5f}, kCenter), eng::Color::white()),
                     &AddImage(Node(face, "IconB", {-80, 0}, {100, 100}, {1, 0.5f}, kCenter), eng::Color::white())};
    });
    button.setText("GO");
    EXPECT_EQ(button.text(), "GO");
    // A null sprite switches the icon images off. The later call with a real sprite must switch
    // them on again as well as set it.
    button.setIcon(nullptr);
    for (const auto& icon : button.m_icons) EXPECT_FALSE(icon->enabled());
    const eng::SpritePtr coin = eng::Sprite::RoundedRect(50);
    button.setIcon(coin);
    for (const auto& icon : button.m_icons) {
        EXPECT_TRUE(icon->enabled());
        EXPECT_EQ(icon->sprite, coin);
    }
}

}  // namespace
}  // namespace Zolvar::UI
