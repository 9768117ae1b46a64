#pragma once
// Routines are C++20 coroutines run by the engine on the game thread:
//
//   engine::Routine Blink() {
//       co_await engine::WaitForSeconds{0.5f};   // scaled game time
//       co_await engine::NextFrame{};
//       co_await OtherRoutine();                  // runs a nested routine to its end
//   }
//   StartCoroutine(Blink());
//
// A routine belongs to the component that started it and ends when that object is deactivated or
// destroyed, or by StopCoroutine / StopAllCoroutines. An exception escaping a routine (or a routine
// it awaits) ends the whole routine; the engine logs it with the owning component and object.
//
// Control passes between a routine and the one it awaits through the scheduler, never by one frame
// resuming another: an awaiter only notes which frame runs next (RoutineEntry::handOver) and
// suspends, and the scheduler resumes that frame from its loop. So nesting, however deep, never
// grows the stack, and no tail call is needed (WebAssembly without tail calls runs the same code).
#include "platform/core/StdCompat.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

enum class WaitKind { None, ScaledTime, RealTime, NextFrame, EndOfFrame, Until, Child };

/// Scheduling state of one started routine (owned by the engine's Scheduler).
struct RoutineEntry {
    uint64_t id = 0;
    class Component* owner = nullptr;
    coro::coroutine_handle<> top;          ///< outermost frame (owned)
    coro::coroutine_handle<> resumePoint;  ///< innermost suspended frame
    /// The frame to resume at once, in the same turn, when the running one suspends: the nested
    /// routine it began awaiting, or the awaiting routine when a nested one ends.
    coro::coroutine_handle<> handOver;
    WaitKind wait = WaitKind::None;
    double resumeAt = 0;
    uint64_t frame = 0;  ///< frame in which a NextFrame wait began
    std::function<bool()> until;
    bool done = false;
    bool running = false;
    bool stopRequested = false;
    std::exception_ptr failure;  ///< what escaped the routine, until the scheduler reports it
};

class Routine {
public:
    struct promise_type {
        RoutineEntry* entry = nullptr;
        coro::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            void await_suspend(coro::coroutine_handle<promise_type> h) noexcept {
                auto& p = h.promise();
                // A failed nested routine does not hand back to the one awaiting it.
                if (p.continuation && !(p.entry && p.entry->failure)) {
                    if (p.entry) {
                        p.entry->resumePoint = p.continuation;
                        p.entry->wait = WaitKind::None;
                        p.entry->handOver = p.continuation;
                    } else {
                        p.continuation.resume();  // not run by a scheduler: a plain call
                    }
                    return;
                }
                if (p.entry) p.entry->done = true;
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    [[nodiscard]] Handle Release() { return std::exchange(h_, {}); }
    [[nodiscard]] bool Valid() const { return bool(h_); }

    /// Awaiting a routine runs it inside the awaiting one until it ends.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        void await_suspend(Handle parent) noexcept {
            auto& cp = child.promise();
            cp.entry = parent.promise().entry;
            cp.continuation = parent;
            if (cp.entry) {
                cp.entry->resumePoint = child;
                cp.entry->wait = WaitKind::None;
                cp.entry->handOver = child;
            } else {
                child.resume();  // not run by a scheduler: a plain call
            }
        }
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() & noexcept { return {h_}; }
    ChildAwaiter operator co_await() && noexcept { return {h_}; }

private:
    Handle h_;
};

namespace detail {
double RoutineTimeNow(bool scaled);
uint64_t RoutineFrameNow();
inline void Park(Routine::Handle h, WaitKind kind) {
    auto* e = h.promise().entry;
    if (!e) return;
    e->resumePoint = h;
    e->wait = kind;
}
}  // namespace detail

/// Resume after this many seconds of game time (scaled by Time::timeScale).
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::Park(h, WaitKind::ScaledTime);
        if (auto* e = h.promise().entry) {
            e->resumeAt = detail::RoutineTimeNow(true) + seconds;
            e->frame = detail::RoutineFrameNow();  // never resumes in the frame it began waiting
        }
    }
    void await_resume() const noexcept {}
};

/// Resume after this many real seconds, whatever the time scale.
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::Park(h, WaitKind::RealTime);
        if (auto* e = h.promise().entry) {
            e->resumeAt = detail::RoutineTimeNow(false) + seconds;
            e->frame = detail::RoutineFrameNow();
        }
    }
    void await_resume() const noexcept {}
};

/// Resume in the routine phase of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::Park(h, WaitKind::NextFrame);
        if (auto* e = h.promise().entry) e->frame = detail::RoutineFrameNow();
    }
    void await_resume() const noexcept {}
};

/// Resume after this frame has been drawn.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::Park(h, WaitKind::EndOfFrame); }
    void await_resume() const noexcept {}
};

/// Resume in the first routine phase in which the condition holds.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) {
        detail::Park(h, WaitKind::Until);
        if (auto* e = h.promise().entry) e->until = std::move(condition);
    }
    void await_resume() const noexcept {}
};

/// Identifies one started routine for StopCoroutine.
struct Coroutine {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

}  // namespace engine
