// The options table as each front end reads it: good options land in the settings, bad ones get
// one message, --help lists what that front end takes, and the page's address maps onto the
// same options with a notice for a bad value.
#include "app/common/Options.hpp"
#include "app/desktop/Multisampling.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <vector>

namespace {

using app::FrontEnd;
using Outcome = app::CommandLine::Outcome;

// Builds what main would receive: the program's name goes first, then the options. The pointers
// are taken after the insert, because inserting moves the strings and would leave earlier pointers
// stale. Both vectors end with this call, so the result must not point into them. No null pointer
// closes argv, so only the count marks its end.
app::CommandLine parse(FrontEnd frontEnd, std::vector<std::string> args) {
    args.insert(args.begin(), "program");
    std::vector<const char*> argv;
    for (auto& a : args) argv.push_back(a.c_str());
    return app::parseCommandLine(frontEnd, static_cast<int>(argv.size()), argv.data());
}

TEST(Options, GoodOptionsLandInTheSettings) {
    auto line = parse(FrontEnd::Window,
                      {"--size", "390x844", "--autoplay", "--dt", "0.02", "--seed", "7", "--screenshot", "s.png"});
    // A refused line stops the test here with its message, before the settings are compared.
    ASSERT_EQ(line.outcome, Outcome::Run) << line.message;
    const app::Options& o = line.options;
    EXPECT_EQ(o.width, 390);
    EXPECT_EQ(o.height, 844);
    EXPECT_TRUE(o.autoplay);
    // An unset step reads as 0 through value_or, so it fails the comparison instead of reading an
    // empty optional.
    EXPECT_FLOAT_EQ(o.fixedDelta.value_or(0), 0.02f);
    EXPECT_EQ(o.seed.value_or(0), 7u);
    EXPECT_EQ(o.frames, 120) << "a screenshot without --frames comes after 120 frames";
    EXPECT_FALSE(o.msaa) << "unset: the window chooses by cost";
    // Asking for 0 is a choice of its own and must arrive as 0, while leaving the option out, as
    // above, lets the window decide.
    auto off = parse(FrontEnd::Window, {"--msaa", "0"});
    ASSERT_EQ(off.outcome, Outcome::Run) << off.message;
    EXPECT_EQ(off.options.msaa, 0);

    // The runner's values sit at edges: the half pixel in 720.5 must survive, the seed is the
    // largest 64-bit number and would not fit a signed type, and an explicit 0 frames must not be
    // taken for a missing option and replaced by the default.
    auto runner = parse(FrontEnd::Runner,
                        {"--headless", "--screen", "720.5x1280", "--seed", "18446744073709551615", "--frames", "0",
                         "--edit", "--dump", "d.json"});
    ASSERT_EQ(runner.outcome, Outcome::Run) << runner.message;
    EXPECT_EQ(runner.options.screen, eng::Vec2(720.5f, 1280.0f));
    EXPECT_EQ(runner.options.seed, UINT64_MAX);
    EXPECT_EQ(runner.options.frames, 0);
    EXPECT_TRUE(runner.options.edit);
    EXPECT_EQ(runner.options.dump, "d.json");
}

// The two Mali rows differ only in scale, so the scale alone turns the samples off there. The AMD
// name also contains "LLVM" yet keeps 4 samples, so finding that word is not enough to tell a
// software renderer.
TEST(Options, MultisamplingIsOffWhereItCostsMostAndShowsLeast) {
    struct Case {
        const char* renderer;
        float scale;
        int samples;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 1.0f, 0},
        {"Google SwiftShader", 1.0f, 0},
        {"Mali-G78", 2.75f, 0}, // a phone's dense screen
        {"Mali-G78", 1.0f, 4},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)", 1.25f, 4},
    };
    for (auto& c : cases) EXPECT_EQ(app::defaultSamples(c.renderer, c.scale), c.samples) << c.renderer;
}

