// Reads a command line or the page's address through the options table.
#include <algorithm>

#include "app/common/Options.hpp"

namespace app {

namespace {

constexpr std::size_t kShownValueBytes = 32; // a notice shows no longer value than this

const OptionRow* find(std::string_view name, FrontEnd frontEnd) {
    for (const OptionRow& row : optionTable())
        if (row.name == name && accepts(row, frontEnd)) return &row;
    return nullptr;
}

std::string needsOf(const OptionRow& row, const Options& o) {
    return row.needsFor ? row.needsFor(o) : std::string(row.needs);
}

} // namespace

CommandLine parseCommandLine(FrontEnd frontEnd, int argc, const char* const* argv) {
    CommandLine line;
    auto bad = [&](std::string message) {
        line.outcome = CommandLine::Outcome::Bad;
        line.message = std::move(message);
        return line;
    };
    Options& o = line.options;
    auto refused = [&](const OptionRow& row) {
        return bad("--" + std::string(row.name) + " needs " + needsOf(row, o));
    };
    for (int i = 1; i < argc; ++i) {
        std::string_view given = argv[i];
        if (given == "-h") given = "--help";
        const OptionRow* row = given.starts_with("--") ? find(given.substr(2), frontEnd) : nullptr;
        if (!row) return bad("unknown option " + std::string(given) + " (see --help)");
        std::string_view value;
        if (!row->argument.empty()) {
            if (i + 1 >= argc) return refused(*row);
            value = argv[++i];
        }
        if (!row->apply(o, value)) return refused(*row);
        if (row->name == "help") {
            line.outcome = CommandLine::Outcome::Help;
            line.message = helpText(frontEnd);
            return line;
        }
        if (row->endsParsing) return line;
    }
    if (o.autoplay && !o.input.empty()) return bad("--autoplay and --input both steer: give one");
    if (!o.screenshot.empty() && o.frames < 0) o.frames = 120;
    return line;
}

void applyPageQuery(const QueryLookup& lookup, Options& o, std::vector<std::string>& notices) {
    for (const OptionRow& row : optionTable()) {
        if (!accepts(row, FrontEnd::Page)) continue;
        const std::optional<std::string> value = lookup(row.name);
        if (!value) continue;
        const Options before = o;
        if (row.apply(o, row.argument.empty() ? std::string_view() : std::string_view(*value))) continue;
        o = before; // a refused value changes nothing
        const std::string shown = value->size() < kShownValueBytes ? *value : "…";
        notices.push_back("Ignored " + std::string(row.name) + "=" + shown + " (" + needsOf(row, o) + ")");
    }
    if (o.autoplay) {
        o.proofRun = false; // the bot plays every level: no one level's script
    } else if (o.proofRun) {
        // Written for 1080x1920 at 60 frames a second: played in game frames of 1/60 s and scaled
        // to this screen.
        o.input = o.scenes + "/autoplay/level" + std::to_string(std::max(o.level, 1)) + ".txt";
        o.fixedDelta = 1.0f / 60.0f;
        o.scriptScreen = eng::Vec2(1080.0f, 1920.0f);
    }
    if (!o.autoplay && o.input.empty()) o.speed = 1; // fast-forward is for the bot or a proof run
}

} // namespace app
