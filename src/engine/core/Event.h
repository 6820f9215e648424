/*
 * Keeps a list of callbacks and calls them in the order they were added. Event owns a shared core;
 * a Subscription holds only a weak link to it plus an id, so either may be destroyed first.
 * Removal marks a slot dead, and the slot is erased once no raise is running, because a raise
 * walks the list by index.
 */
#pragma once
// Multicast callbacks. Add returns a Subscription that removes its listener when destroyed; adding or
// removing listeners while the event is being raised is safe (new listeners wait for the next raise,
// removed ones are not called again).
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace eng {

namespace detail {
// Has no template arguments, so one Subscription type can serve events of any signature.
struct EventCoreBase {
    virtual ~EventCoreBase() = default;
    virtual void Remove(uint64_t id) = 0;
};
}  // namespace detail

class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventCoreBase> core, uint64_t id) : m_core(std::move(core)), m_id(id) {}
    // Taking the id leaves the source empty, so its destructor removes nothing.
    Subscription(Subscription&& o) noexcept : m_core(std::move(o.m_core)), m_id(std::exchange(o.m_id, 0)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            // Without this the listener held until now would stay registered with no handle to
            // remove it.
            Reset();
            m_core = std::move(o.m_core);
            m_id = std::exchange(o.m_id, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        // lock() fails once the event is gone, and then there is nothing to remove.
        if (auto core = m_core.lock()) core->Remove(m_id);
        m_core.reset();
        m_id = 0;
    }
    bool active() const { return !m_core.expired() && m_id != 0; }

private:
    std::weak_ptr<detail::EventCoreBase> m_core;
    uint64_t m_id = 0;
};

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    [[nodiscard]] Subscription Add(Listener fn) {
        // Ids start at 1, which leaves 0 to mean no subscription.
        uint64_t id = ++m_core->nextId;
        m_core->slots.push_back(std::make_shared<Slot>(Slot{std::move(fn), id, false, true}));
        return Subscription(m_core, id);
    }
    // A listener called once, on the next raise only.
    void AddOnce(Listener fn) {
        uint64_t id = ++m_core->nextId;
        m_core->slots.push_back(std::make_shared<Slot>(Slot{std::move(fn), id, true, true}));
    }

    void Raise(Args... args) const {
        auto core = m_core;  // survives the event's owner being destroyed by a listener
        ++core->raising;
        const size_t count = core->slots.size();
        for (size_t i = 0; i < count; ++i) {
            // Own copy of the pointer: a listener that adds another may reallocate the vector
            // during the call.
            std::shared_ptr<Slot> slot = core->slots[i];
            if (!slot->alive) continue;
            if (slot->once) {
                // Cleared before the call, so a nested raise from the listener cannot run it
                // again.
                slot->alive = false;
                core->dirty = true;
            }
            slot->fn(args...);
        }
        // Nested raises share the core, so only the outermost one may erase slots.
        if (--core->raising == 0 && core->dirty) core->Compact();
    }
    void operator()(Args... args) const { Raise(args...); }

    bool HasListeners() const {
        for (auto& s : m_core->slots)
            if (s->alive) return true;
        return false;
    }
    void Clear() {
        for (auto& s : m_core->slots) s->alive = false;
        m_core->dirty = true;
        if (m_core->raising == 0) m_core->Compact();
    }

private:
    struct Slot {
        Listener fn;
        uint64_t id;
        bool once;
        bool alive;
    };
    struct Core : detail::EventCoreBase {
        std::vector<std::shared_ptr<Slot>> slots;
        uint64_t nextId = 0;
        int raising = 0;
        bool dirty = false;
        void Remove(uint64_t id) override {
            for (auto& s : slots)
                if (s->id == id) s->alive = false;
            dirty = true;
            if (raising == 0) Compact();
        }
        void Compact() {
            std::erase_if(slots, [](const std::shared_ptr<Slot>& s) { return !s->alive; });
            dirty = false;
        }
    };
    std::shared_ptr<Core> m_core = std::make_shared<Core>();
};

}  // namespace eng
