#pragma once
// Frame clock read by game code. Seconds everywhere; "unscaled" ignores timeScale.
#include <cstdint>

namespace eng {

struct TimeState {
    double time = 0;              // scaled seconds since start, at the start of this frame
    double unscaledTime = 0;      // real seconds since start, at the start of this frame
    float deltaTime = 0;          // scaled seconds of this frame (the fixed step inside FixedUpdate)
    float unscaledDeltaTime = 0;  // real seconds of this frame
    float timeScale = 1;
    float fixedDeltaTime = 1.0f / 60.0f;
    float maximumDeltaTime = 1.0f / 3.0f;  // a frame longer than this is clamped, so a hitch never explodes physics
    double fixedTime = 0;         // scaled seconds at the start of the current or last physics step
    uint64_t frameCount = 0;
    bool inFixedStep = false;
};

// Static facade over the running engine's clock.
class Time {
public:
    static float time();
    static float unscaledTime();
    static double timeAsDouble();
    static double unscaledTimeAsDouble();
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void setFixedDeltaTime(float seconds);
    static float fixedTime();
    static float timeScale();
    static void setTimeScale(float scale);
    static uint64_t frameCount();
    static float realtimeSinceStartup();
};

}  // namespace eng
