// The debug time freeze: the trigger key freezes a running time scale (within 0.1 of 1) and
// sets any other to 1; the jump key, while time is not running, runs 0.02 s at scale 1.
#include "player/ZaWarudo.hpp"

#include <gtest/gtest.h>

#include "support/TestWorld.hpp"

namespace {

TEST(ZaWarudo, KeysFreezeUnfreezeAndStepTime) {
    const struct {
        const char* name;
        float scale;
        bool trigger, jump, theWorld;
        float scaleAfter;     // after the frame
        float scaleAfterStep; // 0.02 s of game time later
    } cases[] = {
        {"trigger while running freezes", 1.0f, true, false, false, 0.0f, 0.0f},
        {"0.95 counts as running", 0.95f, true, false, false, 0.0f, 0.0f},
        {"trigger while frozen unfreezes", 0.0f, true, false, false, 1.0f, 1.0f},
        {"0.85 is not running", 0.85f, true, false, false, 1.0f, 1.0f},
        {"1.2 is not running", 1.2f, true, false, false, 1.0f, 1.0f},
        {"slow motion ends at once", 0.2f, true, false, false, 1.0f, 1.0f},
        {"jump while frozen steps", 0.0f, false, true, false, 1.0f, 0.0f},
        {"jump while slowed steps", 0.2f, false, true, false, 1.0f, 0.0f},
        {"jump while running does nothing", 1.0f, false, true, false, 1.0f, 1.0f},
        {"both keys while running: freeze, then step", 1.0f, true, true, false, 1.0f, 0.0f},
        {"theWorld acts without a key", 1.0f, false, false, true, 0.0f, 0.0f},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestWorld tw;
        ASSERT_TRUE(tw.load(std::string(R"({"objects":[{"name":"Z","components":[{"class":"ZaWarudo","theWorld":)") +
                            (c.theWorld ? "true" : "false") + "}]}]}"));
        auto& z = *tw.find("Z")->getComponent<ZaWarudo>();
        tw.world.time().timeScale = c.scale;
        if (c.trigger) tw.world.input().queueKeyUp("space");
        if (c.jump) tw.world.input().queueKeyUp("escape");
        tw.frames(1);
        EXPECT_EQ(tw.world.time().timeScale, c.scaleAfter);
        EXPECT_EQ(z.isStopped, c.scaleAfter == 0.0f);
        EXPECT_FALSE(z.theWorld);
        tw.frames(3); // at scale 1, 1/60 s each: the 0.02 s step ends in the second
        EXPECT_EQ(tw.world.time().timeScale, c.scaleAfterStep);
        EXPECT_EQ(z.isStopped, c.scaleAfterStep == 0.0f);
    }
}

TEST(ZaWarudo, KeyNamesComeFromTheScene) {
    testing_support::TestWorld tw;
    ASSERT_TRUE(tw.load(R"({"objects":[{"name":"Z","components":[{"class":"ZaWarudo","triggerKey":"p"}]}]})"));
    tw.world.input().queueKeyUp("space");
    tw.frames(1);
    EXPECT_EQ(tw.world.time().timeScale, 1.0f);
    tw.world.input().queueKeyUp("p");
    tw.frames(1);
    EXPECT_EQ(tw.world.time().timeScale, 0.0f);
}

} // namespace
