// One game being played, set up the same way by every front end: the world with the game's
// components, the front end's assets, store and log, the seed, the input script or the bot, and
// the first scene of the build list. The front end keeps what is its own (window, surface,
// sound, its frame loop) and calls this for the rest.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/autoplay/AutoplayBot.hpp"
#include "app/common/FrontEnd.hpp"
#include "app/common/Options.hpp"
#include "platform/InputScript.hpp"
#include "platform/World.hpp"

namespace app {

class Session {
public:
    // Reads the input script, makes the world and loads the first scene. The seed is the
    // options', else the script's, else the clock's; so is the first screen size, else the
    // engine's default. False with one line in error; error is empty when the engine has
    // already reported the problem (a refused scene) through the error sink.
    bool start(const Options& options, FrontEndServices services, std::string* error);

    eng::World& world() { return *world_; }
    std::uint64_t seed() const { return seed_; }
    // Queues the script's events for this frame (positions times scale); returns the frame's
    // real delta, the script's when it sets one. Without a script, delta as it is.
    float feedScript(long long frame, float delta, eng::Vec2 scale = eng::Vec2(1.0f));
    // The bot's finger for this frame, from the screen size set for it; its lines go to report.
    void stepBot();
    // Null unless the options asked for the bot.
    const AutoplayBot* bot() const { return bot_ ? &*bot_ : nullptr; }

private:
    std::unique_ptr<eng::World> world_;
    std::optional<eng::InputScript> script_;
    std::optional<AutoplayBot> bot_;
    std::function<void(const std::string&)> report_;
    std::uint64_t seed_ = 0;
};

} // namespace app
