#pragma once
// A running engine on its fixed 60 Hz clock, and a few plain values for tweens to drive.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

namespace test {

class TweenTest : public ::testing::Test {
protected:
    TweenTest() { eng::Log::SetEcho(false); }

    // Runs whole frames covering `seconds` of game time.
    void RunSeconds(double seconds) { engine.RunFrames(static_cast<uint64_t>(std::llround(seconds * 60.0))); }

    // A tween of `x` from its value when the tween starts.
    eng::TweenPtr TweenX(float end, float duration) {
        return eng::Tweens::To([this] { return x; }, [this](float v) { x = v; }, end, duration);
    }
    // A callback that writes `label` into the journal.
    eng::TweenCallback Note(std::string label) {
        return [this, label] { journal.push_back(label); };
    }
    size_t activeTweens() { return eng::TweenSystem::Of(engine).activeCount(); }

    eng::Engine engine{eng::Engine::Clock::Fixed};
    float x = 0.0f;
    float y = 0.0f;
    std::vector<std::string> journal;
};

}  // namespace test