TEST(Options, BadOptionsGetOneMessage) {
    const FrontEnd W = FrontEnd::Window, R = FrontEnd::Runner;
    // The message is compared whole, so a changed wording or limit must be changed here too. A
    // missing value gets the same message as a bad one, as both --msaa rows show. The width 1e-45
    // is above zero but below one pixel, so a check for a positive size would wrongly let it in.
    struct Case {
        FrontEnd frontEnd;
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {W, {"--size", "390"}, "--size needs WxH from 1 to 16384 pixels, e.g. 540x960"},
        {W, {"--size", "0x960"}, "--size needs WxH from 1 to 16384 pixels, e.g. 540x960"},
        {W, {"--size", "540x99999"}, "--size needs WxH from 1 to 16384 pixels, e.g. 540x960"},
        {W, {"--size", "540x960x2"}, "--size needs WxH from 1 to 16384 pixels, e.g. 540x960"},
        {R, {"--screen", "1e-45x1920"}, "--screen needs WxH from 1 to 16384 pixels, e.g. 1080x1920"},
        {W, {"--dt", "-1"}, "--dt needs seconds >= 0"},
        {W, {"--dt", "inf"}, "--dt needs seconds >= 0"}, // no frame may last forever
        {R, {"--dt", "nan"}, "--dt needs seconds >= 0"},
        {R, {"--dt", " 0.02"}, "--dt needs seconds >= 0"},
        {W, {"--seed", "x"}, "--seed needs a whole number"},
        {R, {"--seed", "-3"}, "--seed needs a whole number"},
        {R, {"--frames"}, "--frames needs a whole number >= 0"},
        {R, {"--frames", "1e3"}, "--frames needs a whole number >= 0"},
        {W, {"--autoplay", "--input", "a.txt"}, "--autoplay and --input both steer: give one"},
        {R, {"--input", "a.txt", "--autoplay"}, "--autoplay and --input both steer: give one"},
        {W, {"--frobnicate"}, "unknown option --frobnicate (see --help)"},
        {W, {"frames"}, "unknown option frames (see --help)"},
        {R, {"--size", "540x960"}, "unknown option --size (see --help)"}, // the window's, not the runner's
        {W, {"--dump", "d.json"}, "unknown option --dump (see --help)"},
        {W, {"--fixed", "60"}, "unknown option --fixed (see --help)"}, // the page's
        {W, {"--msaa", "3"}, "--msaa needs 0, 2, 4 or 8"},
        {W, {"--msaa"}, "--msaa needs 0, 2, 4 or 8"},
        {R, {"--scenes", ""}, "--scenes needs a folder"}, // not /build.json
        {W, {"--input", ""}, "--input needs a file"},
        {W, {"--log", ""}, "--log needs a file"},
    };
    for (auto& c : cases) {
        auto line = parse(c.frontEnd, c.args);
        EXPECT_EQ(line.outcome, Outcome::Bad) << c.says;
        EXPECT_EQ(line.message, c.says);
    }
}

TEST(Options, HelpListsExactlyTheOptionsOfItsFrontEnd) {
    for (FrontEnd frontEnd : {FrontEnd::Window, FrontEnd::Runner}) {
        auto line = parse(frontEnd, {"--help", "--frobnicate"}); // help is given before the rest is read
        ASSERT_EQ(line.outcome, Outcome::Help);
        // The short form must give the same text, letter for letter.
        EXPECT_EQ(parse(frontEnd, {"-h"}).message, line.message);
        for (const app::OptionRow& row : app::optionTable()) {
            // The line break and indent keep a mention inside another option's description from
            // counting as its entry. The space after the name keeps --screen from being found in
            // --screenshot.
            const bool listed = line.message.find("\n  --" + std::string(row.name) + " ") != std::string::npos;
            const auto& rows = app::optionTable();
            // A name may stand in several table rows for different front ends, so an option counts
            // as taken when one of the rows with its name accepts this front end.
            const bool taken = std::any_of(rows.begin(), rows.end(), [&](const app::OptionRow& r) {
                return r.name == row.name && app::accepts(r, frontEnd);
            });
            EXPECT_EQ(listed, taken) << row.name;
        }
        const std::string_view text = line.message;
        // Steps through the text line by line. The last line may have no line break; find then
        // returns npos, which min turns into the text's length. For "ab\ncd" the lines run from 0
        // to 2 and from 3 to 5, and the next start, 6, ends the loop.
        for (std::size_t at = 0, next; at < text.size(); at = next + 1) {
            next = std::min(text.find('\n', at), text.size());
            EXPECT_LE(next - at, 100u) << text.substr(at, next - at);
        }
    }
    EXPECT_NE(helpText(FrontEnd::Runner).find("--frames N"), std::string::npos);
    EXPECT_NE(helpText(FrontEnd::Runner).find("(default: 600)"), std::string::npos);
    EXPECT_NE(helpText(FrontEnd::Window).find("(default: until the window closes)"), std::string::npos);
    // Listing the components also ends the reading, since the unknown option after it would
    // otherwise make the line bad. Unlike help, the outcome is Run with a flag set.
    auto components = parse(FrontEnd::Runner, {"--components", "--frobnicate"});
    EXPECT_EQ(components.outcome, Outcome::Run);
    EXPECT_TRUE(components.options.listComponents);
}

