// The window's command line: good options land in the settings, bad ones get one message.
#include "app/common/AppOptions.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::optional<app::AppOptions> parse(std::vector<std::string> args, std::string* error) {
    args.insert(args.begin(), "runway");
    std::vector<char*> argv;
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
    EXPECT_FLOAT_EQ(o->fixedDelta.value_or(0), 0.02f);
    EXPECT_EQ(o->seed.value_or(0), 7u);
    EXPECT_EQ(o->frames, 120) << "a screenshot without --frames comes after 120 frames";
}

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
    };
    for (auto& c : cases) {
        std::string error;
        EXPECT_FALSE(parse(c.args, &error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

} // namespace
