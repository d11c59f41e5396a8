// The window's command line: good options land in the settings, bad ones get one message.
#include "app/common/AppOptions.hpp"
#include "app/desktop/Multisampling.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Builds the argument list as main would receive it, with a program name in front of the options.
// The list is taken by value so that the name can be inserted without touching the caller's.
std::optional<app::AppOptions> parse(std::vector<std::string> args, std::string* error) {
    args.insert(args.begin(), "runway");
    std::vector<char*> argv;
    // These pointers refer into the strings of args, so they are taken only after the insertion,
    // which may move the strings, and args must outlive the parse call.
    for (auto& a : args) argv.push_back(a.data());
    return app::parseAppOptions(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(AppOptions, GoodOptionsLandInTheSettings) {
    std::string error;
    auto o = parse({"--size", "390x844", "--autoplay", "--dt", "0.02", "--seed", "7", "--screenshot", "s.png"}, &error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->width, 390);
    EXPECT_EQ(o->height, 844);
    EXPECT_TRUE(o->autoplay);
    // The fallback of 0 turns an option that was never stored into an ordinary mismatch, where
    // dereferencing an empty optional would be undefined.
    EXPECT_FLOAT_EQ(o->fixedDelta.value_or(0), 0.02f);
    EXPECT_EQ(o->seed.value_or(0), 7u);
    EXPECT_EQ(o->frames, 120) << "a screenshot without --frames comes after 120 frames";
    EXPECT_FALSE(o->msaa) << "unset: the window chooses by cost";
    // An explicit 0 must stay distinct from unset: an empty optional would not compare equal to 0,
    // so this fails if the choice is lost.
    auto off = parse({"--msaa", "0"}, &error);
    ASSERT_TRUE(off) << error;
    EXPECT_EQ(off->msaa, 0);
}

// The same GPU name appears at two scales to show that density alone can switch sampling off. The
// last row has LLVM in its name yet expects 4 samples, so that word by itself must not mark a
// software renderer.
TEST(AppOptions, MultisamplingIsOffWhereItCostsMostAndShowsLeast) {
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

// Each case must yield no options and a message containing the given text; the rest of the wording
// is free. The steering pair combines two options that conflict only together, and the last two
// sizes fall on either side of the permitted range.
TEST(AppOptions, BadOptionsGetOneMessage) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"--size", "390"}, "--size needs WxH"},
        {{"--dt", "-1"}, "--dt needs seconds"},
        {{"--seed", "x"}, "--seed needs a whole number"},
        {{"--autoplay", "--input", "a.txt"}, "--autoplay and --input both steer"},
        {{"--frobnicate"}, "unknown option --frobnicate"},
        {{"--msaa", "3"}, "--msaa needs 0, 2, 4 or 8"},
        {{"--msaa"}, "--msaa needs 0, 2, 4 or 8"},
        {{"--scenes", ""}, "--scenes needs a folder"}, // not /build.json
        {{"--input", ""}, "--input needs a file"},
        {{"--size", "0x960"}, "--size needs WxH from 1 to 16384"},
        {{"--size", "540x99999"}, "--size needs WxH from 1 to 16384"},
    };
    for (auto& c : cases) {
        // A fresh string for each case keeps an earlier message from satisfying a later search.
        std::string error;
        EXPECT_FALSE(parse(c.args, &error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

} // namespace
