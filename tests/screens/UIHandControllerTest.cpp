// The tutorial hand's endless cycle: 500 units right in 0.5 s, back in 0.5 s, the next cycle
// on the frame after; it returns to its start every cycle and ignores the pointer.
#include "screens/UIHandController.hpp"

#include <gtest/gtest.h>

#include "support/TestWorld.hpp"

namespace {

struct Hand {
    testing_support::TestWorld tw;
    eng::GameObject* hand = nullptr;
    explicit Hand(bool run = true) {
        EXPECT_TRUE(tw.load(std::string(R"({"objects":[{"name":"Hand","position":[100,200,0],"components":[
            {"class":"UIHandController","ease":"Linear","run":)") +
                            (run ? "true" : "false") + "}]}]}"));
        hand = tw.find("Hand");
        tw.frames(1); // the first cycle starts here
    }
    float x() const { return hand->transform().position().x; }
};

TEST(UIHandController, SwingsRightAndBackEachSecondWithoutEnd) {
    Hand h;
    const struct {
        int framesSinceStart;
        float x;
    } samples[] = {
        {15, 350}, {30, 600}, {45, 350},  {60, 100}, // one cycle
        {61, 100},                                   // the next starts on the following frame
        {76, 350}, {91, 600}, {121, 100},            // and is the same
    };
    int done = 0;
    for (auto s : samples) {
        h.tw.frames(s.framesSinceStart - done);
        done = s.framesSinceStart;
        EXPECT_NEAR(h.x(), s.x, 0.01f) << "frame " << s.framesSinceStart;
        EXPECT_EQ(h.hand->transform().position().y, 200.0f);
    }
}

TEST(UIHandController, ThePointerDoesNotStopIt) {
    Hand h;
    h.tw.world.input().queueDown({540, 960});
    h.tw.frames(10);
    h.tw.world.input().queueMove({100, 100});
    h.tw.frames(20);
    EXPECT_NEAR(h.x(), 600.0f, 0.01f);
    h.tw.world.input().queueUp();
    h.tw.frames(91); // three cycles from the start
    EXPECT_NEAR(h.x(), 100.0f, 0.01f);
}

TEST(UIHandController, NeverMovesWhenRunIsOffInTheScene) {
    Hand h(false);
    h.tw.frames(120);
    EXPECT_EQ(h.x(), 100.0f);
}

} // namespace
