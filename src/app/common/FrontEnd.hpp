// What a front end provides: the contract a new platform (a phone build) implements. Three do
// today: the window (desktop/: GLFW, OpenGL ES 3, OpenAL), the page (web/: Emscripten, WebGL2,
// Web Audio, localStorage) and the headless runner (headless/: no surface, no sound).
//
// At start it reads its options (Options.hpp: the command line, or the page's address) and hands
// the session (Session.hpp) the services below; the session makes the world from them, the same
// way for every front end. Then it adds what is its own:
//   surface    an OpenGL ES 3 or WebGL2 context, current before App::initGraphics (called again
//              after a lost context comes back); the runner draws nothing
//   audio      an eng::AudioDevice for the world's Audio service; without one the game plays
//              silent and says so once (common/Speakers.hpp)
//   vibration  a motor for the world's Vibration service, where the device has one
//   input      the primary pointer's down, move, up and cancel, queued into World::input() as
//              they arrive, in framebuffer pixels with the origin at the bottom left; keys
//              released, by name (platform/KeyNames.hpp)
//   clock      the real seconds since the previous display frame
//
// Each display frame, in this order: poll the platform's events (they queue input); take the
// real delta from the clock (fixed options override it); App::frame, which feeds the script and
// the bot, runs World::frame and draws (the runner calls the session and World::frame itself);
// present the surface. A hidden page or a lost surface skips the frame and restarts the clock.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/AssetSource.hpp"
#include "platform/KeyValueStore.hpp"

namespace app {

enum class FrontEnd : unsigned { Window = 1, Page = 2, Runner = 4 };

struct FrontEndServices {
    eng::AssetSource assets;                        // reads an asset by name: files, a package
    std::unique_ptr<eng::KeyValueStore> prefs;      // where progress is kept; null: in memory only
    std::uint64_t clockSeed = 0;                    // the seed when neither the options nor the script give one
    std::function<void(std::string_view)> log;      // each game log line
    std::function<void(std::string_view)> error;    // each engine error, one line
    std::function<void(const std::string&)> report; // each line the bot reports
};

} // namespace app
