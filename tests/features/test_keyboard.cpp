// The game played with the keyboard alone, and with a game controller alone, through the real
// screens: Tab, the arrows or the d-pad, and Return or A on the buttons; Space, the trigger or the
// right stick for the throw; Escape or B for back.
#include <gtest/gtest.h>

#include "FeaturesTestSupport.h"
#include "PadEvents.h"
#include "engine/ui/UISystem.h"
#include "features/VIPWeeklyGiftPopup.h"
#include "screens/WinPopup.h"

namespace Zolvar::Scene::MainScene::UI {
namespace {

class KeyboardTest : public Test::FeaturesTest {
protected:
    // A key pressed for one frame and let go.
    void Key(eng::Key key) {
        eng::Input::InjectKeyDown(key);
        engine.RunFrame();
        eng::Input::InjectKeyUp(key);
        engine.RunFrame();
    }
    // Plays the match in progress to its end, throwing with `bag` (given the bag's number) on each turn
    // of the player's; how many bags that threw.
    int PlayMatch(const std::function<void(int)>& bag) {
        int throws = 0;
        for (int guard = 0; !ui()->activePopup() && guard < 60 * 120; ++guard) {
            if (GameManager::Instance()->canInput) {
                RunSeconds(0.3f);
                bag(throws++);
            }
            engine.RunFrame();
        }
        return throws;
    }
    static eng::GameObject* Focused() { return eng::UISystem::Current()->keyFocus().focused(); }
    // Tabs round the screen to the button once it can be pressed and presses it with Return.
    void PressWithKeys(const Zolvar::UI::PushButton& b) {
        ASSERT_TRUE(RunUntil([&] { return Pressable(b) && Idle(); }, 10)) << b.name();
        RunSeconds(0.5f);  // what slides in comes to rest
        for (int i = 0; i < 40 && Focused() != &b.gameObject(); ++i) Key(eng::Key::Tab);
        ASSERT_EQ(Focused(), &b.gameObject()) << b.name() << " is never focused";
        eng::Input::InjectKeyDown(eng::Key::Return);
        engine.RunFrames(3);
        EXPECT_TRUE(b.isPressed()) << "Return held shows the press as a finger's does";
        eng::Input::InjectKeyUp(eng::Key::Return);
        engine.RunFrames(2);
    }
};

class ControllerTest : public KeyboardTest {
protected:
    void Button(SDL_GameControllerButton b) {
        eng::Input::HandleSdlEvent(Zolvar::Test::PadButton(true, b));
        engine.RunFrame();
        eng::Input::HandleSdlEvent(Zolvar::Test::PadButton(false, b));
        engine.RunFrame();
    }
    // Steers the focus with the d-pad towards the button once it can be pressed, and presses A.
    void PressWithPad(const Zolvar::UI::PushButton& b) {
        ASSERT_TRUE(RunUntil([&] { return Pressable(b) && Idle(); }, 10)) << b.name();
        RunSeconds(0.5f);
        if (!Focused()) Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN);  // the first press shows the focus
        for (int i = 0; i < 20 && Focused() && Focused() != &b.gameObject(); ++i) {
            const eng::Vector2 to = CentreOf(b) - CentreOf(Focused()->transform());
            Button(std::fabs(to.x) > std::fabs(to.y) ? (to.x > 0 ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT : SDL_CONTROLLER_BUTTON_DPAD_LEFT)
                                                     : (to.y > 0 ? SDL_CONTROLLER_BUTTON_DPAD_UP : SDL_CONTROLLER_BUTTON_DPAD_DOWN));
        }
        ASSERT_EQ(Focused(), &b.gameObject()) << b.name() << " is never reached";
        Button(SDL_CONTROLLER_BUTTON_A);
        engine.RunFrames(2);  // the tap it stands for lifts in the next frame
    }
    void Axis(SDL_GameControllerAxis axis, float value) { eng::Input::HandleSdlEvent(Zolvar::Test::PadAxis(axis, value)); }
};

TEST_F(ControllerTest, AMatchFromTheMenuToTheCoinsWithAControllerAlone) {
    Open();
    auto* gift = popup<VIPWeeklyGiftPopup>();
    ASSERT_NE(gift, nullptr);
    PressWithPad(*gift->m_claimVIPBtn);
    ASSERT_TRUE(RunUntil([this, gift] { return ui()->activePopup() != gift && Idle(); }, 3));
    RunSeconds(0.5f);
    Button(SDL_CONTROLLER_BUTTON_A);  // the day's VIP coins, where the focus went
    ASSERT_TRUE(RunUntil([this] { return ui()->activePopup() == nullptr && Idle(); }, 5));

    PressWithPad(*main()->m_statsBtn);
    ASSERT_TRUE(RunUntil([this] { return ui()->currentPanel() == stats(); }, 2));
    Button(SDL_CONTROLLER_BUTTON_B);
    ASSERT_TRUE(RunUntil([this] { return ui()->currentPanel() == main() && Idle(); }, 3));

    ASSERT_TRUE(RunUntil([this] { return main()->m_enemyFound; }, 6));
    PressWithPad(*main()->m_startBtn);
    ASSERT_EQ(ui()->currentPanel(), game());
    // Every other bag by the trigger held, the rest by the right stick pulled down and flicked up.
    const int throws = PlayMatch([this](int bag) {
        if (bag % 2 == 0) {
            Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1);
            engine.RunFrames(40);
            Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
        } else {
            Axis(SDL_CONTROLLER_AXIS_RIGHTY, 1);
            engine.RunFrames(12);
            Axis(SDL_CONTROLLER_AXIS_RIGHTY, -0.55f);
            engine.RunFrame();
            Axis(SDL_CONTROLLER_AXIS_RIGHTY, 0);
        }
    });
    EXPECT_EQ(throws, ApplicationManager::config().game.throwCount()) << "a throw was refused";
    auto* win = popup<WinPopup>();
    ASSERT_NE(win, nullptr) << "the first match is the player's";
    const uint64_t before = ApplicationManager::datas().softCurrency();
    PressWithPad(*win->m_VIPCollectBtn);
    EXPECT_EQ(ApplicationManager::datas().softCurrency(), before + 150u);
    ASSERT_TRUE(RunUntil([this] { return ui()->currentPanel() == main() && Idle(); }, 5));
}

