// The autoplay's line: through each wanted gate, into a free lane before a row of obstacles
// (a moving saw's whole path counts), never back through a row it has just left, and out to
// hearts only where the detour is safe and steerable.
#include "app/autoplay/AutoplayLine.hpp"

#include <gtest/gtest.h>

namespace {

using app::Hold;
using app::LineLimits;
using app::TrackBox;

TrackBox gate(float d, float x, bool wanted = true) {
    return {d - 0.2f, d + 0.2f, x - 0.85f, x + 0.85f, wanted ? TrackBox::wanted : TrackBox::avoid};
}
TrackBox block(float d, float x0, float x1) { return {d - 0.3f, d + 0.3f, x0, x1, TrackBox::avoid}; }
TrackBox heart(float d, float x) { return {d - 0.35f, d + 0.35f, x - 0.35f, x + 0.35f, TrackBox::bonus}; }

// Where the line is when the character's front first meets each obstacle row.
bool clearOf(const std::vector<Hold>& line, const TrackBox& b, const LineLimits& l) {
    for (float d = b.d0 - l.halfDepth; d <= b.d1 + l.halfDepth; d += 0.02f) {
        float x = app::lineAt(line, d);
        if (x + l.halfWidth >= b.x0 && x - l.halfWidth <= b.x1) return false;
    }
    return true;
}

struct Course {
    const char* what;
    std::vector<TrackBox> boxes;
};

void PrintTo(const Course& c, std::ostream* os) { *os << c.what; }

class AutoplayLineCourse : public testing::TestWithParam<Course> {};

TEST_P(AutoplayLineCourse, PassesEveryWantedGateAndTouchesNothingElse) {
    LineLimits limits;
    limits.lo = -2.75f;
    limits.hi = 2.75f;
    auto line = app::planLine(GetParam().boxes, limits);
    EXPECT_FALSE(app::lineFails(line, GetParam().boxes, limits));
    for (const TrackBox& b : GetParam().boxes) {
        if (b.kind == TrackBox::wanted) {
            float x = app::lineAt(line, (b.d0 + b.d1) / 2);
            EXPECT_GE(x - limits.halfWidth, b.x0) << "inside the gate at " << b.d0;
            EXPECT_LE(x + limits.halfWidth, b.x1) << "inside the gate at " << b.d0;
        } else if (b.kind == TrackBox::avoid) {
            EXPECT_TRUE(clearOf(line, b, limits)) << "touches the box at " << b.d0;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Courses, AutoplayLineCourse,
    testing::Values(
        // A gate on the left, then a saw moving over the whole left and middle: she must be on
        // the right before the saw's row, not start across when it is already near.
        Course{"moving saw after a gate",
               {gate(10, -1.6f), gate(10, 1.6f, false), block(16, -2.9f, 0.6f), gate(24, -1.6f)}},
        // Leaving an outer saw toward a gate on the far side with a middle wall between: the
        // line goes round the wall, not through it.
        Course{"middle wall after an outer saw",
               {gate(8, 1.6f), block(15, 0.9f, 2.9f), block(21, -1.3f, 1.3f), gate(29, 1.6f), gate(29, -1.6f, false)}},
        // Two saws side by side leave the middle lane only.
        Course{"double saw", {gate(8, -1.6f), block(16, -2.9f, -0.7f), block(16.1f, 0.7f, 2.9f), gate(26, 1.6f)}},
        // Three gates in a row, the middle one wanted, between saws on either side.
        Course{"triple gates",
               {block(6, -2.9f, -1.0f), gate(14, 0.0f), gate(14, -2.1f, false), gate(14, 2.1f, false),
                block(22, 1.0f, 2.9f)}}),
    [](const testing::TestParamInfo<Course>& param) {
        std::string name = param.param.what;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

TEST(AutoplayLine, AnObstacleRowIsEnteredBeforeItAndLeftAfterIt) {
    LineLimits limits;
    auto line = app::planLine({gate(10, -1.6f), block(20, -2.9f, 0.6f), gate(30, -1.6f)}, limits);
    // The lane past the saw is taken a hold's length before the character meets it...
    float lane = app::lineAt(line, 20.0f);
    EXPECT_GE(lane - limits.halfWidth - limits.margin, 0.6f - 1e-4f);
    EXPECT_FLOAT_EQ(app::lineAt(line, 20.0f - 0.3f - limits.halfDepth - limits.hold), lane);
    // ...and before the run it eases in from the middle.
    EXPECT_FLOAT_EQ(app::lineAt(line, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(app::lineAt(line, 10.0f), -1.6f);
    EXPECT_FLOAT_EQ(app::lineAt(line, 100.0f), -1.6f) << "the last lane is kept to the end";
}

TEST(AutoplayLine, ARowWithoutALaneKeepsTheLineOfTheGateBefore) {
    LineLimits limits;
    auto line = app::planLine({gate(10, 1.6f), block(20, -3.0f, 3.0f), gate(30, -1.6f)}, limits);
    EXPECT_FLOAT_EQ(app::lineAt(line, 20.0f), 1.6f);
}

TEST(AutoplayLine, HeartsAreFetchedOnlyWhenTheDetourIsSafeAndSteerable) {
    LineLimits limits;
    limits.maxSlope = 0.5f;
    struct Case {
        const char* what;
        std::vector<TrackBox> boxes;
        float heartD, heartX;
        bool fetched;
    } cases[] = {
        {"on the way", {gate(10, 1.6f), heart(20, 0.5f), heart(21.6f, 0.5f), gate(34, -1.6f)}, 21.6f, 0.5f, true},
        {"beside a saw", {gate(10, 1.6f), block(20, -1.0f, 2.9f), heart(20, 1.6f), gate(30, 1.6f)}, 20, 1.6f, false},
        {"too far to swing to", {gate(10, 1.6f), heart(11.5f, -2.4f), gate(14, 1.6f)}, 11.5f, -2.4f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto line = app::planLine(c.boxes, limits);
        EXPECT_FALSE(app::lineFails(line, c.boxes, limits));
        EXPECT_EQ(std::abs(app::lineAt(line, c.heartD) - c.heartX) < 0.35f + limits.halfWidth, c.fetched);
    }
}

} // namespace
