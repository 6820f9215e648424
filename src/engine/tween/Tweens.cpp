/*
 * Makes tweens and hands each one to the current engine's TweenSystem before returning it. The
 * transform shortcuts give OnTransform a getter, a setter and a maker (detail::To or Punch); it
 * binds the accessors to the transform, calls the maker, and sets the transform as the target.
 * Both makers end in Started, which does the registering, so a tween is in the system before its
 * target is set.
 */
#include "engine/tween/Tweens.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweener.h"

namespace eng::Tweens {

namespace {

// Returns the same pointer in its concrete type, which callers convert to TweenPtr or SequencePtr.
// The engine is looked up on each call, so a tween joins whichever one is current when it is made.
template <class T>
std::shared_ptr<T> Started(std::shared_ptr<T> tween) {
    TweenSystem::Of(Engine::Current()).Add(tween);
    return tween;
}

// A tween of one transform property through its accessors, tied to the transform.
template <class T, class... Rest>
TweenPtr OnTransform(Transform& transform, T (Transform::*get)() const, void (Transform::*set)(T),
                     TweenPtr (*make)(std::function<T()>, std::function<void(T)>, Rest...),
                     std::type_identity_t<Rest>... rest) {
    // The accessors hold a bare pointer and do not keep the transform alive; SetTarget is what
    // ties the tween to it.
    Transform* t = &transform;
    // The type_identity_t parameters take no part in deduction: Rest comes from make's signature
    // alone, and the trailing arguments convert to it.
    TweenPtr tween = make([t, get] { return (t->*get)(); }, [t, set](T v) { (t->*set)(v); }, rest...);
    tween->SetTarget(t);
    return tween;
}

}  // namespace

template <TweenValue T>
TweenPtr detail::To(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
    return Started(std::make_shared<ValueTweener<T>>(std::move(getter), std::move(setter), end, duration));
}

// The header only declares detail::To, so other files link to these instantiations. They match the
// types TweenValue admits; a type added there needs a line here.
template TweenPtr detail::To(std::function<float()>, std::function<void(float)>, float, float);
template TweenPtr detail::To(std::function<int()>, std::function<void(int)>, int, float);
template TweenPtr detail::To(std::function<Vector2()>, std::function<void(Vector2)>, Vector2, float);
template TweenPtr detail::To(std::function<Vector3()>, std::function<void(Vector3)>, Vector3, float);
template TweenPtr detail::To(std::function<Color()>, std::function<void(Color)>, Color, float);
template TweenPtr detail::To(std::function<Quaternion()>, std::function<void(Quaternion)>, Quaternion, float);

TweenPtr Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch, float duration,
               int vibrato, float elasticity) {
    return Started(
        std::make_shared<PunchTweener>(std::move(getter), std::move(setter), punch, duration, vibrato, elasticity));
}

TweenPtr Move(Transform& transform, Vector3 end, float duration) {
    return OnTransform(transform, &Transform::position, &Transform::setPosition, &detail::To<Vector3>, end,
                       duration);
}

TweenPtr LocalMove(Transform& transform, Vector3 end, float duration) {
    return OnTransform(transform, &Transform::localPosition, &Transform::setLocalPosition, &detail::To<Vector3>,
                       end, duration);
}

TweenPtr Scale(Transform& transform, Vector3 end, float duration) {
    return OnTransform(transform, &Transform::localScale, &Transform::setLocalScale, &detail::To<Vector3>, end,
                       duration);
}

TweenPtr Scale(Transform& transform, float end, float duration) {
    return Scale(transform, Vector3(end, end, end), duration);
}

// The angles become a quaternion before the tween starts, so whole turns are lost: 370 degrees
// about one axis ends where 10 does.
TweenPtr Rotate(Transform& transform, Vector3 endEuler, float duration) {
    return OnTransform(transform, &Transform::rotation, &Transform::setRotation, &detail::To<Quaternion>,
                       Quaternion::Euler(endEuler), duration);
}

TweenPtr LocalRotate(Transform& transform, Vector3 endEuler, float duration) {
    return OnTransform(transform, &Transform::localRotation, &Transform::setLocalRotation, &detail::To<Quaternion>,
                       Quaternion::Euler(endEuler), duration);
}

// Default arguments do not travel through a function pointer, so vibrato and elasticity have to be
// passed on to Punch explicitly.
TweenPtr PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity) {
    return OnTransform(transform, &Transform::localScale, &Transform::setLocalScale, &Punch, punch, duration,
                       vibrato, elasticity);
}

TweenPtr PunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity) {
    return OnTransform(transform, &Transform::localPosition, &Transform::setLocalPosition, &Punch, punch, duration,
                       vibrato, elasticity);
}

// The eng:: is needed because this function's own name hides the class here. The sequence is
// registered while still empty.
SequencePtr Sequence() { return Started(std::make_shared<eng::Sequence>()); }

int Kill(const Object* target, bool complete) { return TweenSystem::Of(Engine::Current()).Kill(target, complete); }

}  // namespace eng::Tweens