TEST_F(KeyboardTest, AMatchFromTheMenuToTheCoinsWithKeysAlone) {
    Open();
    // The week's gift greets him: claimed with the keys, as with a finger.
    auto* gift = popup<VIPWeeklyGiftPopup>();
    ASSERT_NE(gift, nullptr);
    PressWithKeys(*gift->m_claimVIPBtn);
    // The focus follows to the next popup's first button: Return takes the day's VIP coins.
    ASSERT_TRUE(RunUntil([this, gift] { return ui()->activePopup() != gift && Idle(); }, 3));
    auto* coins = ui()->activePopup();
    ASSERT_NE(coins, nullptr);
    RunSeconds(0.5f);
    ASSERT_NE(Focused(), nullptr);
    EXPECT_TRUE(Focused()->transform().IsChildOf(coins->transform()));
    Key(eng::Key::Return);
    ASSERT_TRUE(RunUntil([this] { return ui()->activePopup() == nullptr && Idle(); }, 5));
    // The arrows go the way they point along the menu's bottom row.
    ASSERT_TRUE(RunUntil([this] { return Pressable(*main()->m_shopBtn) && Idle(); }, 10));
    for (int i = 0; i < 40 && Focused() != &main()->m_shopBtn->gameObject(); ++i) Key(eng::Key::Tab);
    Key(eng::Key::RightArrow);
    EXPECT_EQ(Focused(), &main()->m_tournamentBtn->gameObject());
    Key(eng::Key::RightArrow);
    EXPECT_EQ(Focused(), &main()->m_statsBtn->gameObject());
    Key(eng::Key::LeftArrow);
    EXPECT_EQ(Focused(), &main()->m_tournamentBtn->gameObject());
    // Shift+Tab steps back to where Tab came from.
    eng::GameObject* here = Focused();
    Key(eng::Key::Tab);
    EXPECT_NE(Focused(), here);
    eng::Input::InjectKeyDown(eng::Key::LeftShift);
    Key(eng::Key::Tab);
    eng::Input::InjectKeyUp(eng::Key::LeftShift);
    EXPECT_EQ(Focused(), here);

    // The stats and the settings open on Return and close on Escape.
    PressWithKeys(*main()->m_statsBtn);
    ASSERT_TRUE(RunUntil([this] { return ui()->currentPanel() == stats(); }, 2));
    Key(eng::Key::Escape);
    ASSERT_TRUE(RunUntil([this] { return ui()->currentPanel() == main() && Idle(); }, 3));
    PressWithKeys(*main()->m_settingsBtn);
    ASSERT_TRUE(RunUntil([this] { return ui()->activePopup() != nullptr; }, 2));
    Key(eng::Key::Escape);
    ASSERT_TRUE(RunUntil([this] { return ui()->activePopup() == nullptr && Idle(); }, 3));

    ASSERT_TRUE(RunUntil([this] { return main()->m_enemyFound; }, 6));
    PressWithKeys(*main()->m_startBtn);
    ASSERT_EQ(ui()->currentPanel(), game());
    const int throws = PlayMatch([this](int) {
        eng::Input::InjectKeyDown(eng::Key::Space);
        engine.RunFrames(40);
        eng::Input::InjectKeyUp(eng::Key::Space);
    });
    EXPECT_EQ(throws, ApplicationManager::config().game.throwCount());
    auto* win = popup<WinPopup>();
    ASSERT_NE(win, nullptr) << "the first match is the player's";
    const uint64_t before = ApplicationManager::datas().softCurrency();
    PressWithKeys(*win->m_VIPCollectBtn);
    EXPECT_EQ(ApplicationManager::datas().softCurrency(), before + 150u);  // three times the win's 50 coins
    ASSERT_TRUE(RunUntil([this] { return ui()->currentPanel() == main() && Idle(); }, 5));
    // A touch hides the focus; the next key shows it again.
    Tap(*main()->m_shopBtn);
    Key(eng::Key::Escape);
    EXPECT_EQ(Focused(), nullptr);
}

}  // namespace
}  // namespace Zolvar::Scene::MainScene::UI
