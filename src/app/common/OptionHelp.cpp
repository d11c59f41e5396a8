// The --help text: each front end's introduction, its rows of the options table, and what it
// says after them.
#include <algorithm>

#include "app/common/Options.hpp"

namespace app {

namespace {

// Tested only when a default note is joined to its help text. The breaks inside a help text are
// the row's own '\n', so a long line there is not wrapped.
constexpr std::size_t kWidth = 100; // no help line is longer

// The blank line at the end separates the introduction from the first option, since helpText adds
// no spacing of its own.
const char* kWindowIntro = R"(usage: runway [options]

Plays the game in a window (portrait 540x960 by default, resizable). Drag with the left mouse
button to steer; F1 shows the debug view.

)";

const char* kRunnerIntro = R"(usage: runner --headless [options]

Plays the game without a window. The same options and input always print the same output.

)";

// The literal opens with a line break, which leaves a blank line after the last option row.
const char* kRunnerAfter = R"(
Input scripts (--input FILE): one event a line ('#' starts a comment), frames counted from 0:
  <frame> down <x> <y>    finger or left button pressed at pixel x, y
  <frame> move <x> <y>    pointer moved
  <frame> up              released (a down and an up in one frame count as held for that frame)
  <frame> cancel          the touch was cancelled (a release)
  <frame> keyup <name>    key released ("space", "escape", "left", ...; a browser's names such
                          as "ArrowLeft" are taken too)
  <frame> dt <seconds>    real delta from that frame on
  0 seed <n>              seed of a recorded run (unless --seed)
  <frame> screen <w> <h>  screen size from that frame on (frame 0's unless --screen)
A window run recorded with `runway --record FILE` replays exactly with --input FILE and the
same --prefs state. Pixels have their origin at the bottom left of the screen.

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

// The option as typed, such as "--size WxH", or the bare "--debug" for a switch. helpText measures
// and prints this same text, so the column always fits it.
std::string usage(const OptionRow& row) {
    std::string u = "--" + std::string(row.name);
    if (!row.argument.empty()) u += " " + std::string(row.argument);
    return u;
}

} // namespace

// Goes over the table twice: first to find the widest option this front end accepts, then to print
// the rows in table order with their help aligned in one column.
std::string helpText(FrontEnd frontEnd) {
    std::size_t column = 0;
    for (const OptionRow& row : optionTable())
        if (accepts(row, frontEnd)) column = std::max(column, usage(row).size());
    // For the window the longest is "--screenshot FILE" with 17 characters, so help starts at
    // column 21; for the runner it is 12, giving 16.
    column += 4; // two blanks before the option, two after the longest

    std::string text = frontEnd == FrontEnd::Runner ? kRunnerIntro : kWindowIntro;
    for (const OptionRow& row : optionTable()) {
        if (!accepts(row, frontEnd)) continue;
        std::string help(row.help);
        const std::string_view byDefault = frontEnd == FrontEnd::Runner ? row.runnerDefault : row.windowDefault;
        if (!byDefault.empty()) {
            const std::string note = "(default: " + std::string(byDefault) + ")";
            // Without a '\n', rfind gives npos, and adding 1 wraps it to 0, so the whole help text
            // counts as the last line.
            const std::size_t lastLine = help.size() - (help.rfind('\n') + 1);
            // Only the note's first line has to fit beside the help; min turns npos into the full
            // length when the note is a single line.
            const std::size_t noteLine = std::min(note.find('\n'), note.size());
            // The 1 is the joining blank. For --frames the help has 65 characters: the runner's
            // note makes 16 + 65 + 1 + 14 = 96 and stays on the line, the window's makes 21 + 65 +
            // 1 + 34 = 121 and moves to the next.
            help += column + lastLine + 1 + noteLine > kWidth ? "\n" : " ";
            help += note;
        }
        std::string lead = "  " + usage(row);
        // Pads and never cuts, because column is at least four more than any accepted option's
        // usage.
        lead.resize(column, ' ');
        text += lead;
        // Copied character by character so that continuation lines, those of the default note
        // included, are indented to the help column.
        for (char c : help) {
            text += c;
            if (c == '\n') text += std::string(column, ' ');
        }
        text += '\n';
    }
    if (frontEnd == FrontEnd::Runner) text += kRunnerAfter;
    return text;
}

} // namespace app
