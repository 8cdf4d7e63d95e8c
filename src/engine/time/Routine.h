#pragma once
// Timed routines as C++20 coroutines. A routine is a member function returning Routine:
//
//   Routine Unit::AnimateDie() { co_await Wait(2.5); Owner().SetActive(false); }
//   StartRoutine(AnimateDie());
//
// The first step runs inside StartRoutine, up to the first co_await. A routine ends when
// its body returns, when it is stopped, or when its owner's object is deactivated or destroyed.
// Lambdas that are coroutines must not capture by reference anything that dies before they end.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, Until };

struct RoutineWait {
    WaitKind kind = WaitKind::None;
    double seconds = 0;
    std::function<bool()> pred;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        bool failed = false;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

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

    // Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(h_, {}); }
    explicit operator bool() const { return static_cast<bool>(h_); }

private:
    Handle h_{};
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
} // namespace detail

// Resumes on the first frame whose game time is at least now + seconds (frozen at time scale 0).
inline detail::WaitAwaiter Wait(double seconds) {
    return {{WaitKind::GameSeconds, seconds, {}}};
}
// Unscaled seconds.
inline detail::WaitAwaiter WaitReal(double seconds) {
    return {{WaitKind::RealSeconds, seconds, {}}};
}
// Resumes next frame, also at time scale 0.
inline detail::WaitAwaiter NextFrame() {
    return {{WaitKind::NextFrame, 0, {}}};
}
// Checked once a frame from the next frame on. With GCC 12, write `auto w = Until(...); co_await w;`:
// a predicate owning state (a captured shared_ptr) made inside the co_await expression was seen released twice.
inline detail::WaitAwaiter Until(std::function<bool()> pred) {
    return {{WaitKind::Until, 0, std::move(pred)}};
}

// Identifies one started routine; empty when the start was refused.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle a, RoutineHandle b) { return a.id == b.id; }
};

} // namespace engine
