// The rows of the options table: what each option is called, which front ends take it, what its
// help says and how its value lands in the options.
#include "app/common/NumberText.hpp"
#include "app/common/Options.hpp"
#include "platform/Input.hpp"

#include <limits>
#include <string>

namespace app {

namespace {

// FrontEnd is an enum class and does not convert to a number by itself; these are its values as
// plain bits, so that a row can combine them.
constexpr unsigned kWindow = static_cast<unsigned>(FrontEnd::Window);
constexpr unsigned kPage = static_cast<unsigned>(FrontEnd::Page);
constexpr unsigned kRunner = static_cast<unsigned>(FrontEnd::Runner);
// The front ends that read argv: 1 | 4 = 5. The page's bit, 2, is left out, so a row for all three
// adds kPage.
constexpr unsigned kCommandLine = kWindow | kRunner;

// A path must name something: an empty folder name would read /build.json.
bool path(std::string& out, std::string_view v) {
    // Copies the text, so the option does not depend on argv's storage. It is stored before the
    // check: an empty path is refused but has already replaced the old value, and parseCommandLine
    // then stops with an error.
    out = v;
    return !v.empty();
}

// "WxH" split at the x.
bool twoParts(std::string_view v, std::string_view& w, std::string_view& h) {
    // The first 'x' splits, and both parts are views into v. "540x960" gives "540" and "960";
    // "540x960x2" gives "960x2" as the height and "x960" an empty width, which the number parsers
    // then refuse.
    const auto x = v.find('x');
    if (x == std::string_view::npos) return false;
    w = v.substr(0, x);
    h = v.substr(x + 1);
    return true;
}

// A switch: present means on.
bool on(bool& flag) {
    // Returns true so that a row's apply can be this one call: a switch has no value that could be
    // refused. In the page's address bot=0 therefore turns the bot on as well.
    flag = true;
    return true;
}

// The page shows no help (its options come in its address): its build leaves the texts out.
consteval std::string_view help(std::string_view text) {
#ifdef __EMSCRIPTEN__
    // Keeps the unused parameter from causing a warning. Only help texts go through this function;
    // the needs texts stay in the page's build, because applyPageQuery shows them in its notices.
    static_cast<void>(text);
    return {}; // not even a pointer to the text, or the text is kept
#else
    return text;
#endif
}

// Int is deduced from out, lo and hi together, so all three must have the same type; that is why
// the frames row passes 0LL for its long long.
template <class Int>
bool whole(Int& out, std::string_view v, Int lo, Int hi) {
    // out changes only on success: a width of "0" with lo = 1 is refused and leaves the earlier
    // width in place.
    auto n = parseWhole<Int>(v, lo, hi);
    if (n) out = *n;
    return n.has_value();
}

// Table order is the order of the help and also the order in which the page's parameters are
// applied, whatever their order in the address. A name may appear twice ("autoplay", "log") as
// long as the rows share no front end, since the lookup takes the first accepted match. Designated
// initializers must follow OptionRow's member order, and each lambda must capture nothing to
// become a function pointer. The default texts are only printed: changing one changes no
// behaviour. The level row reads lastLevel when applied, so the page has to set that first; with
// its initial 1, only level 1 is accepted.
constexpr OptionRow kRows[] = {
    {.name = "headless",
     .frontEnds = kRunner,
     .help = help("no window (the runner never opens one)"),
     .apply = [](Options&, std::string_view) { return true; }},
    {.name = "scenes",
     .argument = "DIR",
     .frontEnds = kCommandLine,
     .help = help("folder with a build list (build.json) and its scenes\n(default: the game's own assets)"),
     .needs = "a folder",
     .apply = [](Options& o, std::string_view v) { return path(o.scenes, v); }},
    {.name = "frames",
     .argument = "N",
     .frontEnds = kCommandLine | kPage,
     .help = help("frames to play, then exit (the page holds the last on its canvas)"),
     .needs = "a whole number >= 0",
     .apply = [](Options& o,
                 std::string_view v) { return whole(o.frames, v, 0LL, std::numeric_limits<long long>::max()); },
     .windowDefault = "until the window closes",
     .runnerDefault = "600"},
    {.name = "dt",
     .argument = "SECONDS",
     .frontEnds = kCommandLine,
     .help = help("this real time per frame, whatever the clock says"),
     .needs = "seconds >= 0",
     .apply =
         [](Options& o, std::string_view v) {
             // Zero is accepted and there is no upper limit but the largest float. A refused value
             // leaves the optional empty, so testing it afterwards tells whether the text was a
             // number in range.
             o.fixedDelta = parseDecimal(v, 0.0f);
             return o.fixedDelta.has_value();
         },
     .runnerDefault = "1/60"},
    {.name = "input",
     .argument = "FILE",
     .frontEnds = kCommandLine,
     .help = help("play an input script (its format: runner --help, \"Input scripts\")"),
     .needs = "a file",
     .apply = [](Options& o, std::string_view v) { return path(o.input, v); }},
    {.name = "autoplay",
     .frontEnds = kCommandLine,
     .help = help("a bot plays like a finger: it steers through the target look's gates and\n"
                  "around saws and walls, taps the next-level (or return) button, and prints\n"
                  "each finished level's labels; in the runner, without --frames it plays\n"
                  "every level once"),
     .apply = [](Options& o, std::string_view) { return on(o.autoplay); }},
    {.name = "seed",
     .argument = "N",
     .frontEnds = kCommandLine | kPage,
     .help = help("seed of the engine clock and random numbers"),
     .needs = "a whole number",
     .apply =
         [](Options& o, std::string_view v) {
             // The unsigned type takes the full 64-bit range but no minus sign, so "-1" is refused
             // instead of wrapping to a huge seed. A given 0 still counts as a seed, because the
             // optional then holds a value.
             o.seed = parseWhole<std::uint64_t>(v);
             return o.seed.has_value();
         },
     .windowDefault = "from the clock, and recorded",
     .runnerDefault = "0, or a recorded script's"},
    {.name = "prefs",
     .argument = "FILE",
     .frontEnds = kCommandLine,
     .help = help("key-value store file"),
     .needs = "a file",
     .apply = [](Options& o, std::string_view v) { return path(o.prefs, v); },
     .windowDefault = "the user's data folder,\n$XDG_DATA_HOME/runway-runner/prefs.json, else\n"
                      "~/.local/share/runway-runner/prefs.json",
     .runnerDefault = "in memory, nothing kept"},

    // The window's own.
    {.name = "size",
     .argument = "WxH",
     .frontEnds = kWindow,
     .help = help("window size in pixels"),
     .needs = "WxH from 1 to 16384 pixels, e.g. 540x960",
     .apply =
         [](Options& o, std::string_view v) {
             std::string_view w, h;
             // The width is stored before the height is looked at: "800x0" sets 800 and is then
             // refused. On the command line that does no harm, as parsing ends there with an
             // error.
             return twoParts(v, w, h) && whole(o.width, w, 1, 16384) && whole(o.height, h, 1, 16384);
         },
     .windowDefault = "540x960, portrait"},
    {.name = "debug",
     .frontEnds = kWindow,
     .help = help("start with the debug view on (F1 toggles it)"),
     .apply = [](Options& o, std::string_view) { return on(o.debug); }},
    {.name = "log",
     .argument = "FILE",
     .frontEnds = kWindow,
     .help = help("write every log line to FILE"),
     .needs = "a file",
     .apply = [](Options& o, std::string_view v) { return path(o.logFile, v); }},
    {.name = "screenshot",
     .argument = "FILE",
     .frontEnds = kWindow,
     .help = help("after --frames N frames (default 120), write the last one as PNG and exit"),
     .needs = "a file",
     .apply = [](Options& o, std::string_view v) { return path(o.screenshot, v); }},
    {.name = "record",
     .argument = "FILE",
     .frontEnds = kWindow,
     .help = help("write what the player did as an input script, with the seed and each\n"
                  "frame's real delta, so the headless runner replays it exactly"),
     .needs = "a file",
     .apply = [](Options& o, std::string_view v) { return path(o.record, v); }},
    {.name = "msaa",
     .argument = "N",
     .frontEnds = kWindow,
     .help = help("samples per pixel: 0 (off), 2, 4 or 8"),
     .needs = "0, 2, 4 or 8",
     .apply =
         [](Options& o, std::string_view v) {
             // The range alone would let 1, 3, 5, 6 and 7 through, so the list is checked as well.
             auto n = parseWhole<int>(v, 0, 8);
             if (!n || (*n != 0 && *n != 2 && *n != 4 && *n != 8)) return false;
             // Stored only after the check. An explicit 0 means off, whereas an unset value leaves
             // the choice to the program.
             o.msaa = *n;
             return true;
         },
     .windowDefault = "off under a software renderer and on dense screens, else 4"},
    {.name = "reset-progress",
     .frontEnds = kWindow,
     .help = help("clear the progress kept in --prefs (level reached, stars, hearts; not the\n"
                  "sound switches), then exit: the next start is at level 1"),
     .apply = [](Options& o, std::string_view) { return on(o.resetProgress); }},
    {.name = "silent",
     .frontEnds = kWindow,
     .help = help("no sound: the sound device is never opened (tests, fast replays)"),
     .apply = [](Options& o, std::string_view) { return on(o.silent); }},

    // The runner's own.
    {.name = "screen",
     .argument = "WxH",
     .frontEnds = kRunner,
     .help = help("screen size in pixels"),
     .needs = "WxH from 1 to 16384 pixels, e.g. 1080x1920",
     .apply =
         [](Options& o, std::string_view v) {
             std::string_view w, h;
             if (!twoParts(v, w, h)) return false;
             // Parsed as decimals, unlike the window's --size, because the screen is kept as a
             // pair of floats: "1080.5" passes this step.
             auto x = parseDecimal(w), y = parseDecimal(h);
             // Both numbers are tested before they are read; the short-circuit keeps an empty
             // optional from being dereferenced. The limits come from playableScreenSize, so the
             // needs text above has to name the same ones.
             if (!x || !y || !eng::playableScreenSize({*x, *y})) return false;
             // Set only once both parts have passed, so screen never holds half a size.
             o.screen = eng::Vec2(*x, *y);
             return true;
         },
     .runnerDefault = "1080x1920, or a recorded script's"},
    {.name = "dump",
     .argument = "FILE",
     .frontEnds = kRunner,
     .help = help("write the state of all loaded scenes as JSON at exit"),
     .needs = "a file",
     .apply = [](Options& o, std::string_view v) { return path(o.dump, v); }},
    {.name = "edit",
     .frontEnds = kRunner,
     .help = help("load the scenes without playing them; run the editor drawing each frame"),
     .apply = [](Options& o, std::string_view) { return on(o.edit); }},
    {.name = "components",
     .frontEnds = kRunner,
     .help = help("list every component class with its fields (markdown) and exit"),
     .apply = [](Options& o, std::string_view) { return on(o.listComponents); },
     .endsParsing = true},

    // The page's own, as its address gives them.
    {.name = "fixed",
     .argument = "N",
     .frontEnds = kPage,
     .help = help("game frames of 1/N s whatever the clock says, so a test's run plays the\n"
                  "same on any machine, however slowly it draws"),
     .needs = "a whole number from 10 to 240",
     .apply =
         [](Options& o, std::string_view v) {
             // The lower bound also keeps zero out of the division below. 10 gives steps of 0.1 s,
             // 60 about 0.0167 s and 240 about 0.0042 s.
             auto n = parseWhole<int>(v, 10, 240);
             // Not the last word on the delta: when the address also asks for a proof run without
             // the bot, applyPageQuery replaces it with 1/60 s after all rows are applied.
             if (n) o.fixedDelta = 1.0f / static_cast<float>(*n);
             return n.has_value();
         }},
    {.name = "level",
     .argument = "N",
     .frontEnds = kPage,
     .help = help("start at this level"),
     .apply = [](Options& o, std::string_view v) { return whole(o.level, v, 1, o.lastLevel); },
     .needsFor = [](const Options& o) { return "a whole number from 1 to " + std::to_string(o.lastLevel); }},
    {.name = "bot",
     .frontEnds = kPage,
     .help = help("a bot plays every level in a row, steering by what it sees"),
     .apply = [](Options& o, std::string_view) { return on(o.autoplay); }},
    {.name = "autoplay",
     .frontEnds = kPage,
     .help = help("the level's own proof run, in game frames of 1/60 s, scaled to the screen"),
     .apply = [](Options& o, std::string_view) { return on(o.proofRun); }},
    {.name = "speed",
     .argument = "N",
     .frontEnds = kPage,
     .help = help("game frames per display frame, for the bot or a proof run"),
     .needs = "a whole number from 1 to 16",
     .apply = [](Options& o, std::string_view v) { return whole(o.speed, v, 1, 16); }},
    {.name = "log",
     .frontEnds = kPage,
     .help = help("the game's log lines on the browser's console"),
     .apply = [](Options& o, std::string_view) { return on(o.logToConsole); }},

    {.name = "help",
     .frontEnds = kCommandLine,
     .help = help("this text"),
     .apply = [](Options&, std::string_view) { return true; },
     .endsParsing = true},
};

} // namespace

// The span views a static table, so the row pointers and references that callers take from it stay
// valid for the whole run.
std::span<const OptionRow> optionTable() { return kRows; }

// Tests one bit: a kCommandLine row has 5, so the runner (4) gives 5 & 4 = 4 and is accepted,
// while the page (2) gives 0 and is not.
bool accepts(const OptionRow& row, FrontEnd frontEnd) { return (row.frontEnds & static_cast<unsigned>(frontEnd)) != 0; }

} // namespace app
