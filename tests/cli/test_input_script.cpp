/*
 * Checks that text scripts driving the game's input are refused with a message naming the place,
 * and play out frame by frame when good. ParseInputScript gives back commands, or nothing and a
 * message in error; the commands move into an InputScriptSystem that sits beside an InputSystem in
 * an Engine. Each RunFrame advances the script and the tests read eng::Input after it, so a step's
 * event shows one frame later.
 */
#include <gtest/gtest.h>

#include "cli/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"

using namespace Zolvar;

namespace {

TEST(InputScript, BadLinesNameTheFileLineAndWhatWasExpected) {
    const std::pair<const char*, const char*> cases[] = {
        {"wait 0", "s.txt:1: wait: expected a number of frames from 1"},
        {"tap 0.5", "s.txt:1: tap: expected X Y"},
        {"tap 1.5 0.5", "s.txt:1: tap: expected X Y"},
        {"# fine\nswipe 0.5 0.1 0.5 0.9", "s.txt:2: swipe: expected X1 Y1 X2 Y2 FRAMES"},
        {"key Hyper", "s.txt:1: key: expected a key name"},
        {"hold Space", "s.txt:1: hold: expected NAME FRAMES, FRAMES from 1 to 3600"},
        {"hold Space 0", "s.txt:1: hold: expected NAME FRAMES"},
        {"fly 1 2", "s.txt:1: unknown command \"fly\""},
        {"wait 3 4", "s.txt:1: unexpected \"4\" after wait"},
        // Two billion steps would be built in memory before the first frame.
        {"swipe 0.5 0.1 0.5 0.9 2000000000", "s.txt:1: swipe: expected X1 Y1 X2 Y2 FRAMES, FRAMES from 1 to 3600"},
        {"swipe 0.5 0.1 0.5 0.9 3601", "s.txt:1: swipe: expected X1 Y1 X2 Y2 FRAMES, FRAMES from 1 to 3600"},
        // A binary file's bytes reach the terminal only as text.
        {"\x1b[2J\x7f\xff", "s.txt:1: unknown command \"\\x1B[2J\\x7F\\xFF\""},
    };
    for (auto [text, message] : cases) {
        std::string error;
        EXPECT_FALSE(ParseInputScript(text, "s.txt", error)) << text;
        // Only the start of the message has to match: the case "hold Space 0" stops at FRAMES, and
        // the range after it is pinned by "hold Space".
        EXPECT_EQ(error.rfind(message, 0), 0u) << text << " gave: " << error;
    }
}

TEST(InputScript, ASwipePlaysAsOneTouchThroughItsPhases) {
    std::string error;
    auto commands = ParseInputScript("wait 2\nswipe 0.5 0.1 0.5 0.5 4  # up the screen\nkey Escape\nquit\n",
                                     "s.txt", error);
    ASSERT_TRUE(commands) << error;
    eng::Engine engine;
    engine.AddSystem<eng::InputSystem>();
    auto& script = engine.AddSystem<InputScriptSystem>(std::move(*commands));
    eng::Screen::SetSize(540, 1170);

    std::vector<eng::TouchPhase> phases;
    std::vector<float> ys;
    bool escape = false;
    // The cap of 100 frames makes a script that never quits fail the check on quitRequested below
    // instead of hanging the test.
    while (!engine.quitRequested() && engine.time().frameCount < 100) {
        engine.RunFrame();
        if (eng::Input::touchCount() == 1) {
            phases.push_back(eng::Input::GetTouch(0).phase);
            ys.push_back(eng::Input::GetTouch(0).position.y);
        }
        escape |= eng::Input::GetKeyDown(eng::Key::Escape);
    }
    using P = eng::TouchPhase;
    // A swipe of 4 frames is seen in six: Began at its start, four Moved, then Ended.
    EXPECT_EQ(phases, (std::vector<P>{P::Began, P::Moved, P::Moved, P::Moved, P::Moved, P::Ended}));
    // Scripts give fractions and touches are in pixels: 0.1 of the height 1170 is 117, and 0.5 of
    // it is 585.
    EXPECT_FLOAT_EQ(ys.front(), 117.0f);
    EXPECT_FLOAT_EQ(ys.back(), 585.0f);
    EXPECT_TRUE(escape);
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(engine.quitRequested());
}

TEST(InputScript, AHeldKeyStaysDownItsFramesWhileTheScriptGoesOn) {
    std::string error;
    auto commands = ParseInputScript("hold Space 4\nkey Right\nwait 6\nquit\n", "s.txt", error);
    ASSERT_TRUE(commands) << error;
    eng::Engine engine;
    engine.AddSystem<eng::InputSystem>();
    engine.AddSystem<InputScriptSystem>(std::move(*commands));
    std::string space, right;
    while (!engine.quitRequested() && engine.time().frameCount < 100) {
        engine.RunFrame();
        // One character a frame, so an index in the string is a frame of the run.
        space += eng::Input::GetKey(eng::Key::Space) ? 'x' : '.';
        right += eng::Input::GetKey(eng::Key::RightArrow) ? 'x' : '.';
    }
    // A step queues its events for the next frame's input.
    EXPECT_EQ(space.substr(0, 7), ".xxxx..");
    // If hold made the script wait, the arrow could not show until Space's four frames, 1 to 4,
    // were over; it shows at 2.
    EXPECT_EQ(right.substr(0, 7), "..x....") << "the arrow goes down and up while Space is held";
}

}  // namespace
