#pragma once
// Headless UI tests: a fresh data folder, an engine with input, a capture of the log, and taps and
// drags on widgets by their place on the screen.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/RectTransform.h"

namespace Zolvar::Test {

class UITest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetEcho(false);
        char pattern[] = "/tmp/ringer_uifw_XXXXXX";
        m_dir = mkdtemp(pattern);
        std::string error;
        ASSERT_TRUE(eng::DataFolder::Open(m_dir, "Zolvar", "Ringer", error)) << error;
        eng::PlayerPrefs::Open(eng::DataFolder::PathOf("prefs.json"));
        m_sink = eng::Log::AddSink([this](eng::LogLevel, std::string_view line) { log.emplace_back(line); });
        engine.AddSystem<eng::InputSystem>();
    }
    void TearDown() override {
        m_engine.reset();  // objects save on their way out, while the folder is still there
        eng::Log::RemoveSink(m_sink);
        std::filesystem::remove_all(m_dir);
    }

    size_t LogCount(const std::string& line) const { return static_cast<size_t>(std::count(log.begin(), log.end(), line)); }
    bool Logged(const std::string& part) const {
        return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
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

    std::string m_dir;
    std::optional<eng::Engine> m_engine{std::in_place};
    eng::Engine& engine = *m_engine;
    std::vector<std::string> log;
    int m_sink = 0;
};

}  // namespace Zolvar::Test
