// The one set-up every front end calls: which seed and first screen size win, where the script
// is read from, and how a bad build list or first scene is told.
#include "app/common/Session.hpp"

#include "support/MemoryAssets.hpp"

#include <gtest/gtest.h>

#include <map>

namespace {

const char* kScene = R"({"objects": [{"name": "Only"}]})";

// A package in memory: the session must read everything through the front end's source.
using testing_support::memoryAssets;

struct Started {
    bool ok = false;
    std::string error;
    std::uint64_t seed = 0;
    eng::Vec2 screen{};
    std::vector<std::string> errors;
};

Started start(const app::Options& options, const std::string& script, const std::string& scene = kScene) {
    Started s;
    app::FrontEndServices services;
    services.assets = memoryAssets(
        {{"pkg/build.json", R"({"scenes": ["start.json"]})"}, {"pkg/start.json", scene}, {"pkg/run.txt", script}});
    services.clockSeed = 99;
    services.error = [&s](std::string_view m) { s.errors.emplace_back(m); };
    app::Session session;
    s.ok = session.start(options, std::move(services), &s.error);
    if (s.ok) {
        s.seed = session.seed();
        s.screen = session.world().input().screenSize();
    }
    return s;
}

TEST(Session, TheOptionsWinOverTheScriptAndTheScriptOverTheClock) {
    app::Options options;
    options.scenes = "pkg";
    options.input = "pkg/run.txt";
    const std::string recorded = "0 seed 42\n0 screen 720 1280\n";
    struct Case {
        std::optional<std::uint64_t> seed;
        std::optional<eng::Vec2> screen;
        std::string script;
        std::uint64_t wantSeed;
        eng::Vec2 wantScreen;
    } cases[] = {
        {7, eng::Vec2(540, 960), recorded, 7, {540, 960}},
        {std::nullopt, std::nullopt, recorded, 42, {720, 1280}},
        {std::nullopt, std::nullopt, "0 down 1 1\n", 99, {1080, 1920}}, // the clock's; the engine's screen
    };
    for (const auto& c : cases) {
        options.seed = c.seed;
        options.screen = c.screen;
        Started s = start(options, c.script);
        ASSERT_TRUE(s.ok) << s.error;
        EXPECT_EQ(s.seed, c.wantSeed);
        EXPECT_EQ(s.screen, c.wantScreen);
    }
}

TEST(Session, ABadStartSaysWhatInOneLine) {
    app::Options options;
    options.scenes = "pkg";
    options.input = "pkg/run.txt";
    Started script = start(options, "0 wiggle\n");
    EXPECT_FALSE(script.ok);
    EXPECT_EQ(script.error, "pkg/run.txt: line 1: unknown event \"wiggle\"");

    options.input.clear();
    options.scenes = "elsewhere";
    Started list = start(options, "");
    EXPECT_FALSE(list.ok);
    EXPECT_EQ(list.error, "elsewhere/build.json: is not in the package");

    // The engine reports a refused scene itself; the session adds no second line.
    options.scenes = "pkg";
    Started scene = start(options, "", R"({"objects": [{"name": "A", "components": [{"class": "NoSuchThing"}]}]})");
    EXPECT_FALSE(scene.ok);
    EXPECT_EQ(scene.error, "");
    ASSERT_EQ(scene.errors.size(), 1u);
    EXPECT_NE(scene.errors[0].find("NoSuchThing"), std::string::npos) << scene.errors[0];
}

} // namespace