// Plays the page's part: it holds the address parameters and runs them through applyPageQuery on
// construction, so a test only looks at the resulting options and notices.
struct Page {
    std::map<std::string, std::string, std::less<>> query;
    app::Options options;
    std::vector<std::string> notices;
    Page(std::initializer_list<std::pair<const std::string, std::string>> q) : query(q) {
        // These come before the query is applied because its results depend on them: the folder
        // starts the script's path, and the last level is the upper bound in the notice "from 1 to
        // 8".
        options.scenes = "/assets";
        options.lastLevel = 8;
        app::applyPageQuery(
            [&](std::string_view name) -> std::optional<std::string> {
                auto at = query.find(name);
                // A missing parameter gives no value, while one such as bot, present without a
                // value, gives an empty string. Switches depend on that difference.
                return at == query.end() ? std::nullopt : std::optional(at->second);
            },
            options, notices);
    }
};

TEST(Options, ThePageAddressMapsOntoTheSameOptions) {
    // The page's fixed is a rate in frames per second, so 30 becomes a step of 1/30 second, where
    // --dt takes the seconds directly.
    Page bot({{"bot", ""}, {"speed", "8"}, {"seed", "3"}, {"fixed", "30"}});
    EXPECT_TRUE(bot.options.autoplay);
    EXPECT_EQ(bot.options.speed, 8);
    EXPECT_EQ(bot.options.seed, 3u);
    EXPECT_FLOAT_EQ(bot.options.fixedDelta.value_or(0), 1.0f / 30.0f);
    EXPECT_TRUE(bot.notices.empty());

    // On the page, autoplay picks a recorded script for the level and leaves options.autoplay off;
    // bot is what turns that on. The script brings its own step and screen size, so fixed=30 gives
    // way to 1/60.
    Page proof({{"autoplay", ""}, {"level", "2"}, {"fixed", "30"}});
    EXPECT_FALSE(proof.options.autoplay);
    EXPECT_EQ(proof.options.level, 2);
    EXPECT_EQ(proof.options.input, "/assets/autoplay/level2.txt");
    EXPECT_FLOAT_EQ(proof.options.fixedDelta.value_or(0), 1.0f / 60.0f) << "a proof run plays as written";
    EXPECT_EQ(proof.options.scriptScreen, eng::Vec2(1080.0f, 1920.0f));

    // With no level in the address, the script of level 1 is used.
    EXPECT_EQ(Page({{"autoplay", ""}}).options.input, "/assets/autoplay/level1.txt");
    EXPECT_TRUE(Page({{"bot", ""}, {"autoplay", ""}}).options.input.empty()) << "the bot plays every level";
    EXPECT_EQ(Page({{"speed", "8"}}).options.speed, 1) << "fast-forward is for the bot or a proof run";
    EXPECT_TRUE(Page({{"dump", "x"}, {"prefs", "x"}}).options.dump.empty()) << "command-line options are not read";
    EXPECT_EQ(Page({{"frames", "10"}}).options.frames, 10) << "the page holds its tenth frame for a test";
}

TEST(Options, ABadPageValueKeepsItsDefaultWithANotice) {
    struct Case {
        const char* name;
        std::string value;
        const char* notice;
    } cases[] = {
        {"level", "99999", "Ignored level=99999 (a whole number from 1 to 8)"},
        {"level", "0", "Ignored level=0 (a whole number from 1 to 8)"},
        {"level", "4294967299", "Ignored level=4294967299 (a whole number from 1 to 8)"},
        {"speed", "fast", "Ignored speed=fast (a whole number from 1 to 16)"},
        {"fixed", "1000", "Ignored fixed=1000 (a whole number from 10 to 240)"},
        {"seed", "-1", "Ignored seed=-1 (a whole number)"},
        {"level", std::string(40, '9'), "Ignored level=… (a whole number from 1 to 8)"},
    };
    for (auto& c : cases) {
        // The bot is in each address because speed is ignored without it. That way a speed left at
        // 1 comes from the bad value and not from a missing bot.
        Page page({{"bot", ""}, {c.name, c.value}});
        ASSERT_EQ(page.notices.size(), 1u) << c.notice;
        // Ten digits are quoted in full, but the forty nines are replaced by an ellipsis, which
        // keeps the notice short.
        EXPECT_EQ(page.notices[0], c.notice);
        // All four settings are checked for each case, so a bad value may not leak into another
        // setting either.
        EXPECT_EQ(page.options.level, 0);
        EXPECT_EQ(page.options.speed, 1);
        EXPECT_FALSE(page.options.fixedDelta);
        EXPECT_FALSE(page.options.seed);
    }
}

} // namespace
