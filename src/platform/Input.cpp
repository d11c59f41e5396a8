// Folds queued pointer and key events into one frame of state.
#include "platform/Input.hpp"

#include "platform/KeyNames.hpp"

namespace eng {

// Both limits are inclusive. The tests are written as "inside" comparisons because any comparison
// with NaN is false, which makes the whole result false.
bool playableScreenSize(Vec2 size) {
    return size.x >= kMinScreenPixels && size.x <= kMaxScreenPixels && size.y >= kMinScreenPixels &&
        size.y <= kMaxScreenPixels;
}

bool playablePointer(Vec2 p) {
    return p.x >= -kMaxPointerPixels && p.x <= kMaxPointerPixels && p.y >= -kMaxPointerPixels &&
        p.y <= kMaxPointerPixels;
}

void Input::poll() {
    // These flags and the key list describe a single frame, so they are emptied before new events
    // are applied; held_ carries over.
    pressed_ = released_ = false;
    keysReleased_.clear();
    if (releaseNextPoll_) {
        // A tap that began and ended inside one poll was held for one frame; it ends now.
        held_ = false;
        released_ = true;
        releaseNextPoll_ = false;
    }
    // Kept from before the events, so that the phase and pointerPosition() compare whole frames,
    // however many moves were queued.
    Vec2 before = position_;
    bool wentDown = false, canceled = canceledNextPoll_;
    canceledNextPoll_ = false;
    for (auto& e : pending_) {
        if (observer_) observer_(e);
        switch (e.kind) {
            case InputEvent::Kind::Down:
                position_ = e.position;
                // Down, Up, Down in one poll: the Up scheduled a release, and this second Down
                // withdraws it without counting as another press.
                if (releaseNextPoll_)
                    releaseNextPoll_ = false; // pressed again: still held
                else if (!held_) {
                    held_ = true;
                    pressed_ = true;
                    wentDown = true;
                }
                break;
            case InputEvent::Kind::Move:
                position_ = e.position;
                break;
            case InputEvent::Kind::Up:
            case InputEvent::Kind::Cancel: {
                bool cancel = e.kind == InputEvent::Kind::Cancel;
                // A release with nothing held, or a second one after a release is already
                // scheduled, is ignored.
                if (held_ && !releaseNextPoll_) {
                    // For Down and Up in one poll, this frame reports held and pressed with phase
                    // Began; the next poll reports released with phase Ended, or Canceled if the
                    // tap was cancelled.
                    if (wentDown) {
                        releaseNextPoll_ = true; // keep it held for this one frame
                        canceledNextPoll_ = cancel;
                    } else {
                        held_ = false;
                        released_ = true;
                        canceled = cancel;
                    }
                }
                break;
            }
            case InputEvent::Kind::KeyUp:
                // Stored in canonical form, as keyReleased() converts its argument too, so aliases
                // of one key match.
                keysReleased_.push_back(canonicalKeyName(e.key));
                break;
        }
    }
    pending_.clear();

    // The frame of the release still counts one touch, so that callers can see Ended or Canceled.
    // A new press wins over a release in the same frame and reads Began.
    if (held_ || released_) {
        touchCount_ = 1;
        if (pressed_)
            phase_ = TouchPhase::Began;
        else if (!held_)
            phase_ = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
        else
            phase_ = (position_ != before) ? TouchPhase::Moved : TouchPhase::Stationary;
    } else {
        touchCount_ = 0;
    }
    lastPosition_ = before;
}

bool Input::keyReleased(std::string_view name) const {
    if (keysReleased_.empty()) return false; // the usual frame: no name to look up
    const std::string key = canonicalKeyName(name);
    for (auto& k : keysReleased_)
        if (k == key) return true;
    return false;
}

} // namespace eng
