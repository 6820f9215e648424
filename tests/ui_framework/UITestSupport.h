#pragma once
// Headless UI tests: a fresh data folder, an engine with input, and taps and drags on widgets by
// their place on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "DataFolderTest.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/RectTransform.h"

namespace Zolvar::Test {

class UITest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        engine.AddSystem<eng::InputSystem>();
    }
    void TearDown() override {
        m_engine.reset();  // objects save on their way out, while the folder is still there
        DataFolderTest::TearDown();
    }

    static eng::Vector2 CentreOf(const eng::Component& widget) {
        return eng::AsRect(widget.transform())->WorldRect().center();
    }
    // A finger down on the widget, held for `frames` frames, and lifted where it was or at `liftAt`.
    void Tap(const eng::Component& widget) { Press(CentreOf(widget), 1, CentreOf(widget)); }
    void Press(eng::Vector2 at, int frames, eng::Vector2 liftAt) {
        eng::Input::InjectTouchDown(0, at);
        engine.RunFrame();
        if (liftAt != at) eng::Input::InjectTouchMove(0, liftAt);
        engine.RunFrames(static_cast<uint64_t>(frames));
        eng::Input::InjectTouchUp(0, liftAt);
        engine.RunFrame();
    }
    // Runs frames until done() answers true, at most `seconds` of game time; false if it never did.
    template <class F>
    bool RunUntil(F done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            engine.RunFrame();
        }
        return done();
    }

    std::optional<eng::Engine> m_engine{std::in_place};
    eng::Engine& engine = *m_engine;
};

}  // namespace Zolvar::Test
