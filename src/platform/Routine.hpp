// Stepwise routines as C++20 coroutines. A routine is advanced once per frame by the World:
//   Routine waitThenLoad() { co_await waitSeconds(2.2f); load(); }
//   Routine tenFrames()    { for (int i = 0; i < 10; ++i) co_await nextFrame(); ... }
// Waits count scaled game time. A routine ends with its object's deactivation or destruction.
#pragma once
#if __has_include(<coroutine>)
#include <coroutine>
namespace eng::coro {
using std::coroutine_handle;
using std::suspend_always;
} // namespace eng::coro
#else // older libc++ (the browser build's) still keeps coroutines in experimental
#include <experimental/coroutine>
namespace eng::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
} // namespace eng::coro
#endif
#include <utility>

namespace eng {

class World;

struct RoutineWait {
    enum class Kind { Frame, Seconds } kind = Kind::Frame;
    float seconds = 0.0f;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { throw; }
        coro::suspend_always await_transform(RoutineWait w) {
            wait = w;
            return {};
        }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, nullptr)) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, nullptr);
        }
        return *this;
    }
    ~Routine() { reset(); }

    bool done() const { return !handle_ || handle_.done(); }
    // Runs up to the next wait; returns the wait it stopped at.
    // Safe when the body moves this Routine object (e.g. by starting another routine).
    RoutineWait resume() {
        Handle h = handle_;
        h.resume();
        return h.promise().wait;
    }
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = nullptr;
    }

private:
    Handle handle_{};
};

inline RoutineWait nextFrame() { return {RoutineWait::Kind::Frame, 0.0f}; }
inline RoutineWait waitSeconds(float s) { return {RoutineWait::Kind::Seconds, s}; }

} // namespace eng
