#pragma once
// Routines: C++20 coroutines owned by a component and resumed by the engine once per frame.
//
//   Routine Door::OpenCR() {
//       co_await WaitForSeconds(0.5f);   // game seconds
//       co_await NextFrame();
//       co_await SlideCR();              // runs another routine to its end
//   }
//   StartCoroutine(OpenCR());
//
// A routine runs synchronously up to its first wait. Every wait lasts at least until the next frame.
// Stopping a routine destroys its frame at the suspension point, so locals are cleaned up and no wait
// of a stopped routine ever resumes.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace eng {

class Component;
struct RoutineState;

enum class WaitKind : uint8_t { None, Frame, Seconds, SecondsRealtime, FixedStep, Until };

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<promise_type> parent;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (m_handle) m_handle.destroy();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (m_handle) m_handle.destroy();
    }

    // Awaiting a routine runs it as a child: the parent resumes when the child ends.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const {
            if (child && child.promise().error) std::rethrow_exception(child.promise().error);
        }
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{m_handle}; }

    Handle release() { return std::exchange(m_handle, {}); }
    explicit operator bool() const { return static_cast<bool>(m_handle); }

private:
    Handle m_handle;
};

// What a suspended routine waits for. Set by the awaitables below, read by the scheduler.
struct RoutineWait {
    WaitKind kind = WaitKind::None;
    double until = 0;       // end time for the two second waits
    uint64_t frame = 0;     // frame in which the wait began (waits last at least one frame)
    std::function<bool()> predicate;  // Until: resume once it answers true
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
}  // namespace detail

// Game seconds (scaled by Time::timeScale).
detail::WaitAwaiter WaitForSeconds(float seconds);
// Real seconds, unaffected by Time::timeScale.
detail::WaitAwaiter WaitForSecondsRealtime(float seconds);
// The next frame's routine phase.
detail::WaitAwaiter NextFrame();
// Just after the next physics step.
detail::WaitAwaiter WaitForFixedUpdate();
// Checked once per frame from the next frame on.
detail::WaitAwaiter WaitUntil(std::function<bool()> predicate);
detail::WaitAwaiter WaitWhile(std::function<bool()> predicate);

// Identifies a started routine; stale handles are harmless.
struct CoroutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const CoroutineHandle&) const = default;
};

}  // namespace eng
