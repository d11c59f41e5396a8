// The options of every front end, in one table: the window's and the runner's command lines and
// the page's address (?bot&speed=8) are read by the same rows, so an option means the same
// wherever it is given and --help lists exactly what that front end takes.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/common/FrontEnd.hpp"
#include "platform/Math.hpp"

namespace app {

struct Options {
    // Every front end.
    std::string scenes;              // folder with build.json; empty: the front end's own assets
    std::string input;               // input script to play
    std::string prefs;               // key-value store file; empty: the front end's default
    long long frames = -1;           // frames to play; -1: the front end's default
    std::optional<float> fixedDelta; // real seconds per frame in place of the clock
    std::optional<std::uint64_t> seed;
    bool autoplay = false; // a bot plays (app/autoplay/AutoplayBot)
    // The window.
    int width = 540, height = 960;
    bool debug = false;
    bool silent = false;        // never open the sound device
    bool resetProgress = false; // clear the progress kept in prefs, then exit
    std::string logFile;        // every log line, when set
    std::string screenshot;     // PNG of the last frame, then exit
    std::string record;         // write what the player did as an input script
    std::optional<int> msaa;    // unset: chosen by what it costs (desktop/Multisampling)
    // The runner.
    std::optional<eng::Vec2> screen; // screen size in pixels
    std::string dump;                // the loaded scenes' state as JSON at exit
    bool edit = false;               // load without playing, run the editor drawing
    bool listComponents = false;     // print the component listing and exit
    // The page.
    int lastLevel = 1;     // set before reading the address: the build list's last level
    int level = 0;         // start at this level; 0: the one kept in the store
    bool proofRun = false; // play the level's own proof script
    int speed = 1;         // game frames per display frame
    bool logToConsole = false;
    // Screen the input script was written for; its positions are scaled to the real screen.
    std::optional<eng::Vec2> scriptScreen;
};

// One option: --name on a command line, name= (or name alone, for a switch) in the address.
struct OptionRow {
    std::string_view name = {};
    std::string_view argument = {}; // what follows it in the help ("N", "FILE"); empty for a switch
    unsigned frontEnds = 0;         // FrontEnd bits that accept it
    std::string_view help = {};     // a '\n' continues the text on the next help line
    std::string_view needs = {};    // a refused value is told "--name needs " this
    bool (*apply)(Options&, std::string_view value) = nullptr; // false: the value is refused
    // Where what it needs depends on the game (the number of levels), in place of needs.
    std::string (*needsFor)(const Options&) = nullptr;
    std::string_view windowDefault = {}, runnerDefault = {};
    bool endsParsing = false; // --help, --components: the rest of the line is not read
};

std::span<const OptionRow> optionTable();
bool accepts(const OptionRow& row, FrontEnd frontEnd);

struct CommandLine {
    enum class Outcome { Run, Help, Bad } outcome = Outcome::Run;
    Options options;
    std::string message; // the help text, or the one line that says what is wrong
};

// Reads argv (argv[0] is the program); stops at the first bad option.
CommandLine parseCommandLine(FrontEnd frontEnd, int argc, const char* const* argv);

// The page's address: the value of a parameter, or nullopt when it is absent.
using QueryLookup = std::function<std::optional<std::string>(std::string_view name)>;

// Applies the address's parameters to options (filled in by the page beforehand: scenes,
// lastLevel). A bad value keeps its default and adds a short line to notices, so the game
// still starts and the player sees why the parameter did nothing.
void applyPageQuery(const QueryLookup& lookup, Options& options, std::vector<std::string>& notices);

// The --help text of the window or the runner.
std::string helpText(FrontEnd frontEnd);

} // namespace app
