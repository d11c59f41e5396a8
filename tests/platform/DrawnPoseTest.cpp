// Drawing between fixed steps: what fixed steps move is drawn part way between its last two
// steps, so a 50 Hz motion advances evenly on a 60 Hz screen; what moves otherwise, what jumps
// and what is reparented is drawn where it is; a brain's camera rides a stepped rig as drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/Camera.hpp"
#include "platform/EngineProbes.hpp"
#include "platform/Physics.hpp"
#include "support/TestWorld.hpp"

namespace {

using probes::Probe;

// Compares where an object is with where it is drawn when fixed steps and frames run at different
// rates. The fixture loads a mover that carries a virtual camera, plus a real camera with a brain,
// and its step hook pushes the mover one unit per fixed step. Tests swap or add hooks, run frames
// of chosen lengths and read drawnX, which uses the world's current draw alpha. The probe class
// has to be registered before load, which the constructor sees to, and mover and moved are set
// only by load.
struct DrawnPose : ::testing::Test {
    testing_support::TestWorld tw;
    Probe* mover = nullptr;
    eng::Transform* moved = nullptr;

    DrawnPose() { probes::addProbes(tw.world); }
    // The extra text is spliced into the object list after "Cam", so it must begin with a comma.
    void load(const char* extra = "") {
        std::string scene = std::string(R"({"objects": [
          {"name": "Mover", "components": [{"class": "Probe", "logFrames": false, "logSteps": false}],
           "children": [{"name": "Rig", "position": [0, 2, -5],
                         "components": [{"class": "VirtualCamera", "priority": 10}]}]},
          {"name": "Cam", "components": [{"class": "Camera"}, {"class": "CameraBrain"}]})") +
            extra + "]}";
        ASSERT_TRUE(tw.load(scene)) << (tw.errors.empty() ? "" : tw.errors.front());
        mover = tw.find("Mover")->getComponent<Probe>();
        moved = &tw.find("Mover")->transform();
        // One unit per step at 50 steps a second is 50 units a second, or 50 / 60 = 0.833 per
        // frame on a 60 Hz screen.
        mover->onStep = [this](Probe&) { moved->setLocalPosition(moved->localPosition() + eng::Vec3(1, 0, 0)); };
    }
    float drawnX() { return moved->drawnPosition(tw.world.drawAlpha()).x; }
};

TEST_F(DrawnPose, AFixedStepMotionIsDrawnEvenlyOnA60HzScreen) {
    load();
    std::vector<float> drawn, actual, camera;
    for (int f = 0; f < 40; ++f) {
        tw.frames(1, 1.0f / 60.0f);
        drawn.push_back(drawnX());
        actual.push_back(moved->position().x);
        camera.push_back(tw.find("Cam")->transform().position().x);
    }
    int idleFrames = 0;
    // The first ten frames are left out, so the start of the motion isn't judged.
    for (std::size_t f = 10; f < drawn.size(); ++f) {
        SCOPED_TRACE(f);
        // Counts frames in which no step ran. 50 steps over 60 frames leave about one idle frame
        // in six, so around 5 of the 30 compared here.
        idleFrames += actual[f] == actual[f - 1];
        EXPECT_NEAR(drawn[f] - drawn[f - 1], 50.0f / 60.0f, 1e-3f) << "one step per frame on average, evenly";
        EXPECT_NEAR(camera[f] - camera[f - 1], 50.0f / 60.0f, 1e-3f) << "the brain follows the rig as drawn";
        EXPECT_LE(actual[f] - drawn[f], 1.0f + 1e-4f) << "never more than a step behind";
        EXPECT_GE(actual[f] - drawn[f], -1e-4f);
    }
    EXPECT_GT(idleFrames, 3) << "the game itself still moves in steps";
}

TEST_F(DrawnPose, WhatMovesOutsideStepsJumpsOrIsReparentedIsDrawnWhereItIs) {
    load(R"(, {"name": "Walker", "components": [{"class": "Probe", "logFrames": false, "logSteps": false}]},
             {"name": "Other"})");
    auto& walker = tw.find("Walker")->transform();
    tw.find("Walker")->getComponent<Probe>()->onFrame = [&](Probe&) { walker.translate({0, 0, 0.3f}, false); };
    tw.frames(5, 1.0f / 60.0f);
    // Five frames of 1/60 s and one of 1/75 s make 0.0967 s, which is 4.83 steps of 1/50 s and so
    // no whole number. The two assertions below make sure the alpha is far enough from both ends
    // for a lag to show.
    tw.frames(1, 1.0f / 75.0f); // mid-step
    ASSERT_GT(tw.world.drawAlpha(), 0.05f);
    ASSERT_LT(tw.world.drawAlpha(), 0.95f);
    EXPECT_FALSE(walker.movedInFixedSteps());
    EXPECT_EQ(walker.drawnPosition(tw.world.drawAlpha()), walker.position()) << "moved in frames only";
    EXPECT_LT(drawnX(), moved->position().x - 0.05f) << "the stepped mover is drawn behind";

    struct Case {
        const char* what;
        std::function<void()> jump;
    } cases[] = {
        {"teleported in a step", [&] { eng::markTeleported(*tw.find("Mover")); }},
        {"reparented in a step", [&] { tw.find("Mover")->setParent(tw.find("Other"), true); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The hook replaces the steady motion with a single jump of 10 units. If that were blended
        // like a normal step, the drawn position would trail by a large part of those 10 units.
        mover->onStep = [&](Probe&) {
            moved->setLocalPosition(moved->localPosition() + eng::Vec3(10, 0, 0));
            c.jump();
            // This comes last because the assignment destroys the lambda that is running, captures
            // included.
            mover->onStep = nullptr;
        };
        tw.frames(1, 1.0f / 75.0f);
        EXPECT_NEAR(drawnX(), moved->position().x, 1e-4f);
    }
    // Set outside a step (a reset in a frame callback): drawn as set at once.
    moved->setLocalPosition({-3, 0, 0});
    EXPECT_NEAR(drawnX(), -3.0f, 1e-4f);
}

TEST_F(DrawnPose, PositionSteppedButRotationTurnedEveryFrameGlidesAndTurnsAsSet) {
    load();
    // Position changes in steps and rotation in frames on the same transform, so the two have to
    // be tracked separately.
    tw.find("Mover")->getComponent<Probe>()->onFrame = [this](Probe&) { moved->rotate({0, 7, 0}, true); };
    tw.frames(8, 1.0f / 60.0f);
    tw.frames(1, 1.0f / 75.0f);
    float alpha = tw.world.drawAlpha();
    ASSERT_GT(alpha, 0.05f);
    EXPECT_LT(drawnX(), moved->position().x - 0.05f) << "position between steps";
    eng::Quat d = moved->drawnRotation(alpha), r = moved->rotation();
    // A quaternion and its negative are the same rotation, hence the absolute value; 1 means the
    // two are equal.
    EXPECT_NEAR(std::fabs(glm::dot(d, r)), 1.0f, 1e-5f) << "rotation as the frame left it";
}

} // namespace
