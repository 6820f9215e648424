// Buttons gated by toggles, and the blocker that a closed rewarded video lifts.
#include <gtest/gtest.h>

#include <array>

#include "UITestSupport.h"
#include "engine/ui/Toggle.h"
#include "services/local/LocalServices.h"
#include "ui_framework/BlockingBtn.h"
#include "ui_framework/PushButton.h"
#include "ui_framework/ToggleCheck.h"
#include "ui_framework/Widgets.h"

namespace Zolvar::UI {
namespace {

class ToggleChecksTest : public Test::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        LocalServicesSettings settings;
        settings.adsEnabled = true;
        // With no loading time a video can be ready almost at once, but the blocker test still
        // waits for it by running frames.
        settings.rewardedVideoLoadSeconds = 0;
        services = &engine.AddSystem<LocalServices>(settings);
    }
    // A button with a gate of type T, an overlay over it and `toggles` toggles in a row above it.
    template <class T>
    T& Make(int toggles) {
        // The gate gets its overlay and the toggles their listeners inside the lambda, so the
        // whole set is wired when Instantiate returns. The frame after it lays the canvas out,
        // which Tap needs to find the widgets' centres.
        T* gate = nullptr;
        engine.Instantiate([&](eng::Transform*) {
            eng::GameObject* canvas = CreateCanvas("Canvas", 0);
            button = &AddPushButton(canvas->transform(), "AcceptButton", "ACCEPT", kCenter, {0, -300}, {600, 220});
            gate = button->gameObject().AddComponent<T>();
            gate->overlay = &Box(button->transform(), "Overlay", Palette::kShadow, {}, {600, 220}).gameObject();
            for (int i = 0; i < toggles; ++i) {
                // Three toggles land at x = -400, 0 and 400. At 200 wide they leave gaps of 200,
                // so a tap on one cannot touch its neighbour.
                eng::Image& box = Box(canvas->transform(), "Toggle" + std::to_string(i), Palette::kWhite,
                                      {-400.0f + 400.0f * i, 300}, {200, 200});
                box.raycastTarget = true;
                auto* toggle = box.gameObject().AddComponent<eng::Toggle>();
                // Toggles start off, set without notice and before the listener is added, so the
                // gate hears of real switches alone.
                toggle->SetIsOnWithoutNotify(false);
                // The gate pointer is captured by value because the listener outlives this call,
                // and with it the local variable.
                subs.push_back(toggle->onValueChanged.Add([gate](bool on) { gate->OnSwitch(on); }));
                // The parameter hides the member of the same name, hence the explicit this.
                this->toggles.push_back(toggle);
            }
            return canvas;
        });
        engine.RunFrame();
        return *gate;
    }
    bool Usable() const { return button->interactable(); }
    bool Covered(const eng::Component& gate) const {
        // The overlay is reached through whichever of the two gate classes matches. A gate of
        // another class would leave both pointers null, so a new gate type needs its own cast
        // here.
        auto* check = dynamic_cast<const ToggleCheck*>(&gate);
        auto* checks = dynamic_cast<const TogglesCheck*>(&gate);
        return (check ? check->overlay : checks->overlay)->activeSelf();
    }

    LocalServices* services = nullptr;
    PushButton* button = nullptr;
    std::vector<eng::Toggle*> toggles;
    std::vector<eng::Subscription> subs;
};

TEST_F(ToggleChecksTest, OneToggleOpensAndClosesTheButton) {
    ToggleCheck& gate = Make<ToggleCheck>(1);
    EXPECT_FALSE(Usable());
    EXPECT_TRUE(Covered(gate));
    Tap(*toggles[0]);
    EXPECT_TRUE(Usable());
    EXPECT_FALSE(Covered(gate));
    Tap(*toggles[0]);
    EXPECT_FALSE(Usable());
    EXPECT_TRUE(Covered(gate));
}

TEST_F(ToggleChecksTest, ThreeTogglesMustAllBeOn) {
    TogglesCheck& gate = Make<TogglesCheck>(3);
    int clicks = 0;
    eng::Subscription clicked = button->onClick.Add([&] { ++clicks; });
    // Each row: the toggle tapped, then whether the button works.
    const std::array<std::pair<int, bool>, 6> steps{{{0, false}, {1, false}, {2, true}, {1, false}, {1, true},
                                                     {0, false}}};
    // Toggles on after each tap: 1, 2, 3, 2, 3, 2. The button works exactly at 3, and the overlay
    // is its opposite. Toggle 0 is left off, which is why the tap on the button below gives no
    // click until it is switched back on.
    for (auto [toggle, usable] : steps) {
        Tap(*toggles[static_cast<size_t>(toggle)]);
        EXPECT_EQ(Usable(), usable) << "after toggle " << toggle << ", " << gate.nbToggleOn() << " on";
        EXPECT_EQ(Covered(gate), !usable);
    }
    Tap(*button);
    EXPECT_EQ(clicks, 0);
    Tap(*toggles[0]);
    Tap(*button);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ToggleChecksTest, TheBlockerHidesWhenAVideoClosesHoweverOftenItWasShown) {
    eng::GameObject* blocker = nullptr;
    eng::GameObject* canvas = nullptr;
    engine.Instantiate([&](eng::Transform*) {
        canvas = CreateCanvas("Canvas", 0);
        blocker = &FillBox(canvas->transform(), "Blocker", Palette::kVeil).gameObject();
        blocker->AddComponent<BlockingBtn>();
        return canvas;
    });
    ASSERT_TRUE(RunUntil([&] { return services->rewardedVideoReady(); }, 5));
    int videos = 0;
    for (int showing = 0; showing < 3; ++showing) {
        // Turning the blocker off and on replays its being shown, so each round checks that it
        // still reacts after having been hidden by the round before.
        blocker->SetActive(false);
        blocker->SetActive(true);
        services->ShowRewardedVideo("RV_Test", [&](bool) { ++videos; });
        engine.RunFrame();
        EXPECT_TRUE(blocker->activeSelf());
        // No frame runs between the close and the check: the blocker has to hide during the call
        // itself.
        services->CloseRewardedVideo();
        EXPECT_FALSE(blocker->activeSelf());
        // Showing needs a loaded video. The wait in the last round also provides the one shown
        // after the canvas is destroyed.
        ASSERT_TRUE(RunUntil([&] { return services->rewardedVideoReady(); }, 5));
    }
    EXPECT_EQ(videos, 3);
    // Gone, it hears no more videos.
    engine.Destroy(canvas);
    // From here blocker and canvas point to destroyed objects and must not be used. The last video
    // has no expectation after it: the test passes if closing it does not reach the dead blocker.
    engine.RunFrame();
    services->ShowRewardedVideo("RV_Test", {});
    services->CloseRewardedVideo();
}

}  // namespace
}  // namespace Zolvar::UI
