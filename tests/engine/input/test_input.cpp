/*
 * Feeds made-up SDL events and injected input to Input, runs engine frames and compares what each
 * frame reports. Events are queued first and take effect in the next RunFrame, through the
 * InputSystem the fixture adds. Expected positions are in pixels with y up from the bottom of a
 * 540 by 1170 screen, while SDL counts y down from the top. Touches, keys, typed text,
 * acceleration and game controllers are covered.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PadEvents.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"

using eng::Input;
using eng::Key;
using eng::Screen;
using eng::Touch;
using eng::TouchPhase;
using eng::Vector2;

namespace {

SDL_Event MouseButton(bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// An ordinary mouse has which 0 here; SDL marks the motion it makes up from a finger with
// SDL_TOUCH_MOUSEID instead.
SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window, y down. On this screen (0.5, 0.25) is x
// 270 and y 1170 * 0.75 = 877.5.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event KeyEvent(bool down, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// The names are indexed by the value of TouchPhase, so they must keep its order. Numbers lose
// their fraction towards zero: 877.5 is shown as 877 and a move of -292.5 as -292.
std::string Describe(const Touch& t) {
    static const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    auto num = [](float v) { return std::to_string(static_cast<int>(v)); };
    return std::to_string(t.fingerId) + " " + names[static_cast<int>(t.phase)] + " (" + num(t.position.x) + "," +
           num(t.position.y) + ") d(" + num(t.deltaPosition.x) + "," + num(t.deltaPosition.y) + ")";
}

class InputTest : public ::testing::Test {
protected:
    // Screen's size and pixel ratio are static, so they are set anew for each test; one test below
    // leaves the ratio at 2.
    InputTest() {
        engine.AddSystem<eng::InputSystem>();
        Screen::SetSize(540, 1170);
        Screen::SetPixelRatio(1);
    }

    // Runs one frame per step (each step queues its events first) and lists the touches of each frame.
    std::vector<std::string> Frames(const std::vector<std::function<void()>>& steps) {
        std::vector<std::string> out;
        for (auto& step : steps) {
            step();
            engine.RunFrame();
            std::string line;
            for (int i = 0; i < Input::touchCount(); ++i) line += (i ? "; " : "") + Describe(Input::GetTouch(i));
            // A frame without touches is listed as "-", so that it still holds its place and the
            // frame in which a touch disappears can be checked.
            out.push_back(line.empty() ? "-" : line);
        }
        return out;
    }

    eng::Engine engine;
};

// The mouse goes down at y 1000 from the top, which is 1170 - 1000 = 170, and moves to 900, which
// is 270; hence the delta (50,100). The ended touch is still listed for one frame and gone in the
// next.
const std::vector<std::string> kDrag = {
    "0 Began (100,170) d(0,0)",  "0 Moved (150,270) d(50,100)", "0 Stationary (150,270) d(0,0)",
    "0 Ended (150,270) d(0,0)", "-",
};

TEST_F(InputTest, MouseDragIsOneTouchWithPhasesAndYUp) {
    auto sdl = [](SDL_Event e) { return [e] { Input::HandleSdlEvent(e); }; };
    // The empty steps are frames without events: the first turns Moved into Stationary, the last
    // shows that the touch is gone.
    EXPECT_EQ(Frames({sdl(MouseButton(true, 100, 1000)), sdl(MouseMotion(150, 900)), [] {},
                      sdl(MouseButton(false, 150, 900)), [] {}}),
              kDrag);
    EXPECT_EQ(Input::mousePosition(), Vector2(150, 270));
}

TEST_F(InputTest, InjectedTouchesAreIndistinguishableFromTheMouse) {
    // Injected positions are already pixels with y up, so they are written as 170 and 270 where
    // the mouse events had 1000 and 900.
    EXPECT_EQ(Frames({[] { Input::InjectTouchDown(0, {100, 170}); }, [] { Input::InjectTouchMove(0, {150, 270}); },
                      [] {}, [] { Input::InjectTouchUp(0, {150, 270}); }, [] {}}),
              kDrag);
}

TEST_F(InputTest, PressAndReleaseInOneFrameStillShowBothPhases) {
    EXPECT_EQ(Frames({[] {
                          // A frame shows one phase per touch, so three events queued together are
                          // spread over three frames: press, release, second press. Otherwise code
                          // that looks once a frame would miss a quick tap.
                          Input::InjectTouchDown(0, {10, 20});
                          Input::InjectTouchUp(0, {10, 20});
                          Input::InjectTouchDown(0, {30, 40});
                      },
                      [] {}, [] {}, [] {}}),
              (std::vector<std::string>{"0 Began (10,20) d(0,0)", "0 Ended (10,20) d(0,0)", "0 Began (30,40) d(0,0)",
                                        "0 Stationary (30,40) d(0,0)"}));
}

TEST_F(InputTest, HighDensityWindowPointsBecomePixels) {
    // Window points are multiplied by the ratio before y is turned over: (50, 100) becomes (100,
    // 200) from the top, which is 970 from the bottom.
    Screen::SetPixelRatio(2);
    Input::HandleSdlEvent(MouseButton(true, 50, 100));
    engine.RunFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 1170 - 200));
}

TEST_F(InputTest, FingersGetSmallIdsAndTheTouchScreensMouseEchoIsIgnored) {
    auto sdl = [](SDL_Event e) { return [e] { Input::HandleSdlEvent(e); }; };
    auto both = [](SDL_Event a, SDL_Event b) {
        return [a, b] {
            Input::HandleSdlEvent(a);
            Input::HandleSdlEvent(b);
        };
    };
    // SDL's ids 77 and 12 become 0 and 1. Finger 77 keeps 0 through the frame that shows it Ended,
    // and finger 99 takes the freed 0 one frame later. It is listed after touch 1, which has been
    // down longer, so a touch's place in the list is not its id.
    EXPECT_EQ(Frames({both(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f), MouseMotion(5, 5, SDL_TOUCH_MOUSEID)),
                      sdl(Finger(SDL_FINGERDOWN, 12, 0.0f, 1.0f)), sdl(Finger(SDL_FINGERUP, 77, 0.5f, 0.5f)),
                      sdl(Finger(SDL_FINGERDOWN, 99, 1.0f, 0.0f))}),
              (std::vector<std::string>{
                  "0 Began (270,877) d(0,0)",
                  "0 Stationary (270,877) d(0,0); 1 Began (0,0) d(0,0)",
                  "0 Ended (270,585) d(0,-292); 1 Stationary (0,0) d(0,0)",
                  "1 Stationary (0,0) d(0,0); 0 Began (540,1170) d(0,0)",
              }));
    EXPECT_EQ(Input::mousePosition(), Vector2(540, 1170)) << "the mouse echo of a finger is not a pointer";
}

// Held is true from the press until the release, while down and up are each true for a single
// frame.
TEST_F(InputTest, KeysAreHeldPressedAndReleasedPerFrame) {
    struct Frame {
        bool held, down, up;
    };
    std::vector<Frame> seen;
    auto run = [&](std::function<void()> queue) {
        queue();
        engine.RunFrame();
        seen.push_back({Input::GetKey(Key::Space), Input::GetKeyDown(Key::Space), Input::GetKeyUp(Key::Space)});
    };
    run([] { Input::HandleSdlEvent(KeyEvent(true, SDLK_SPACE)); });
    run([] { Input::HandleSdlEvent(KeyEvent(true, SDLK_SPACE, true)); });  // auto-repeat is not a press
    run([] { Input::HandleSdlEvent(KeyEvent(false, SDLK_SPACE)); });
    // A press and release queued together take two frames, as with touches: this one reports the
    // press with the key held, the next empty one the release.
    run([] {
        Input::InjectKeyDown(Key::Space);
        Input::InjectKeyUp(Key::Space);
    });
    run([] {});
    run([] {});
    // The local Frame has no comparison of its own, so its fields are copied into arrays, which
    // EXPECT_EQ can compare.
    std::vector<std::array<bool, 3>> got;
    for (auto& f : seen) got.push_back({f.held, f.down, f.up});
    EXPECT_EQ(got, (std::vector<std::array<bool, 3>>{{true, true, false},
                                                     {true, false, false},
                                                     {false, false, true},
                                                     {true, true, false},
                                                     {false, false, true},
                                                     {false, false, false}}));

    // Different keys do not wait for each other: all three presses show in the same frame.
    Input::HandleSdlEvent(KeyEvent(true, SDLK_ESCAPE));
    Input::HandleSdlEvent(KeyEvent(true, SDLK_q));
    Input::HandleSdlEvent(KeyEvent(true, SDLK_F12));
    engine.RunFrame();
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape) && Input::GetKeyDown(Key::Q) && Input::GetKeyDown(Key::F12));
}

TEST_F(InputTest, TextTypedThisFrameOnly) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, "\xC3\xA9", sizeof e.text.text);
    Input::HandleSdlEvent(e);
    Input::InjectText("a");
    engine.RunFrame();
    // Typed and injected text are joined in the order they came. The literal is in two pieces
    // because the letter a would otherwise be read as another hex digit of the escape.
    EXPECT_EQ(Input::inputString(), "\xC3\xA9" "a");
    engine.RunFrame();
    EXPECT_EQ(Input::inputString(), "");
}

TEST_F(InputTest, AccelerationRestsUprightShakesWithKAndFollowsTheSensor) {
    engine.RunFrame();
    EXPECT_EQ(Input::acceleration(), eng::Vector3(0, -1, 0));

    Input::InjectKeyDown(Key::K);
    // The strongest of ten frames is taken, so that the test does not depend on the moment at
    // which the shake peaks.
    float strongest = 0;
    for (int i = 0; i < 10; ++i) {
        engine.RunFrame();
        strongest = std::max(strongest, Input::acceleration().magnitude());
    }
    EXPECT_GT(strongest, 1.5f);
    Input::InjectKeyUp(Key::K);
    engine.RunFrame();
    EXPECT_EQ(Input::acceleration(), eng::Vector3(0, -1, 0));

    // Once a reading is injected, it replaces the upright rest value of (0, -1, 0).
    Input::InjectAcceleration({0, 0, -1});
    engine.RunFrame();
    EXPECT_EQ(Input::acceleration(), eng::Vector3(0, 0, -1));
}

}  // namespace

namespace {

TEST_F(InputTest, AGameControllerPlaysAsTheKeysAndKeepsItsRightStick) {
    using Zolvar::Test::PadAxis;
    using Zolvar::Test::PadButton;
    auto frame = [&](SDL_Event e) {
        Input::HandleSdlEvent(e);
        engine.RunFrame();
    };
    frame(PadButton(true, SDL_CONTROLLER_BUTTON_A));
    EXPECT_TRUE(Input::GetKeyDown(Key::Return));
    frame(PadButton(false, SDL_CONTROLLER_BUTTON_A));
    EXPECT_TRUE(Input::GetKeyUp(Key::Return));
    frame(PadButton(true, SDL_CONTROLLER_BUTTON_B));
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape)) << "B is the phone's back";
    frame(PadButton(true, SDL_CONTROLLER_BUTTON_DPAD_LEFT));
    EXPECT_TRUE(Input::GetKeyDown(Key::LeftArrow));

    // The left stick presses an arrow past half its travel and lets go only under a third of it.
    struct Step {
        float x;
        bool held;
    };
    // The order matters, as 0.45 and 0.35 both lie between the two limits: the first comes before
    // any press and leaves the arrow up, the second comes after 0.6 and keeps it held. The gap
    // stops a stick resting near one limit from pressing again and again.
    for (const Step s : {Step{0.45f, false}, Step{0.6f, true}, Step{0.35f, true}, Step{0.25f, false}, Step{-0.9f, false}}) {
        frame(PadAxis(SDL_CONTROLLER_AXIS_LEFTX, s.x));
        EXPECT_EQ(Input::GetKey(Key::RightArrow), s.held) << s.x;
    }
    EXPECT_TRUE(Input::GetKey(Key::LeftArrow));
    // SDL's stick y is negative when pushed away, so -0.8 presses the up arrow.
    frame(PadAxis(SDL_CONTROLLER_AXIS_LEFTY, -0.8f));
    EXPECT_TRUE(Input::GetKeyDown(Key::UpArrow)) << "pushed away from the player is up";
    frame(PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.9f));
    EXPECT_TRUE(Input::GetKeyDown(Key::Space));

    Input::HandleSdlEvent(PadAxis(SDL_CONTROLLER_AXIS_RIGHTY, 1.0f));
    Input::HandleSdlEvent(PadAxis(SDL_CONTROLLER_AXIS_RIGHTX, 0.5f));
    engine.RunFrame();
    // SDL reports an axis as a 16-bit integer, so 0.5 may be off by about 0.00003, which the
    // tolerance allows. The y axis changes sign, from SDL's down to the game's up.
    EXPECT_NEAR(Input::rightStick().x, 0.5f, 1e-4f);
    EXPECT_NEAR(Input::rightStick().y, -1.0f, 1e-4f) << "pulled towards the player is down";
}

}  // namespace
