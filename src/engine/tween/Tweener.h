#pragma once
// Tweens of one value through a getter and a setter: to an end value (ValueTweener) or a punch that
// springs back (PunchTweener). Built by the Tweens facade; game code holds them as TweenPtr.
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace eng {

// How each kind of value moves between two states. Linear kinds by default.
template <class T>
struct TweenMath {
    static T Lerp(const T& a, const T& b, float t) { return a + (b - a) * t; }
    static T Add(const T& a, const T& offset) { return a + offset; }
    static T Diff(const T& from, const T& to) { return to - from; }
    static T Times(const T& offset, int count) { return offset * static_cast<float>(count); }
};

// Whole numbers round half to even at every step, as the usual tween libraries do.
template <>
struct TweenMath<int> {
    static int Lerp(int a, int b, float t) {
        return Mathf::RoundToInt(static_cast<float>(a) + static_cast<float>(b - a) * t);
    }
    static int Add(int a, int offset) { return a + offset; }
    static int Diff(int from, int to) { return to - from; }
    static int Times(int offset, int count) { return offset * count; }
};

// Rotations take the shorter arc; an offset is a rotation applied after the start (in its frame).
template <>
struct TweenMath<Quaternion> {
    static Quaternion Lerp(Quaternion a, Quaternion b, float t) { return Quaternion::SlerpUnclamped(a, b, t); }
    static Quaternion Add(Quaternion a, Quaternion offset) { return (a * offset).normalized(); }
    static Quaternion Diff(Quaternion from, Quaternion to) { return Quaternion::Inverse(from) * to; }
    static Quaternion Times(Quaternion offset, int count) {
        return Quaternion::SlerpUnclamped(Quaternion::identity(), offset, static_cast<float>(count));
    }
};

template <class T>
class Tweener : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

protected:
    Tweener(Getter getter, Setter setter, float duration)
        : Tween(duration, Ease::OutQuad), m_get(std::move(getter)), m_set(std::move(setter)) {}

    // The value at `position` seconds into a loop, after `increments` whole loops of an incremental tween.
    virtual T ValueAt(float position, int increments) const = 0;

    void Apply(float position, int loop, Mode /*mode*/) override {
        m_set(ValueAt(LoopPosition(position, loop), incrementsPerLoop() ? loop : 0));
    }
    void Release() override {
        m_get = nullptr;
        m_set = nullptr;
        Tween::Release();
    }

    Getter m_get;
    Setter m_set;
    T m_start{};
};

template <class T>
class ValueTweener final : public Tweener<T> {
public:
    using typename Tweener<T>::Getter;
    using typename Tweener<T>::Setter;
    using M = TweenMath<T>;

    ValueTweener(Getter getter, Setter setter, T end, float duration)
        : Tweener<T>(std::move(getter), std::move(setter), duration), m_end(end) {}

    Tween& From(bool relative) override {
        if (this->started() || m_valuesSet || !this->IsActive()) return *this;
        T current = this->m_get();
        SetValues((relative || this->valuesRelative()) ? M::Add(current, m_end) : m_end, current);
        this->m_set(this->m_start);
        return *this;
    }

private:
    void Startup() override {
        if (m_valuesSet) return;
        T start = this->m_get();
        SetValues(start, this->valuesRelative() ? M::Add(start, m_end) : m_end);
    }
    void SetValues(T start, T end) {
        this->m_start = start;
        m_end = end;
        m_change = M::Diff(start, end);
        m_valuesSet = true;
    }
    T ValueAt(float position, int increments) const override {
        float e = this->Eased(position, this->m_duration);
        if (increments == 0) return M::Lerp(this->m_start, m_end, e);
        T from = M::Add(this->m_start, M::Times(m_change, increments));
        return M::Lerp(from, M::Add(from, m_change), e);
    }

    T m_end;
    T m_change{};
    bool m_valuesSet = false;
};

// A kick away from the start value that swings back and settles there: segments of growing length,
// first to the full punch, then alternately back past the start (scaled by elasticity) and forwards,
// weaker each time, the last one home. Every segment is eased on its own.
class PunchTweener final : public Tweener<Vector3> {
public:
    PunchTweener(Getter getter, Setter setter, Vector3 punch, float duration, int vibrato, float elasticity);

private:
    void Startup() override { m_start = m_get(); }
    Vector3 ValueAt(float position, int increments) const override;

    std::vector<Vector3> m_offsets;  // where each segment ends, from the start value
    std::vector<float> m_ends;       // when each segment ends, seconds into the loop
};

}  // namespace eng
