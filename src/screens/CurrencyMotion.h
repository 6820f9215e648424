#pragma once
// The small motions of the currency bar: a rectangle that glides between preset positions, a scale
// pulse along a curve, and a horizontal shake.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/AnimationCurve.h"

namespace Zolvar::Scene::MainScene::UI {

// Moves its rectangle to one of its anchored positions, closing in by `damping` of the way per
// second-scaled step until within `minDistance` canvas units.
class PositionSwitcher : public eng::Component {
public:
    ENG_COMPONENT(PositionSwitcher)

    std::vector<eng::Vector2> positions;
    float damping = 12;
    float minDistance = 1;

    void SetPos(int index, bool instant);
    int currentIndex() const { return m_index; }
    bool moving() const { return m_moving; }

protected:
    void Update() override;

private:
    int m_index = -1;
    bool m_moving = false;
};

// A looping scale along an authored curve (time in seconds, value times the rest scale).
class ScalePulse : public eng::Component {
public:
    ENG_COMPONENT(ScalePulse)

    eng::AnimationCurve curve = eng::AnimationCurve({{0, 1, 0, 0}, {0.15f, 1.18f, 0, 0}, {0.35f, 1, 0, 0}});

    // Starts the loop, or starts it again from its beginning.
    void StartLoop();
    // The running loop ends at the end of its current pass.
    void StopLoop() { m_stopping = true; }
    bool looping() const { return m_running; }

protected:
    void Update() override;

private:
    float m_time = 0;
    bool m_running = false;
    bool m_stopping = false;
};

// Shakes its rectangle sideways: x offset = shakeXCurve(time x speed) x force, for one pass of the curve.
class ShakeRectTfm : public eng::Component {
public:
    ENG_COMPONENT(ShakeRectTfm)

    eng::AnimationCurve shakeXCurve = eng::AnimationCurve(
        {{0, 0, 0, 0}, {0.1f, 1, 0, 0}, {0.2f, -1, 0, 0}, {0.3f, 0.6f, 0, 0}, {0.4f, -0.3f, 0, 0}, {0.5f, 0, 0, 0}});
    float force = 20;   // canvas units
    float speed = 1;    // curve seconds per second

    // Starts a shake, or starts the running one again from its beginning; nothing while inactive.
    void Shake();
    bool shaking() const { return m_shaking; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    float m_time = 0;
    float m_restX = 0;
    bool m_shaking = false;
};

}  // namespace Zolvar::Scene::MainScene::UI
