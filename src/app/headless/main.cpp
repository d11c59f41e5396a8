// Headless runner: plays the game's scenes with scripted input and a fixed real delta, so the
// same inputs always print the same log. Game log lines go to standard output, engine errors
// to standard error.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/autoplay/AutoplayBot.hpp"
#include "app/headless/LogOutput.hpp"
#include "game/GameComponents.hpp"
#include "platform/FieldListing.hpp"
#include "platform/FileKeyValueStore.hpp"
#include "platform/InputScript.hpp"
#include "platform/Printable.hpp"
#include "platform/World.hpp"

namespace {

const char* kHelp = R"(usage: runner --headless [options]

Plays the game without a window. The same options and input always print the same output.

  --scenes DIR     folder with a build list (build.json) and its scene files
                   (default: the game's own assets)
  --frames N       frames to play (default 600)
  --dt SECONDS     real time per frame (default 1/60)
  --input FILE     input script, one event a line ('#' starts a comment), frames
                   counted from 0:
                     <frame> down <x> <y>    finger or left button pressed at pixel x, y
                     <frame> move <x> <y>    pointer moved
                     <frame> up              released (a down and an up in one frame
                                             count as held for that frame)
                     <frame> cancel          the touch was cancelled (a release)
                     <frame> keyup <name>    key released ("space", "escape", ...)
                     <frame> dt <seconds>    real delta from that frame on
                     0 seed <n>              seed of a recorded run (unless --seed)
                     <frame> screen <w> <h>  screen size from that frame on (frame 0's
                                             unless --screen)
                   a window run recorded with `runway --record FILE` replays exactly
                   with --input FILE and the same --prefs state
                   pixels have their origin at the bottom left of the screen
  --screen WxH     screen size in pixels (default 1080x1920)
  --prefs FILE     key-value store file (default: in memory, nothing kept)
  --seed N         seed of the engine clock and random numbers (default 0)
  --dump FILE      write the state of all loaded scenes as JSON at exit
  --edit           load the scenes without playing them; run the editor drawing each frame
  --components     list every component class with its fields (markdown) and exit
  --autoplay       a bot plays like a finger: it steers through the target look's gates and
                   around saws and walls, taps the next-level (or return) button, and prints
                   each finished level's labels; without --frames it plays every level once
  --help           this text

Files must be regular files within size limits, and scene values, screen sizes and pointer
positions within documented ranges (docs/scene-format.md, "Limits").
Game log lines go to standard output, engine errors to standard error.
Exit status: 0 after a completed run; 2 for bad options or data (one message).

Without --autoplay the output is the game's own debug log, as the game writes it, a few hundred
lines a second. The lines, by what starts them:
  scale<t> and a number alone   every frame: the time scale, and the level kept in the store
  ****<t>, -----<n>, ****<name>  every physics step: time scale, the last hit's pick, dress worn
  kayıtlı olan level<n>         at start: the level kept in the store ("kacincilevel")
  gate contac to<item>          a gate passed, with the item it dresses her in
  heart contac to               a heart picked up
  finish contac to              the finish lines ("finishstart", then "finish")
  bezier Path Completed         a camera or finish route done ("ALL ..." when the last one is)
  SCENE WILL LOAD  NUMBER : <n> the next level loads
Filter them with grep, e.g. `| grep contac` for every gate, heart and finish contact.

Progress: the runner keeps none unless --prefs FILE is given. The window (runway) keeps it in
its data folder, $XDG_DATA_HOME/runway-runner/prefs.json (else
~/.local/share/runway-runner/prefs.json); `runway --reset-progress` clears it (or delete the
file), and `--prefs` that file here plays from the level reached there.
)";

int fail(const std::string& message) {
    app::writeErrorLine("runner: " + eng::printable(message));
    return 2;
}

template <class T>
bool parseNumber(const std::string& text, T& out) {
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

} // namespace

int main(int argc, char** argv) {
    app::bufferLogOutput();
    std::string scenes = RUNNER_DEFAULT_ASSETS, input, prefs, dump;
    long long frames = 600;
    float dt = 1.0f / 60.0f;
    float width = 1080.0f, height = 1920.0f;
    unsigned long long seed = 0;
    bool edit = false, seedGiven = false, screenGiven = false, autoplay = false, framesGiven = false;

    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            std::fputs(kHelp, stdout);
            return 0;
        } else if (a == "--components") {
            eng::World world;
            game::setUpWorld(world);
            std::fputs(eng::listComponents(world.registry()).c_str(), stdout);
            return 0;
        } else if (a == "--autoplay") {
            autoplay = true;
        } else if (a == "--headless") {
        } else if (a == "--edit") {
            edit = true;
        } else if (a == "--scenes") {
            // An empty folder name would read /build.json.
            if (!value(scenes) || scenes.empty()) return fail("--scenes needs a folder");
        } else if (a == "--input") {
            if (!value(input) || input.empty()) return fail("--input needs a file");
        } else if (a == "--prefs") {
            if (!value(prefs) || prefs.empty()) return fail("--prefs needs a file");
        } else if (a == "--dump") {
            if (!value(dump) || dump.empty()) return fail("--dump needs a file");
        } else if (a == "--frames") {
            if (!value(v) || !parseNumber(v, frames) || frames < 0) return fail("--frames needs a whole number >= 0");
            framesGiven = true;
        } else if (a == "--dt") {
            if (!value(v) || !parseNumber(v, dt) || !std::isfinite(dt) || dt < 0.0f)
                return fail("--dt needs seconds >= 0");
        } else if (a == "--seed") {
            if (!value(v) || !parseNumber(v, seed)) return fail("--seed needs a whole number");
            seedGiven = true;
        } else if (a == "--screen") {
            auto x = v.npos;
            if (!value(v) || (x = v.find('x')) == v.npos || !parseNumber(v.substr(0, x), width) ||
                !parseNumber(v.substr(x + 1), height) || !eng::playableScreenSize({width, height}))
                return fail("--screen needs WxH from 1 to 16384 pixels, e.g. 1080x1920");
            screenGiven = true;
        } else {
            return fail("unknown option " + a + " (see --help)");
        }
    }

    // The runner reads assets as files.
    const eng::AssetSource assets = eng::fileAssets();
    std::optional<eng::InputScript> script;
    if (!input.empty()) {
        std::string error;
        script = eng::InputScript::load(input, &error, assets);
        if (!script) return fail(error);
        if (!seedGiven && script->seed()) seed = *script->seed();
        if (!screenGiven && script->screen()) {
            width = script->screen()->x;
            height = script->screen()->y;
        }
    }

    eng::World world;
    world.setErrorSink(app::writeErrorLine);
    world.log().addSink([](std::string_view line) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
    });
    world.setAssetSource(assets);
    world.setSeed(seed);
    world.random().reseed(seed);
    world.input().setScreenSize({width, height});
    if (!prefs.empty())
        world.setPrefs(std::make_unique<eng::FileKeyValueStore>(
            prefs, [](const std::string& m) { app::writeErrorLine("prefs: " + m); }));
    game::setUpWorld(world);
    world.setEditMode(edit);

    std::string error;
    if (!world.loadBuildList(scenes + "/build.json", &error)) return fail(error);
    // A refused load has already reported its one message (file, object, field).
    if (!world.loadScene(0)) return 2;

    // The seed goes to standard error, so a run can be replayed and stdout stays the game log.
    app::writeErrorLine("runner: seed " + std::to_string(seed));
    app::AutoplayBot bot;
    // Without --frames the bot plays each level of the build list once (with a generous cap).
    int levels = world.sceneCountInBuildSettings() - 1;
    if (autoplay && !framesGiven) frames = 4000LL * std::max(levels, 1);
    for (long long f = 0; f < frames; ++f) {
        if (script) dt = script->feed(static_cast<std::uint64_t>(f), world.input(), dt);
        if (autoplay) {
            bot.step(world);
            for (auto& line : bot.takeReports()) std::fprintf(stdout, "%s\n", line.c_str());
            if (!framesGiven && bot.levelsFinished() >= levels) break;
        }
        world.frame(dt);
    }
    std::fflush(stdout);

    if (!dump.empty()) {
        std::ofstream out(dump);
        out << world.dump().dump(1) << "\n";
        if (!out) return fail("cannot write " + dump);
    }
    return 0;
}
