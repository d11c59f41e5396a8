// Options shared by the window and the browser front ends.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct Vec2Size {
    float width, height;
};

struct AppOptions {
    std::string scenes; // folder with build.json
    int width = 540, height = 960;
    bool debug = false;
    std::string logFile;        // every log line, when set
    std::string screenshot;     // PNG of the last frame, then exit
    long long frames = -1;      // frames to play; -1: until the window closes
    std::string input;          // input script to play
    bool autoplay = false;      // a bot plays (app/autoplay/AutoplayBot)
    bool silent = false;        // never open the sound device
    std::string record;         // write what the player did as an input script
    std::string prefs;          // key-value store file; default: the user's data folder
    bool resetProgress = false; // clear the progress kept in prefs, then exit
    std::optional<std::uint64_t> seed;
    std::optional<float> fixedDelta; // headless time: this real delta per frame
    // Screen the input script was written for; its positions are scaled to the real screen.
    std::optional<Vec2Size> scriptScreen;
    // Samples per pixel of the window; unset: chosen by what they cost (see desktop/Multisampling).
    std::optional<int> msaa;
};

// Parses argv; on a bad option returns nullopt with a message in error ("" for --help, with
// the help text in error).
std::optional<AppOptions> parseAppOptions(int argc, char** argv, std::string* error);

} // namespace app
