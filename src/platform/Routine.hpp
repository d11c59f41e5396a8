// Stepwise routines as C++20 coroutines. A routine is advanced once per frame by the World:
//   Routine waitThenLoad() { co_await waitSeconds(2.2f); load(); }
//   Routine tenFrames()    { for (int i = 0; i < 10; ++i) co_await nextFrame(); ... }
// Waits count scaled game time. A routine ends with its object's deactivation or destruction.
#pragma once
#include <coroutine>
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
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { throw; }
        std::suspend_always await_transform(RoutineWait w) {
            wait = w;
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, nullptr)) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) { reset(); handle_ = std::exchange(o.handle_, nullptr); }
        return *this;
    }
    ~Routine() { reset(); }

    bool done() const { return !handle_ || handle_.done(); }
    // Runs up to the next wait; returns the wait it stopped at.
    RoutineWait resume() {
        handle_.resume();
        return handle_.promise().wait;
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
