#pragma once
// A timeline of tweens, intervals and callbacks that plays as one tween. Tweens placed in it are
// driven by it alone (their own delay shifts them along the timeline; endless loops play once).
// Build it before it first plays; its default ease is linear.
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace eng {

class Sequence final : public Tween {
public:
    Sequence() : Tween(0.0f, Ease::Linear) {}

    // At the end of the timeline.
    Sequence& Append(const std::shared_ptr<Tween>& tween);
    // At the same time as the last tween, interval or callback added.
    Sequence& Join(const std::shared_ptr<Tween>& tween);
    // At `time` seconds from the start of the timeline.
    Sequence& Insert(float time, const std::shared_ptr<Tween>& tween);
    Sequence& AppendInterval(float seconds);
    // Moves everything already placed later by `seconds`.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(TweenCallback callback);
    Sequence& InsertCallback(float time, TweenCallback callback);

private:
    struct Item {
        float start;
        float end;
        std::shared_ptr<Tween> tween;  // or, with no tween, a callback at `start`
        TweenCallback callback;
    };

    bool CanEdit() const;
    bool CanAdopt(const std::shared_ptr<Tween>& tween) const;
    void Place(Item item);

    void Startup() override;
    void Apply(float position, int loop, Mode mode) override;
    void Rewound() override;
    void KillTree(bool runCallbacks) override;
    void Release() override;
    // Plays the timeline from one position to another, forwards or backwards.
    void Sweep(float from, float to, Mode mode);

    static constexpr float kBeforeStart = -1.0f;

    std::vector<Item> m_items;
    float m_lastPlaced = 0.0f;     // where Join places
    float m_shown = kBeforeStart;  // timeline position last shown
    int m_shownLoop = -1;
};

using SequencePtr = std::shared_ptr<Sequence>;

}  // namespace eng
