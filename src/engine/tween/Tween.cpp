/*
 * Runs the clock of a tween: delay, loops, completion and callbacks, while derived classes show
 * the values through Apply. Step turns frame time into elapsed time, and Complete, Restart and
 * Goto pick a time themselves; all of them end in Advance, which works out the loop and the
 * position from that absolute time. Callbacks may kill or restart the tween, so m_killed is
 * checked again after the calls that can do so.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace eng {

Tween& Tween::SetEase(Ease ease) { return SetEase(ease, kDefaultEaseOvershoot, 0.0f); }

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    m_ease = ease;
    m_overshoot = overshootOrAmplitude;
    m_period = period;
    m_curve.reset();
    return *this;
}

// Eased prefers the curve over m_ease for as long as one is set; choosing an Ease later drops it.
Tween& Tween::SetEase(const AnimationCurve& curve) {
    m_curve = std::make_shared<const AnimationCurve>(curve);
    return *this;
}

Tween& Tween::SetDelay(float seconds) { return Set(m_delay, std::max(0.0f, seconds)); }

Tween& Tween::SetLoops(int loops, LoopType type) {
    // Any negative count means endless, and 0 plays once.
    m_loops = loops < 0 ? -1 : std::max(1, loops);
    m_loopType = type;
    return *this;
}

Tween& Tween::SetRelative(bool relative) { return Set(m_relative, relative); }

Tween& Tween::From(bool /*relative*/) { return *this; }

Tween& Tween::SetUpdate(bool unscaledTime) { return Set(m_unscaled, unscaledTime); }

Tween& Tween::SetAutoKill(bool autoKill) { return Set(m_autoKill, autoKill); }

Tween& Tween::SetTarget(const Object* target) {
    m_target = target;
    // Remembers that there was a target, so that a null m_target later means it is gone and not
    // that none was set.
    m_hasTarget = target != nullptr;
    return *this;
}

Tween& Tween::OnStart(TweenCallback callback) { return Set(m_onStart, std::move(callback)); }

Tween& Tween::OnUpdate(TweenCallback callback) { return Set(m_onUpdate, std::move(callback)); }

Tween& Tween::OnComplete(TweenCallback callback) { return Set(m_onComplete, std::move(callback)); }

Tween& Tween::OnKill(TweenCallback callback) { return Set(m_onKill, std::move(callback)); }

void Tween::Play() {
    if (Controllable()) m_playing = true;
}

void Tween::Pause() {
    if (Controllable()) m_playing = false;
}

void Tween::Kill(bool complete) {
    if (!Controllable()) return;
    if (complete) Complete();
    // Completing may already have killed it through auto-kill.
    if (!m_killed) KillTree(true);
}

void Tween::Complete(bool withCallbacks) {
    if (!Controllable() || m_loops < 0 || m_complete) return;
    m_delayDone = true;
    Advance(TotalDuration(), withCallbacks ? Mode::Play : Mode::Jump);
}

void Tween::Restart(bool includeDelay) {
    if (!Controllable()) return;
    // A tween that never started has shown nothing, so there is nothing to rewind, and its start
    // values stay unread until it plays.
    if (m_started) {
        Advance(0.0, Mode::Silent);
        if (m_killed) return;
        Rewound();
    }
    m_elapsed = 0.0;
    m_complete = false;
    m_delayElapsed = 0.0f;
    m_delayDone = !includeDelay;
    m_playing = true;
}

void Tween::Goto(float time, bool andPlay) {
    if (!Controllable()) return;
    m_delayDone = true;
    // Reaching the end here completes the tween and can auto-kill it, hence the check below.
    Advance(std::clamp(static_cast<double>(time), 0.0, TotalDuration()), Mode::Jump);
    if (!m_killed) m_playing = andPlay;
}

void Tween::KillTree(bool runCallbacks) {
    if (m_killed) return;
    // Set before OnKill runs, so a Kill from inside that callback does nothing.
    m_killed = true;
    m_playing = false;
    Fire(m_onKill, runCallbacks ? Mode::Play : Mode::Silent);
}

