// Input state per poll (taps inside one poll, touch phases, released keys) and input scripts
// (events per frame, real delta changes, errors with their line numbers).
#include <gtest/gtest.h>

#include "platform/Input.hpp"
#include "platform/InputScript.hpp"

namespace {

using eng::TouchPhase;
using eng::Vec2;

// Events wait in a queue until poll. When a press and its release arrive between two polls, the
// release is put off to the next poll; otherwise code that looks once per frame would never see
// the tap.
TEST(Input, TapInsideOnePollCountsAsHeldForOneFrame) {
    eng::Input in;
    in.queueDown({10, 20});
    in.queueUp();
    in.poll();
    EXPECT_TRUE(in.pointerHeld());
    EXPECT_TRUE(in.pointerPressedThisFrame());
    EXPECT_FALSE(in.pointerReleasedThisFrame());
    EXPECT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touchPhase(), TouchPhase::Began);
    EXPECT_EQ(in.pointerPosition(), Vec2(10, 20));
    // Nothing new was queued: this poll delivers the release held back by the first. The touch
    // still counts as one while it is Ended and is gone a poll later.
    in.poll();
    EXPECT_FALSE(in.pointerHeld());
    EXPECT_TRUE(in.pointerReleasedThisFrame());
    EXPECT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touchPhase(), TouchPhase::Ended);
    in.poll();
    EXPECT_FALSE(in.pointerReleasedThisFrame());
    EXPECT_EQ(in.touchCount(), 0);
}

// Several fixed steps can fall in one frame, so setStepSample picks a point between the last two
// polled positions. With 0.25 between (100, 50) and (200, 90) the pointer reads 100 + 0.25 * 100 =
// 125 and 50 + 0.25 * 40 = 60.
TEST(Input, InsideAFixedStepThePointerReadsWhereItWasAtThatStep) {
    eng::Input in;
    in.queueDown({100, 50});
    in.poll();
    in.setStepSample(0.25f);
    EXPECT_EQ(in.pointerPosition(), Vec2(100, 50)) << "a press has no earlier place to start from";
    // The sample of 0.25 set above stays in force across this poll.
    in.queueMove({200, 90});
    in.poll();
    EXPECT_EQ(in.pointerPosition(), Vec2(125, 60)) << "a quarter of the way from the last poll";
    // A sample of 1 is the newest polled position, the value to go back to once the steps are
    // over.
    in.setStepSample(1.0f);
    EXPECT_EQ(in.pointerPosition(), Vec2(200, 90)) << "outside steps: as polled";
}

// One Input goes through the whole table, so the order of the rows matters: each row starts from
// the state the row before it left.
TEST(Input, TouchGoesThroughItsPhases) {
    eng::Input in;
    struct Step {
        // The lambdas in the table capture nothing, which is what lets them convert to this plain
        // function pointer.
        void (*events)(eng::Input&);
        TouchPhase phase;
        bool held;
    };
    const Step steps[] = {
        {[](eng::Input& i) {
             i.queueDown({1, 1});
         },
         TouchPhase::Began, true},
        {[](eng::Input&) {}, TouchPhase::Stationary, true},
        {[](eng::Input& i) {
             i.queueMove({5, 1});
         },
         TouchPhase::Moved, true},
        {[](eng::Input& i) {
             // A move event to the place where the pointer already is does not count as movement:
             // the phase follows the position, not the presence of an event.
             i.queueMove({5, 1});
         },
         TouchPhase::Stationary, true},
        {[](eng::Input& i) {
             // Move and release in one poll: Ended wins over Moved, yet the last position (9, 9)
             // is still taken over, as the check after the loop shows.
             i.queueMove({9, 9});
             i.queueUp();
         },
         TouchPhase::Ended, false},
    };
    for (size_t k = 0; k < std::size(steps); ++k) {
        SCOPED_TRACE(k);
        steps[k].events(in);
        in.poll();
        // The touch still counts in the poll that ends it, so that its Ended phase can be read.
        EXPECT_EQ(in.touchCount(), 1);
        EXPECT_EQ(in.touchPhase(), steps[k].phase);
        EXPECT_EQ(in.pointerHeld(), steps[k].held);
    }
    EXPECT_EQ(in.pointerPosition(), Vec2(9, 9));
    in.poll();
    EXPECT_EQ(in.touchCount(), 0);
}

