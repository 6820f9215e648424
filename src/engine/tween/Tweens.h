#pragma once
// Making tweens: any value through a getter and a setter, the usual transform motions, punches and
// sequences. Every tween made here starts playing in the running engine's tween system at once.
//
//   m_tween = Tweens::Scale(transform(), 1.2f, 0.5f);
//   m_tween->SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete([this] { ... });
//
// Tweens made through To() touch whatever their accessors capture: tie them to the object that owns
// the value with SetTarget so that they die with it. The transform shortcuts do that themselves.
#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace eng {

template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, int> || std::same_as<T, Vector2> ||
                     std::same_as<T, Vector3> || std::same_as<T, Color> || std::same_as<T, Quaternion>;

namespace Tweens {

namespace detail {
template <TweenValue T>
TweenPtr To(std::function<T()> getter, std::function<void(T)> setter, T end, float duration);
}  // namespace detail

// From the getter's value when it starts (after its delay) to `end` over `duration` seconds. The
// getter's type is the value's: an int getter counts whole numbers, a float one goes smoothly even
// when `end` is written as 0.
template <class Getter, class Setter, class T = std::decay_t<std::invoke_result_t<Getter&>>>
    requires TweenValue<T> && std::invocable<Setter&, T>
TweenPtr To(Getter getter, Setter setter, std::type_identity_t<T> end, float duration) {
    return detail::To<T>(std::move(getter), std::move(setter), end, duration);
}

// A punch of `punch` away from the start value that swings back `vibrato` times a second and comes
// to rest on the start value; elasticity 0..1 is how far it swings back past the start.
TweenPtr Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch, float duration,
               int vibrato = 10, float elasticity = 1.0f);

TweenPtr Move(Transform& transform, Vector3 end, float duration);
TweenPtr LocalMove(Transform& transform, Vector3 end, float duration);
TweenPtr Scale(Transform& transform, Vector3 end, float duration);
TweenPtr Scale(Transform& transform, float end, float duration);
// To the rotation of the given Euler angles (degrees), the shorter way round.
TweenPtr Rotate(Transform& transform, Vector3 endEuler, float duration);
TweenPtr LocalRotate(Transform& transform, Vector3 endEuler, float duration);
TweenPtr PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
TweenPtr PunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);

SequencePtr Sequence();

// Kills every tween tied to target (SetTarget, or the transform of a shortcut), completing it first
// when asked. Returns how many were killed.
int Kill(const Object* target, bool complete = false);

}  // namespace Tweens
}  // namespace eng
