#pragma once
// A tween: something that changes over a duration, with a delay, an ease, loops and callbacks. Value
// tweens and sequences derive from it. Handles are shared pointers; once a tween is killed every call
// on its handle does nothing, and it has let go of whatever its callbacks and accessors captured.
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Object.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace eng {

enum class LoopType {
    Restart,      // each loop starts again from the start value
    Yoyo,         // every other loop runs backwards
    Incremental,  // each loop carries on from where the last ended (value tweens; sequences restart)
};

using TweenCallback = std::function<void()>;

class Sequence;
class TweenSystem;

class Tween {
public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // --- settings, chained: tween->SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete(...)
    Tween& SetEase(Ease ease);
    // Back overshoot or Elastic amplitude, and the Elastic period in seconds (0: the usual period).
    Tween& SetEase(Ease ease, float overshootOrAmplitude, float period = 0.0f);
    // The curve's time runs from 0 to its last key over each loop; its value is the eased fraction.
    Tween& SetEase(const AnimationCurve& curve);
    // Seconds before the first loop; once only, not before each loop.
    Tween& SetDelay(float seconds);
    // loops: how many times it plays, -1 for ever (played once inside a sequence).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end value is an offset from the start value (value tweens only).
    Tween& SetRelative(bool relative = true);
    // Jumps to the given end value now and tweens back to the current value (value tweens only).
    virtual Tween& From(bool relative = false);
    // true: runs on real time, so it keeps going while the game is paused with timeScale 0.
    Tween& SetUpdate(bool unscaledTime);
    // false: stays alive after completing, so that Restart and Goto can replay it.
    Tween& SetAutoKill(bool autoKill);
    // Ties the tween to an object: Tweens::Kill(object) finds it, and it dies (silently) with the object.
    Tween& SetTarget(const Object* target);

    Tween& OnStart(TweenCallback callback);     // once, when it first plays after its delay
    Tween& OnUpdate(TweenCallback callback);    // after every change of value
    Tween& OnComplete(TweenCallback callback);  // when the last loop ends
    Tween& OnKill(TweenCallback callback);      // when killed, also by completing with auto-kill

    // --- control; none of these acts on a killed tween or on one nested in a sequence
    void Play();
    void Pause();
    // With complete, first jumps to the end as Complete() does (not for endless loops).
    void Kill(bool complete = false);
    // Jumps to the end of the last loop and completes; a sequence's own callbacks run only withCallbacks.
    void Complete(bool withCallbacks = false);
    // Back to the start value and playing again, with or without the delay.
    void Restart(bool includeDelay = true);
    // Shows the state `time` seconds in (loops included, delay skipped); plays on only with andPlay.
    void Goto(float time, bool andPlay = false);

    // Seconds of one loop.
    float duration() const { return m_duration; }
    bool IsActive() const { return !m_killed; }
    bool IsPlaying() const { return !m_killed && m_playing && !m_complete; }
    // Reached the end of its last loop (stays true once it has been killed by completing).
    bool IsComplete() const { return m_complete; }

protected:
    // How far a change reaches: Play runs every callback, Jump (Goto, Complete) only the tween's own,
    // Silent none (nested tweens during a jump, rewinds).
    enum class Mode { Play, Jump, Silent };

    Tween(float duration, Ease ease) : m_duration(duration > 0.0f ? duration : 0.0f), m_ease(ease) {}

    // The first time it plays: read what it starts from.
    virtual void Startup() {}
    // Shows the state `position` seconds (0..duration) into loop number `loop`, counted from 0.
    virtual void Apply(float position, int loop, Mode mode) = 0;
    // After a jump back to the very start: forget what was shown.
    virtual void Rewound() {}
    // Marks this tween (and what it holds) killed; OnKill runs unless silent.
    virtual void KillTree(bool runCallbacks);
    // Drops every callable, so nothing that was captured stays alive.
    virtual void Release();

    // The position to show inside a loop: a yoyo's odd loops run backwards.
    float LoopPosition(float position, int loop) const;
    // The eased fraction of a stretch that has run `time` of `duration` seconds.
    float Eased(float time, float duration) const;
    bool valuesRelative() const { return m_relative; }
    bool incrementsPerLoop() const { return m_loopType == LoopType::Incremental; }
    bool yoyo() const { return m_loopType == LoopType::Yoyo; }
    bool started() const { return m_started; }

    float m_duration;  // seconds of one loop

private:
    friend class Sequence;
    friend class TweenSystem;

    double TotalDuration() const;
    bool TargetGone() const { return m_hasTarget && !m_target; }
    Tween& Root();
    // Shows the state `elapsed` seconds after the delay (loops included) and runs the callbacks due.
    void Advance(double elapsed, Mode mode);
    // One frame of the system's clock.
    void Step(float deltaTime);
    bool Controllable() const { return !m_killed && !m_parent; }
    void Fire(TweenCallback& slot, Mode mode);
    template <class T>
    Tween& Set(T& field, T value) {
        field = std::move(value);
        return *this;
    }

    Ease m_ease;
    float m_overshoot = kDefaultEaseOvershoot;
    float m_period = 0.0f;
    std::shared_ptr<const AnimationCurve> m_curve;

    float m_delay = 0.0f;
    float m_delayElapsed = 0.0f;
    int m_loops = 1;
    LoopType m_loopType = LoopType::Restart;
    double m_elapsed = 0.0;

    bool m_relative = false;
    bool m_unscaled = false;
    bool m_autoKill = true;
    bool m_playing = true;
    bool m_delayDone = false;
    bool m_started = false;
    bool m_complete = false;
    bool m_killed = false;
    bool m_hasTarget = false;
    ObjectPtr<const Object> m_target;
    Tween* m_parent = nullptr;  // the sequence that owns it; it is then driven by that sequence only

    TweenCallback m_onStart, m_onUpdate, m_onComplete, m_onKill;
};

using TweenPtr = std::shared_ptr<Tween>;

}  // namespace eng