// A cancel drops the hold as a release does, but the phase tells the two apart, so a caller can
// avoid treating an interrupted touch as a finished tap.
TEST(Input, CancelEndsTheTouchAsCanceled) {
    eng::Input in;
    in.queueDown({1, 1});
    in.poll();
    in.queueCancel();
    in.poll();
    EXPECT_FALSE(in.pointerHeld());
    EXPECT_EQ(in.touchPhase(), TouchPhase::Canceled);
    // A tap canceled inside one poll is still held for a frame, then canceled.
    in.poll();
    in.queueDown({2, 2});
    // Put off to the next poll like the release of a quick tap: Began is seen first, Canceled one
    // poll later.
    in.queueCancel();
    in.poll();
    EXPECT_EQ(in.touchPhase(), TouchPhase::Began);
    in.poll();
    EXPECT_EQ(in.touchPhase(), TouchPhase::Canceled);
}

// The release between the two presses must vanish altogether. If it were put off like that of a
// single tap, the second poll would end a touch that is still down.
TEST(Input, PressReleasePressInsideOnePollStaysHeld) {
    eng::Input in;
    in.queueDown({1, 1});
    in.queueUp();
    in.queueDown({3, 3});
    in.poll();
    EXPECT_TRUE(in.pointerHeld());
    in.poll();
    EXPECT_TRUE(in.pointerHeld());
    // Stationary, not Began or Ended: the second press was already taken in by the first poll,
    // with its position.
    EXPECT_EQ(in.touchPhase(), TouchPhase::Stationary);
    EXPECT_EQ(in.pointerPosition(), Vec2(3, 3));
}

// Here the release put off by the first poll meets a new press in the second. The press must show
// as a new Began; a pointer that just stayed held would lose the second tap.
TEST(Input, TapInOnePollThenPressAgainInTheNextIsANewPress) {
    eng::Input in;
    in.queueDown({1, 1});
    in.queueUp();
    in.poll();
    in.queueDown({4, 4});
    in.poll();
    EXPECT_TRUE(in.pointerHeld());
    EXPECT_TRUE(in.pointerPressedThisFrame());
    EXPECT_EQ(in.touchPhase(), TouchPhase::Began);
}

// A released key is reported for the one poll that took it in, and under its own name only.
TEST(Input, KeyReleaseIsSeenForOneFrame) {
    eng::Input in;
    in.queueKeyUp("space");
    in.poll();
    EXPECT_TRUE(in.keyReleased("space"));
    EXPECT_FALSE(in.keyReleased("escape"));
    in.poll();
    EXPECT_FALSE(in.keyReleased("space"));
}

TEST(Input, KeyNamesAndTheirBrowserAliasesAreOneKey) {
    // Released as, asked as: the page passes the browser's names, scripts and scenes ours.
    const std::pair<const char*, const char*> cases[] = {{"ArrowLeft", "left"},
                                                         {"left", "ArrowLeft"},
                                                         {" ", "space"},
                                                         {"Escape", "escape"},
                                                         {"Enter", "return"},
                                                         {"A", "a"},
                                                         {"7", "7"},
                                                         {"F5", "F5"}};
    for (auto [released, asked] : cases) {
        SCOPED_TRACE(released);
        // A new Input per pair, so a key released for an earlier pair cannot satisfy this one.
        eng::Input in;
        in.queueKeyUp(released);
        in.poll();
        EXPECT_TRUE(in.keyReleased(asked));
        // Guards against a lookup that answers yes to any name once some key was released.
        EXPECT_FALSE(in.keyReleased("down"));
    }
}

