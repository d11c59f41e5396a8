// The frame's input state, filled once per frame from events a backend queued since the last
// poll (GLFW, the browser, or the runner's script). Pixels have their origin at the bottom left.
// A press and release that both fall between two polls still count as held for one frame.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.hpp"

namespace eng {

// What can be played: a screen from 1 pixel (smaller ones divide the overlay's scale into
// infinities) to 16384 on a side, and pointer positions within 100000 pixels of the origin (a
// drag may leave the screen, but not so far that the steering's arithmetic overflows).
constexpr float kMinScreenPixels = 1.0f;
constexpr float kMaxScreenPixels = 16384.0f;
constexpr float kMaxPointerPixels = 100000.0f;

// True for a screen size and a pointer position inside those ranges (NaN is outside).
bool playableScreenSize(Vec2 size);
bool playablePointer(Vec2 position);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct InputEvent {
    enum class Kind { Down, Move, Up, Cancel, KeyUp } kind;
    Vec2 position{0.0f};
    std::string key;
};

class Input {
public:
    // Backends queue events at any time; poll() applies them in order.
    void queue(InputEvent e) { pending_.push_back(std::move(e)); }
    void queueDown(Vec2 p) { queue({InputEvent::Kind::Down, p, {}}); }
    void queueMove(Vec2 p) { queue({InputEvent::Kind::Move, p, {}}); }
    void queueUp() { queue({InputEvent::Kind::Up, {}, {}}); }
    void queueCancel() { queue({InputEvent::Kind::Cancel, {}, {}}); }
    // A key by any name of KeyNames.hpp (aliases included).
    void queueKeyUp(std::string name) { queue({InputEvent::Kind::KeyUp, {}, std::move(name)}); }

    // Turns the queued events into this frame's state.
    void poll();
    // Sees every event as it is polled, whatever queued it (a recorder of what the player did).
    void setObserver(std::function<void(const InputEvent&)> observer) { observer_ = std::move(observer); }

    bool pointerHeld() const { return held_; } // primary pointer (finger or left button)
    bool pointerPressedThisFrame() const { return pressed_; }
    bool pointerReleasedThisFrame() const { return released_; }
    // Pixels, origin bottom left. Inside a fixed step, where the pointer was at that step's
    // time, between the last poll's place and this one's: a steady drag then moves what it
    // steers evenly from step to step, though frames and steps do not line up.
    Vec2 pointerPosition() const {
        if (stepSample_ >= 1.0f || pressed_) return position_;
        return lastPosition_ + (position_ - lastPosition_) * stepSample_;
    }
    // The share of this frame's time that has passed at the fixed step being run (the World
    // sets it around its fixed steps); 1 outside them.
    void setStepSample(float fraction) { stepSample_ = fraction; }
    int touchCount() const { return touchCount_; }
    TouchPhase touchPhase() const { return phase_; } // of touch 0; valid while touchCount > 0
    bool keyReleased(std::string_view name) const;   // released during this frame

    Vec2 screenSize() const { return screen_; }
    void setScreenSize(Vec2 s) { screen_ = s; }

private:
    std::vector<InputEvent> pending_;
    std::function<void(const InputEvent&)> observer_;
    std::vector<std::string> keysReleased_;
    bool held_ = false, pressed_ = false, released_ = false;
    bool releaseNextPoll_ = false;  // a tap inside one poll: released at the next
    bool canceledNextPoll_ = false; // ... and that release was a cancel
    Vec2 position_{0.0f}, lastPosition_{0.0f};
    float stepSample_ = 1.0f;
    int touchCount_ = 0;
    TouchPhase phase_ = TouchPhase::Ended;
    Vec2 screen_{1080.0f, 1920.0f};
};

} // namespace eng
