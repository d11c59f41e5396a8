/*
 * Builds the world from the options and the front end's services, then passes scripted or bot
 * input into it frame by frame. start comes first, since world() and stepBot dereference the world
 * it makes. The script and the bot are both optional, and without them feedScript and stepBot
 * leave the world alone.
 */
#include "app/common/Session.hpp"

#include "game/GameComponents.hpp"

namespace app {

bool Session::start(const Options& options, FrontEndServices services, std::string* error) {
    if (!options.input.empty()) {
        // Has to run before services.assets is moved into the world below.
        script_ = eng::InputScript::load(options.input, error, services.assets);
        if (!script_) return false;
    }
    // Presence decides, not value, so a given seed of 0 still beats the script's.
    seed_ = options.seed ? *options.seed : script_ && script_->seed() ? *script_->seed() : services.clockSeed;
    std::optional<eng::Vec2> screen = options.screen;
    if (!screen && script_) screen = script_->screen();

    world_ = std::make_unique<eng::World>();
    eng::World& w = *world_;
    if (services.error) w.setErrorSink(std::move(services.error));
    if (services.log) w.log().addSink(std::move(services.log));
    w.setAssetSource(std::move(services.assets));
    w.setSeed(seed_);
    w.random().reseed(seed_);
    if (screen) w.input().setScreenSize(*screen);
    if (services.prefs) w.setPrefs(std::move(services.prefs));
    game::setUpWorld(w);
    w.setEditMode(options.edit);
    if (options.autoplay) bot_.emplace();
    report_ = std::move(services.report);

    if (!w.loadBuildList(options.scenes + "/build.json", error)) return false;
    if (!w.loadScene(0)) {
        error->clear();
        return false;
    }
    return true;
}

float Session::feedScript(long long frame, float delta, eng::Vec2 scale) {
    if (!script_) return delta;
    return script_->feed(static_cast<std::uint64_t>(frame), world_->input(), delta, scale);
}

void Session::stepBot() {
    if (!bot_) return;
    bot_->step(*world_); // its finger goes through the same input as a real one
    // Taking the lines empties the bot's list even when no report callback is set.
    for (const std::string& line : bot_->takeReports())
        if (report_) report_(line);
}

} // namespace app
