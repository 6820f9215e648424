/*
 * Lays tweens and callbacks out on one timeline and plays them as a single tween. The building
 * calls store items with start and end times and are refused once the sequence has started,
 * because Startup sorts the items once and Sweep relies on that order. Apply then works out the
 * timeline position for the loop, and Sweep goes there from the position last shown, advancing
 * tweens and firing callbacks on the way.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {

bool Sequence::CanEdit() const {
    if (IsActive() && !started()) return true;
    Log::Warning("Sequence: a sequence that has started or been killed cannot be changed");
    return false;
}

// The walk up the parents rejects this sequence itself and any sequence that holds it, which would
// make a cycle.
bool Sequence::CanAdopt(const std::shared_ptr<Tween>& tween) const {
    bool ok = tween && tween->Controllable() && !tween->started();
    for (const Tween* t = this; ok && t; t = t->m_parent) ok = t != tween.get();
    if (!ok) Log::Warning("Sequence: only a fresh tween that is not in a sequence yet can be added");
    return ok;
}

void Sequence::Place(Item item) {
    m_duration = std::max(m_duration, item.end);
    m_items.push_back(std::move(item));
}

Sequence& Sequence::Append(const std::shared_ptr<Tween>& tween) { return Insert(m_duration, tween); }

Sequence& Sequence::Join(const std::shared_ptr<Tween>& tween) { return Insert(m_lastPlaced, tween); }

Sequence& Sequence::Insert(float time, const std::shared_ptr<Tween>& tween) {
    if (!CanEdit() || !CanAdopt(tween)) return *this;
    time = std::max(0.0f, time);
    tween->m_parent = this;
    // An endless tween has an infinite total, which would put the end of the timeline out of
    // reach.
    if (tween->m_loops < 0) tween->m_loops = 1;
    const float start = time + tween->m_delay;
    tween->m_delay = 0.0f;
    tween->m_delayDone = true;
    Place({start, start + static_cast<float>(tween->TotalDuration()), tween, nullptr});
    // This is the time before the tween's own delay: appending a tween with a 0.5 s delay to a 2 s
    // timeline starts it at 2.5, yet a Join after it counts from 2.
    m_lastPlaced = time;
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (!CanEdit()) return *this;
    m_lastPlaced = m_duration;
    m_duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (!CanEdit()) return *this;
    seconds = std::max(0.0f, seconds);
    for (Item& item : m_items) {
        item.start += seconds;
        item.end += seconds;
    }
    m_duration += seconds;
    m_lastPlaced = 0.0f;
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) { return InsertCallback(m_duration, std::move(callback)); }

Sequence& Sequence::InsertCallback(float time, TweenCallback callback) {
    if (!CanEdit()) return *this;
    time = std::max(0.0f, time);
    Place({time, time, nullptr, std::move(callback)});
    m_lastPlaced = time;
    return *this;
}

void Sequence::Startup() {
    std::stable_sort(m_items.begin(), m_items.end(), [](const Item& a, const Item& b) { return a.start < b.start; });
}

void Sequence::Apply(float position, int loop, Mode mode) {
    if (m_shownLoop >= 0 && loop != m_shownLoop) {
        if (loop > m_shownLoop) {
            // Finish the loop that was showing: at its end, or back at the start for a yoyo's way back.
            const float end = LoopPosition(m_duration, m_shownLoop);
            Sweep(m_shown, end, mode);
            m_shown = end;
            if (m_killed) return;
        }
        // A restarting loop is rewound without callbacks, and kBeforeStart lies below 0 so that a
        // callback at time 0 counts as crossed again. A yoyo moving on skips this and sweeps back
        // from where it stands.
        if (loop < m_shownLoop || !yoyo()) {
            Sweep(m_shown, 0.0f, Mode::Silent);
            m_shown = kBeforeStart;
        }
    }
    m_shownLoop = loop;
    // The clamp keeps an overshooting ease from leaving the timeline.
    const float to = std::clamp(Eased(LoopPosition(position, loop), m_duration) * m_duration, 0.0f, m_duration);
    Sweep(m_shown, to, mode);
    m_shown = to;
}

// Forwards excludes `from` and includes `to`; backwards does the same for callbacks. So one at 2
// in a 2 s yoyo fires on arrival and not again as the way back begins.
void Sequence::Sweep(float from, float to, Mode mode) {
    const Mode inner = mode == Mode::Play ? Mode::Play : Mode::Silent;
    auto show = [&](Item& item) {
        item.tween->Advance(std::clamp(to - item.start, 0.0f, item.end - item.start), inner);
    };
    if (to >= from) {
        // Forwards, in timeline order: a callback fires when its time is passed or reached.
        for (Item& item : m_items) {
            if (item.start > to) break;
            if (item.tween && item.end > from) show(item);
            else if (!item.tween && item.start > from) Fire(item.callback, inner);
            if (m_killed) return;
        }
    } else {
        // Backwards, in reverse order, so that the earliest tween of a property has the last word.
        for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
            Item& item = *it;
            if (item.tween && item.start <= from && item.end >= to) show(item);
            else if (!item.tween && item.start >= to && item.start < from) Fire(item.callback, inner);
            if (m_killed) return;
        }
    }
}

void Sequence::Rewound() {
    m_shown = kBeforeStart;
    m_shownLoop = -1;
}

void Sequence::KillTree(bool runCallbacks) {
    if (m_killed) return;
    for (Item& item : m_items)
        if (item.tween) item.tween->KillTree(runCallbacks);
    Tween::KillTree(runCallbacks);
}

void Sequence::Release() {
    for (Item& item : m_items) {
        if (!item.tween) continue;
        item.tween->Release();
        // A handle to the nested tween can outlive the sequence, so no raw pointer to it may
        // remain.
        item.tween->m_parent = nullptr;
    }
    m_items.clear();
    Tween::Release();
}

}  // namespace eng
