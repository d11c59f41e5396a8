// Web Audio and navigator.vibrate for the page.
#include "app/web/PageSound.hpp"

#include <emscripten.h>

#include "app/common/Speakers.hpp"
#include "platform/Audio.hpp"
#include "platform/Vibration.hpp"

namespace {

// Unformatted: clang-format would split JavaScript's operators.
// clang-format off
EM_JS(int, runner_can_vibrate, (), { return typeof navigator.vibrate == "function" ? 1 : 0; });
EM_JS(void, runner_vibrate, (const int* pattern, int count),
      { navigator.vibrate(Array.from(HEAP32.subarray(pattern >> 2, (pattern >> 2) + count))); });
// Emscripten's OpenAL also resumes on the first document gesture; this is for a context the
// browser suspended again on its own.
EM_JS(void, runner_wake_audio, (), {
    if (typeof AL != "undefined" && AL.currentCtx && AL.currentCtx.audioCtx.state != "running")
        AL.currentCtx.audioCtx.resume();
});
// clang-format on

} // namespace

namespace app {

void attachPageSound(eng::World& world) {
    attachSpeakers(world);
    auto* motor = world.service<eng::Vibration>();
    if (motor && runner_can_vibrate())
        motor->setMotor(
            [](std::span<const int> pattern) { runner_vibrate(pattern.data(), static_cast<int>(pattern.size())); });
}

void startPageSound(eng::World& world) {
    auto* audio = world.service<eng::Audio>();
    if (audio && audio->device()) runner_wake_audio();
}

void pagePausedSound(eng::World& world, bool hidden, bool touched) {
    auto* audio = world.service<eng::Audio>();
    if (!audio || !audio->device()) return;
    if (hidden)
        audio->device()->pause();
    else if (touched)
        audio->device()->resume();
}

} // namespace app