TEST(Input, ScreenDefaultsToAPortraitPhone) {
    eng::Input in;
    EXPECT_EQ(in.screenSize(), Vec2(1080, 1920));
}

// feed queues the events due at the given frame and returns the delta to use from then on: the one
// passed in, unless a dt line changes it. The caller polls afterwards and hands the returned delta
// to the next feed, which is how a change lasts.
TEST(InputScript, FeedsEachFrameItsEventsAndDeltaChanges) {
    std::string error;
    // The text also tries the format's edges: a comment after an event, an empty line, frame 2
    // written before frame 1, a carriage return before the line end, a tab as separator, and
    // +.25e-1, which is 0.025.
    auto script = eng::InputScript::parse("# a drag\n"
                                          "0 down 10 20\n"
                                          "\n"
                                          "2 dt 0.05   # slower frames from here\n"
                                          "1 move 30 40\n"
                                          "2 up\n"
                                          "4 keyup escape\r\n"
                                          "6\tdt +.25e-1",
                                          &error);
    ASSERT_TRUE(script) << error;
    eng::Input in;
    const float start = 1.0f / 60.0f;
    float dt = script->feed(0, in, start);
    in.poll();
    EXPECT_EQ(dt, start);
    EXPECT_TRUE(in.pointerPressedThisFrame());
    EXPECT_EQ(in.pointerPosition(), Vec2(10, 20));

    // Frame 1 stands after a line of frame 2 in the text but is still delivered on time, and the
    // dt line of frame 2 does not act early.
    dt = script->feed(1, in, dt);
    in.poll();
    EXPECT_EQ(in.touchPhase(), TouchPhase::Moved);
    EXPECT_EQ(in.pointerPosition(), Vec2(30, 40));

    dt = script->feed(2, in, dt);
    in.poll();
    EXPECT_EQ(dt, 0.05f);
    EXPECT_TRUE(in.pointerReleasedThisFrame());

    // A frame skipped by the caller still delivers its events at the next feed.
    dt = script->feed(5, in, dt);
    in.poll();
    EXPECT_TRUE(in.keyReleased("escape"));
    EXPECT_EQ(dt, 0.05f);
    // The dt line of frame 6 replaces the 0.05 passed in.
    EXPECT_EQ(script->feed(6, in, dt), 0.025f);
}

// Parsing fails as a whole at a bad line, and the message is compared in full, line number
// included.
TEST(InputScript, ErrorsNameTheirLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"x down 1 2", "line 1: expected a frame number, found \"x\""},
        {"# fine\n0 down 1", "line 2: down needs x and y pixels"},
        {"0 up\n\n1 jump", "line 3: unknown event \"jump\""},
        {"0 up now", "line 1: unexpected \"now\""},
        {"0 dt -1", "line 1: dt needs a non-negative number of seconds"},
        {"-1 up", "line 1: expected a frame number, found \"-1\""},
        {"3", "line 1: missing event after the frame number"},
        {"3 keyup", "line 1: keyup needs a key name"},
        {"2.5 up", "line 1: expected a frame number, found \"2.5\""},
        // Numbers read as a stream reads them: the longest prefix, the rest is the next word.
        {"0 down 1 2px", "line 1: unexpected \"px\""},
        {"0 dt 1e", "line 1: dt needs a non-negative number of seconds"},
        {"0 screen 1e39 2", "line 1: screen needs a width and a height in pixels"},
        {"0 seed 18446744073709551616", "line 1: seed needs a whole number"},
    };
    for (auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(eng::InputScript::parse(text, &error));
        EXPECT_EQ(error, message);
    }
}

// With no line to point to, the message starts with the path instead.
TEST(InputScript, MissingFileIsAnError) {
    std::string error;
    EXPECT_FALSE(eng::InputScript::load("/nonexistent/input.txt", &error));
    EXPECT_EQ(error, "/nonexistent/input.txt: cannot be read");
}

} // namespace
