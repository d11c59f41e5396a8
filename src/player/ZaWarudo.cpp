// Freeze, unfreeze and single steps of game time from two keys.
#include "player/ZaWarudo.hpp"

#include <cmath>

#include "platform/Time.hpp"
#include "platform/World.hpp"

namespace {
// Polls two keys each frame and moves the global time scale between 0 and 1. The choice follows
// the scale itself, not isStopped, so a scale set elsewhere counts too. A single step sets the
// scale to 1 and leaves it to the timed jump() to set 0 again.
constexpr float kStepSeconds = 0.02f;
constexpr float kRunningTolerance = 0.1f; // a scale this near 1 counts as running
} // namespace

void ZaWarudo::fields(eng::FieldVisitor& f) {
    f("triggerKey", triggerKey);
    f("jumpKey", jumpKey);
    f("theWorld", theWorld);
    f("isStopped", isStopped);
}

std::span<const eng::Operation> ZaWarudo::operations() const {
    static constexpr eng::Operation ops[] = {eng::op<&ZaWarudo::jump>("jump")};
    return ops;
}

bool ZaWarudo::timeRunning() const { return std::fabs(time().timeScale - 1.0f) < kRunningTolerance; }

void ZaWarudo::frame() {
    const eng::Input& input = world().input();
    if (theWorld || input.keyReleased(triggerKey)) {
        if (timeRunning()) {
            time().timeScale = 0.0f;
            isStopped = true;
        } else {
            time().timeScale = 1.0f;
            isStopped = false;
        }
        theWorld = false;
    }
    // Runs after the toggle: with both keys released in one frozen frame, time already runs here
    // and no step starts.
    if (input.keyReleased(jumpKey) && !timeRunning()) {
        time().timeScale = 1.0f;
        isStopped = false;
        invoke("jump", kStepSeconds);
    }
}

void ZaWarudo::jump() {
    time().timeScale = 0.0f;
    isStopped = true;
}
