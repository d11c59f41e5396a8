// The moving saw: its first leg from where it stands, the shuttle between the two points,
// the blade's 2 degrees per fixed step (real-time steady under slow motion) and its contract.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/GameObject.hpp"
#include "support/TestWorld.hpp"
#include "track/SawRotate.hpp"

namespace {

// A saw at x = 0 between One (x = -2) and Two (x = 4), with a blade child.
std::string sawScene(float legSeconds, bool run = true) {
    return R"({"objects":[
      {"name":"Saw","components":[{"class":"SawRotate","run":)" +
        std::string(run ? "true" : "false") + R"(,"pointOne":"one","pointTwo":"two","sawMoveSpeed":)" +
        std::to_string(legSeconds) +
        R"(,"moveEase":"Linear"}],"children":[{"name":"Blade"}]},
      {"name":"One","id":"one","position":[-2,0,0]},
      {"name":"Two","id":"two","position":[4,0,0]}]})";
}

float sawX(testing_support::TestWorld& w) { return w.at("Saw")->transform().position().x; }

// Angle in degrees between the blade's rotation and a turn of deg about x.
float offByDegrees(const eng::Transform& blade, float deg) {
    const float d = std::abs(glm::dot(blade.localRotation(), eng::fromEuler(eng::Vec3(deg, 0.0f, 0.0f))));
    return glm::degrees(2.0f * std::acos(std::min(d, 1.0f)));
}

} // namespace

TEST(SawRotate, FirstLegStartsWhereTheSawStandsThenShuttlesBetweenThePoints) {
    testing_support::TestWorld w;
    ASSERT_TRUE(w.load(sawScene(1.0f))) << (w.errors.empty() ? "" : w.errors[0]);
    w.steps(26); // half the outward leg from x = 0
    EXPECT_NEAR(sawX(w), 2.0f, 0.1f);
    float highest = sawX(w);
    for (int i = 0; i < 30; ++i) {
        w.steps(1);
        highest = std::max(highest, sawX(w));
    }
    EXPECT_FLOAT_EQ(highest, 4.0f) << "the outward leg ends on pointTwo";
    EXPECT_LT(sawX(w), 4.0f) << "and turns back at once";

    // From here on the saw moves between -2 and 4 only, resting at most a step at One.
    float lowest = 4.0f;
    highest = -2.0f;
    int stepsAtOne = 0;
    for (int i = 0; i < 250; ++i) {
        w.steps(1);
        lowest = std::min(lowest, sawX(w));
        highest = std::max(highest, sawX(w));
        stepsAtOne += sawX(w) == -2.0f;
    }
    EXPECT_FLOAT_EQ(lowest, -2.0f);
    EXPECT_FLOAT_EQ(highest, 4.0f);
    EXPECT_GE(stepsAtOne, 2) << "two returns in 5 s of 2 s cycles";
    EXPECT_LE(stepsAtOne, 6);
}

TEST(SawRotate, BladeKeepsItsRealTimeRateUnderSlowMotionWhileTheLegsSlowDown) {
    struct Case {
        float timeScale;
        float expectedX; // after one real second of a 2 s leg toward x = 4
    };
    for (const Case c : {Case{1.0f, 2.0f}, Case{0.2f, 0.4f}}) {
        SCOPED_TRACE(c.timeScale);
        testing_support::TestWorld w;
        ASSERT_TRUE(w.load(sawScene(2.0f))) << (w.errors.empty() ? "" : w.errors[0]);
        w.world.time().timeScale = c.timeScale;
        w.world.time().fixedDeltaTime = eng::kDefaultFixedStep * c.timeScale;
        const auto before = w.world.time().fixedStepCount;
        w.steps(50); // one real second either way
        const auto taken = static_cast<float>(w.world.time().fixedStepCount - before);
        EXPECT_NEAR(taken, 50.0f, 1.0f);
        EXPECT_LT(offByDegrees(w.at("Saw/Blade")->transform(), 2.0f * taken), 0.01f);
        EXPECT_NEAR(sawX(w), c.expectedX, 0.1f);
    }
}

TEST(SawRotate, SawSetNotToRunStaysButSpins) {
    testing_support::TestWorld w;
    ASSERT_TRUE(w.load(R"({"objects":[{"name":"Saw","position":[1,0,0],
        "components":[{"class":"SawRotate","run":false,"sawMoveSpeed":1}],"children":[{"name":"Blade"}]}]})"))
        << (w.errors.empty() ? "" : w.errors[0]);
    w.steps(10);
    EXPECT_FLOAT_EQ(sawX(w), 1.0f);
    EXPECT_LT(offByDegrees(w.at("Saw/Blade")->transform(), 20.0f), 0.01f);
}

TEST(SawRotate, SceneContractViolationsRejectTheScene) {
    const std::pair<const char*, const char*> cases[] = {
        {"needs child 0", R"({"objects":[{"name":"Saw","components":[{"class":"SawRotate","run":false}]}]})"},
        {"needs pointOne and pointTwo",
         R"({"objects":[{"name":"Saw","components":[{"class":"SawRotate","pointTwo":"Saw"}],"children":[{"name":"Blade"}]}]})"},
    };
    for (const auto& [fragment, scene] : cases) {
        SCOPED_TRACE(fragment);
        testing_support::TestWorld w;
        EXPECT_FALSE(w.load(scene));
        ASSERT_EQ(w.errors.size(), 1u);
        EXPECT_NE(w.errors[0].find(fragment), std::string::npos) << w.errors[0];
    }
}
