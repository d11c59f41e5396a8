// Command line of the window front end.
#include "app/common/AppOptions.hpp"

#include <charconv>
#include <cstdlib>
#include <type_traits>

namespace app {

namespace {
// Display text only: the parser never reads it, so a new option or a changed default must be
// entered here as well as in the code.
const char* kHelp = R"(usage: runway [options]

Plays the game in a window (portrait 540x960 by default, resizable). Drag with the left mouse
button to steer; F1 shows the debug view.

  --scenes DIR         folder with a build list (build.json) and its scenes (default: the game's)
  --size WxH           window size in pixels
  --debug              start with the debug view on
  --log FILE           write every log line to FILE
  --screenshot FILE    after --frames N frames, write the last one as PNG and exit
  --frames N           frames to play, then exit
  --input FILE         play an input script (the runner's format)
  --autoplay           watch a bot play: it steers like a finger through the target look's
                       gates and around saws and walls, and taps the next-level button
  --record FILE        write what the player did as an input script, with the seed and each
                       frame's real delta, so the headless runner replays it exactly
  --msaa N             samples per pixel: 0 (off), 2, 4 or 8 (default: off under a software
                       renderer and on dense screens, else 4)
  --dt SECONDS         headless time: this real delta per frame instead of the clock
  --prefs FILE         key-value store file (default: the user's data folder,
                       $XDG_DATA_HOME/runway-runner/prefs.json, else
                       ~/.local/share/runway-runner/prefs.json)
  --reset-progress     clear the progress kept there (level reached, stars, hearts; not the
                       sound switches), then exit: the next start is at level 1
  --seed N             seed of the engine clock (default: from the clock, and recorded)
  --silent             no sound: the sound device is never opened (tests, fast replays)
  --help               this text
)";

// True only if the whole string is a number, so "12x" fails. By then the integer branch has
// already stored 12, so callers must discard the output on false.
template <class T>
bool number(const std::string& s, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        // strtod, not from_chars: the browser build's library lacks floating-point from_chars.
        char* end = nullptr;
        double v = std::strtod(s.c_str(), &end);
        // The empty test is needed: for "" strtod stops at the start, which is also the end, and
        // the second test alone would accept it.
        if (s.empty() || end != s.c_str() + s.size()) return false;
        out = static_cast<T>(v);
        return true;
    } else {
        // from_chars takes no leading space or plus sign, no minus for unsigned types, and reports
        // a value too large for the type as an error.
        auto r = std::from_chars(s.data(), s.data() + s.size(), out);
        return r.ec == std::errc() && r.ptr == s.data() + s.size();
    }
}
} // namespace

// Reads the arguments left to right and stops at the first bad one; a repeated option keeps its
// last value. Help also comes back as nullopt with its text in error, so the return value alone
// does not tell it from a mistake.
std::optional<AppOptions> parseAppOptions(int argc, char** argv, std::string* error) {
    AppOptions o;
    auto bad = [&](const std::string& m) -> std::optional<AppOptions> {
        *error = m;
        return std::nullopt;
    };
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i], v;
        // Moves i onto the next argument, so the loop does not read the value as an option. It
        // takes whatever stands there, even with leading dashes, which lets a negative number
        // reach the range checks.
        auto value = [&]() {
            if (i + 1 >= argc) return false;
            v = argv[++i];
            return true;
        };
        if (a == "--help" || a == "-h") {
            *error = kHelp;
            return std::nullopt;
        } else if (a == "--debug") {
            o.debug = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--silent") {
            o.silent = true;
        } else if (a == "--reset-progress") {
            o.resetProgress = true;
        } else if (a == "--scenes") {
            // An empty folder name would read /build.json.
            if (!value() || v.empty()) return bad("--scenes needs a folder");
            o.scenes = v;
        } else if (a == "--log") {
            // An empty name passes here and simply means no log, as App::start opens the file only
            // for a nonempty name.
            if (!value()) return bad("--log needs a file");
            o.logFile = v;
        } else if (a == "--screenshot") {
            if (!value()) return bad("--screenshot needs a file");
            o.screenshot = v;
        } else if (a == "--input") {
            if (!value() || v.empty()) return bad("--input needs a file");
            o.input = v;
        } else if (a == "--record") {
            if (!value()) return bad("--record needs a file");
            o.record = v;
        } else if (a == "--prefs") {
            if (!value() || v.empty()) return bad("--prefs needs a file");
            o.prefs = v;
        } else if (a == "--frames") {
            // Negative counts are refused because App::finished() reads them as no limit. Zero is
            // valid and finishes before the first frame.
            if (!value() || !number(v, o.frames) || o.frames < 0) return bad("--frames needs a whole number >= 0");
        } else if (a == "--seed") {
            std::uint64_t s;
            if (!value() || !number(v, s)) return bad("--seed needs a whole number");
            o.seed = s;
        } else if (a == "--dt") {
            float d;
            // Written as !(d >= 0) because strtod accepts "nan", which d < 0 would let through.
            if (!value() || !number(v, d) || !(d >= 0.0f)) return bad("--dt needs seconds >= 0");
            o.fixedDelta = d;
        } else if (a == "--msaa") {
            int n;
            if (!value() || !number(v, n) || (n != 0 && n != 2 && n != 4 && n != 8))
                return bad("--msaa needs 0, 2, 4 or 8");
            o.msaa = n;
        } else if (a == "--size") {
            auto x = std::string::npos;
            // The order matters: value() fills v, find sets x, and only then is v cut. "540x960"
            // splits at 3 into 540 and 960, while "540x960x2" leaves "960x2", which number()
            // rejects.
            if (!value() || (x = v.find('x')) == std::string::npos || !number(v.substr(0, x), o.width) ||
                !number(v.substr(x + 1), o.height) || o.width < 1 || o.height < 1 || o.width > 16384 ||
                o.height > 16384)
                return bad("--size needs WxH from 1 to 16384 pixels, e.g. 540x960");
        } else {
            return bad("unknown option " + a + " (see --help)");
        }
    }
    // Checked after the loop, so the order of the two options makes no difference.
    if (o.autoplay && !o.input.empty()) return bad("--autoplay and --input both steer: give one");
    // A screenshot is taken after the last frame, so it needs an end: 120 frames unless a count
    // was given. An explicit 0 is kept.
    if (!o.screenshot.empty() && o.frames < 0) o.frames = 120;
    return o;
}

} // namespace app
