// Frame routines: operations of a component, written as C++20 coroutines, that wait for
// seconds of game time, seconds of real time or one frame and then resume.
#pragma once

#include <cstdint>
#include <exception>
#include <utility>

#include "engine/core/coroutine_support.h"

namespace lk {

enum class WaitKind { None, GameSeconds, RealSeconds, NextFrame };

struct RoutinePromise;

// What a routine is waiting for; the scheduler reads it from the promise between resumes.
struct RoutineWait {
    WaitKind kind = WaitKind::None;
    double seconds = 0;
};

class Routine {
public:
    using promise_type = RoutinePromise;

    Routine() = default;
    explicit Routine(coro::coroutine_handle<RoutinePromise> h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { destroy(); }

    // Hands the coroutine over to the scheduler.
    coro::coroutine_handle<RoutinePromise> release() { return std::exchange(handle_, {}); }

private:
    void destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    coro::coroutine_handle<RoutinePromise> handle_;
};

struct RoutinePromise {
    RoutineWait wait;
    std::exception_ptr error;

    Routine get_return_object() {
        return Routine(coro::coroutine_handle<RoutinePromise>::from_promise(*this));
    }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<RoutinePromise> h) const noexcept {
        h.promise().wait = wait;
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

// co_await waitSeconds(0.5): game time, stands still at time scale 0.
inline detail::WaitAwaiter waitSeconds(double seconds) {
    return {{WaitKind::GameSeconds, seconds}};
}
// co_await waitRealSeconds(0.5): real time, runs on while the game is paused.
inline detail::WaitAwaiter waitRealSeconds(double seconds) {
    return {{WaitKind::RealSeconds, seconds}};
}
// co_await nextFrame(): resumes in the next frame.
inline detail::WaitAwaiter nextFrame() {
    return {{WaitKind::NextFrame, 0}};
}

// Identifies one started routine, to stop it.
struct RoutineId {
    std::uint64_t value = 0;
    bool operator==(const RoutineId&) const = default;
};

}  // namespace lk
