// Headless runner: plays the game's scenes with scripted input and a fixed real delta, so the
// same inputs always print the same log. Game log lines go to standard output, engine errors
// to standard error.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/common/Options.hpp"
#include "app/common/Session.hpp"
#include "app/headless/LogOutput.hpp"
#include "game/GameComponents.hpp"
#include "platform/FieldListing.hpp"
#include "platform/FileKeyValueStore.hpp"
#include "platform/Printable.hpp"
#include "platform/World.hpp"

namespace {

int fail(const std::string& message) {
    app::writeErrorLine("runner: " + eng::printable(message));
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    app::bufferLogOutput();
    app::CommandLine line = app::parseCommandLine(app::FrontEnd::Runner, argc, argv);
    if (line.outcome == app::CommandLine::Outcome::Help) {
        std::fputs(line.message.c_str(), stdout);
        return 0;
    }
    if (line.outcome == app::CommandLine::Outcome::Bad) return fail(line.message);
    app::Options& options = line.options;
    if (options.listComponents) {
        eng::World world;
        game::setUpWorld(world);
        std::fputs(eng::listComponents(world.registry()).c_str(), stdout);
        return 0;
    }
    if (options.scenes.empty()) options.scenes = RUNNER_DEFAULT_ASSETS;

    app::FrontEndServices services;
    services.assets = eng::fileAssets(); // the runner reads assets as files
    if (!options.prefs.empty())
        services.prefs = std::make_unique<eng::FileKeyValueStore>(
            options.prefs, [](const std::string& m) { app::writeErrorLine("prefs: " + m); });
    services.error = app::writeErrorLine;
    services.log = [](std::string_view l) {
        std::fwrite(l.data(), 1, l.size(), stdout);
        std::fputc('\n', stdout);
    };
    services.report = [](const std::string& l) { std::fprintf(stdout, "%s\n", l.c_str()); };
    app::Session session;
    std::string error;
    if (!session.start(options, std::move(services), &error)) {
        // A refused scene has already reported its one message (file, object, field).
        if (error.empty()) return 2;
        return fail(error);
    }
    eng::World& world = session.world();

    // The seed goes to standard error, so a run can be replayed and stdout stays the game log.
    app::writeErrorLine("runner: seed " + std::to_string(session.seed()));
    // Without --frames the bot plays each level of the build list once (with a generous cap).
    const bool framesGiven = options.frames >= 0;
    const int levels = world.sceneCountInBuildSettings() - 1;
    long long frames = framesGiven ? options.frames : options.autoplay ? 4000LL * std::max(levels, 1) : 600;
    float dt = options.fixedDelta.value_or(1.0f / 60.0f);
    for (long long f = 0; f < frames; ++f) {
        dt = session.feedScript(f, dt);
        if (const app::AutoplayBot* bot = session.bot()) {
            session.stepBot();
            if (!framesGiven && bot->levelsFinished() >= levels) break;
        }
        world.frame(dt);
    }
    std::fflush(stdout);

    if (!options.dump.empty()) {
        std::ofstream out(options.dump);
        out << world.dump().dump(1) << "\n";
        if (!out) return fail("cannot write " + options.dump);
    }
    return 0;
}
