// Keeps a held pointer's pixel steady when the canvas changes size or place under it (full
// screen coming in on the first tap): the game measures a drag from where the finger went down,
// so without this a resize reads as a drag. After such a change, the held pointer's next position
// is taken to be where it was, and later moves count from there.
#pragma once
#include "platform/Math.hpp"

namespace app {

class PointerAnchor {
public:
    eng::Vec2 press(eng::Vec2 raw) {
        held_ = true;
        moved_ = false;
        shift_ = {0.0f, 0.0f};
        return last_ = raw;
    }
    // A move of the pointer, held or not; a release's position goes through here too.
    eng::Vec2 move(eng::Vec2 raw) {
        if (!held_) return raw;
        if (moved_) {
            shift_ = last_ - raw;
            moved_ = false;
        }
        return last_ = raw + shift_;
    }
    void release() {
        held_ = false;
        shift_ = {0.0f, 0.0f};
    }
    void canvasChanged() {
        if (held_) moved_ = true;
    }

private:
    eng::Vec2 last_{0.0f, 0.0f}, shift_{0.0f, 0.0f};
    bool held_ = false;
    bool moved_ = false; // the canvas changed since the last position
};

} // namespace app