void Tween::Release() {
    m_onStart = nullptr;
    m_onUpdate = nullptr;
    m_onComplete = nullptr;
    m_onKill = nullptr;
}

float Tween::LoopPosition(float position, int loop) const {
    // With a duration of 2, position 0.5 of loop 1 shows 1.5.
    return yoyo() && (loop & 1) ? m_duration - position : position;
}

float Tween::Eased(float time, float duration) const {
    if (!m_curve) return EvaluateEase(m_ease, time, duration, m_overshoot, m_period);
    float end = m_curve->endTime();
    // Stretches the curve over the loop: 0.5 s of 2 s on a curve ending at 4 reads it at 1.
    // Without a duration its end value counts.
    return m_curve->Evaluate(duration > 0.0f ? time / duration * end : end);
}

double Tween::TotalDuration() const {
    if (m_duration <= 0.0f) return 0.0;  // done at once, whatever the loops
    if (m_loops < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(m_duration) * m_loops;
}

// The outermost sequence, or the tween itself when it is not nested. Advance kills from there, so
// one lost target ends the whole timeline.
Tween& Tween::Root() {
    Tween* t = this;
    while (t->m_parent) t = t->m_parent;
    return *t;
}

void Tween::Fire(TweenCallback& slot, Mode mode) {
    if (mode == Mode::Silent || !slot) return;
    // Taken out for the call, so the callback may replace its own slot (or raise it again) safely.
    // Emptied by hand: a std::function moved from may keep its target (libc++ does, in the browser).
    TweenCallback callback = std::exchange(slot, nullptr);
    callback();
    // A callback set during the call wins over the old one.
    if (!slot) slot = std::move(callback);
}

void Tween::Step(float deltaTime) {
    if (!m_delayDone) {
        m_delayElapsed += deltaTime;
        if (m_delayElapsed < m_delay) return;
        // Time beyond the delay is not lost: with a delay of 0.5 and frames of 0.2, the third
        // frame passes on 0.1.
        deltaTime = m_delayElapsed - m_delay;
        m_delayDone = true;
    }
    Advance(std::min(m_elapsed + deltaTime, TotalDuration()), Mode::Play);
}

void Tween::Advance(double elapsed, Mode mode) {
    if (m_killed) return;
    if (TargetGone()) {
        // Its object has been destroyed: nothing of it may be touched, and its callbacks likely
        // belong to that object too.
        Root().KillTree(false);
        return;
    }
    m_elapsed = elapsed;
    if (!m_started) {
        m_started = true;
        // Left until the first Advance, so start values are read after the delay and not when the
        // tween is created.
        Startup();
        Fire(m_onStart, mode);
        if (m_killed) return;
    }

    const double total = TotalDuration();
    const bool done = elapsed >= total;
    int loop = 0;
    float position = 0.0f;
    if (done) {
        // The end is the last loop at its full length, not the next one at 0: three loops of 2 s
        // finish as loop 2, position 2.
        loop = m_duration > 0.0f ? m_loops - 1 : 0;
        position = m_duration;
    } else {
        // 5 s into loops of 2 s is loop 2, position 1. A duration of 0 does not get here, as its
        // total of 0 counts as done.
        double loops = std::floor(elapsed / m_duration);
        loop = static_cast<int>(loops);
        position = std::clamp(static_cast<float>(elapsed - loops * m_duration), 0.0f, m_duration);
    }
    Apply(position, loop, mode);
    if (m_killed) return;
    Fire(m_onUpdate, mode);
    if (m_killed) return;

    if (!done) {
        // Going back before the end lets OnComplete fire again.
        m_complete = false;
        return;
    }
    if (m_complete) return;
    // Set before the callback, so that a Restart inside it clears the flag and the auto-kill below
    // is skipped.
    m_complete = true;
    Fire(m_onComplete, mode);
    // The callback may have restarted or killed it.
    if (!m_killed && m_complete && m_autoKill && !m_parent && mode != Mode::Silent) KillTree(true);
}

}  // namespace eng
