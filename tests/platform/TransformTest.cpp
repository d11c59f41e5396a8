// Transforms: local and world values through a parent chain, reparenting, moving and turning
// about the object's own axes, and Euler angles as the scene file gives them.
#include <gtest/gtest.h>

#include <cmath>

#include "support/TestWorld.hpp"
#include "support/VecCompare.hpp"

namespace {

using testing_support::expectVec;
constexpr float kTolerance = 1e-5f; // this file's default

using eng::Vec3;

struct TransformHierarchy : ::testing::Test {
    testing_support::TestWorld tw;
    eng::Transform* parent = nullptr;
    eng::Transform* child = nullptr;
    void SetUp() override {
        // Parent at x 10, turned to face +x, twice the size; child one unit ahead of it.
        ASSERT_TRUE(
            tw.load(R"({"objects": [{"name": "P", "position": [10, 0, 0], "rotation": [0, 90, 0], "scale": [2, 2, 2],
            "children": [{"name": "C", "position": [0, 0, 1]}, {"name": "D"}]}, {"name": "Q"}]})"));
        parent = &tw.find("P")->transform();
        child = &tw.find("C")->transform();
    }
};

TEST(Transform, IdentityFacesPlusZWithPlusXRightAndPlusYUp) {
    testing_support::TestWorld tw;
    eng::Transform& t = tw.world.createObject("T").transform();
    EXPECT_EQ(t.forward(), Vec3(0, 0, 1));
    EXPECT_EQ(t.right(), Vec3(1, 0, 0));
    EXPECT_EQ(t.up(), Vec3(0, 1, 0));
}

TEST_F(TransformHierarchy, WorldValuesComposeThroughTheParent) {
    expectVec(child->position(), {12, 0, 0}, kTolerance);
    expectVec(child->forward(), {1, 0, 0}, kTolerance);
    expectVec(child->eulerAngles(), {0, 90, 0}, 1e-3f);
    expectVec(child->lossyScale(), {2, 2, 2}, kTolerance);
    EXPECT_EQ(child->parent(), parent);
    EXPECT_EQ(parent->childCount(), 2u);
    EXPECT_EQ(parent->child(0), child);
    EXPECT_EQ(parent->child(2), nullptr);
}

TEST_F(TransformHierarchy, SettingWorldValuesSolvesForTheLocalOnes) {
    child->setPosition({10, 0, 4});
    expectVec(child->localPosition(), {-2, 0, 0}, kTolerance);
    expectVec(child->position(), {10, 0, 4}, kTolerance);
    child->setRotation(eng::fromEuler({0, 180, 0}));
    expectVec(child->localEulerAngles(), {0, 90, 0}, 1e-3f);
    child->setEulerAngles({0, 0, 0});
    expectVec(child->forward(), {0, 0, 1}, kTolerance);
    // Moving the parent carries the child.
    parent->setPosition({0, 5, 0});
    expectVec(child->position(), {0, 5, 4}, kTolerance);
}

TEST_F(TransformHierarchy, ReparentingKeepsTheWorldPoseOrTheLocalOneAsAsked) {
    eng::GameObject& c = child->gameObject();
    c.setParent(nullptr);
    expectVec(child->position(), {12, 0, 0}, kTolerance);
    expectVec(child->forward(), {1, 0, 0}, kTolerance);
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(tw.world.loadedScenes()[0]->roots().size(), 3u);

    c.setParent(&parent->gameObject(), false);
    expectVec(child->localPosition(), {12, 0, 0}, kTolerance);
    EXPECT_EQ(parent->child(1), child); // appended after the remaining child

    // Never under its own subtree.
    parent->gameObject().setParent(&c);
    EXPECT_EQ(parent->parent(), nullptr);
}

TEST_F(TransformHierarchy, TranslateMovesAlongOwnOrWorldAxes) {
    eng::Transform& q = tw.find("Q")->transform();
    q.setEulerAngles({0, 90, 0});
    q.translate({0, 0, 1});
    expectVec(q.position(), {1, 0, 0}, kTolerance);
    q.translate({0, 0, 1}, false);
    expectVec(q.position(), {1, 0, 1}, kTolerance);
    // A child's own axes include its parent's turn but not its scale.
    child->translate({0, 0, 1});
    expectVec(child->position(), {13, 0, 0}, kTolerance);
}

TEST_F(TransformHierarchy, RotateTurnsAboutOwnOrWorldAxes) {
    eng::Transform& q = tw.find("Q")->transform();
    q.setEulerAngles({0, 90, 0});
    q.rotate({90, 0, 0}); // pitch about its own right axis: look down
    expectVec(q.forward(), {0, -1, 0}, kTolerance);

    q.setEulerAngles({0, 90, 0});
    q.rotate({90, 0, 0}, false); // about the world's x axis: forward (+x) stays, up tips to +z
    expectVec(q.forward(), {1, 0, 0}, kTolerance);
    expectVec(q.up(), {0, 0, 1}, kTolerance);

    q.setEulerAngles({0, 0, 0});
    for (int i = 0; i < 4; ++i) q.rotate({0, 22.5f, 0});
    expectVec(q.forward(), {1, 0, 0}, kTolerance);
}

TEST_F(TransformHierarchy, EulerAnglesReadBackInZeroToThreeSixty) {
    eng::Transform& q = tw.find("Q")->transform();
    q.setLocalEulerAngles({-90, -30, 0});
    expectVec(q.localEulerAngles(), {270, 330, 0}, 1e-3f);
    q.setLocalRotation(eng::Quat(2.0f, 0.0f, 0.0f, 0.0f)); // normalised on the way in
    EXPECT_FLOAT_EQ(glm::length(q.localRotation()), 1.0f);
}

TEST_F(TransformHierarchy, PointsConvertBetweenLocalAndWorld) {
    expectVec(parent->transformPoint({0, 0, 1}), {12, 0, 0}, kTolerance);
    expectVec(parent->inverseTransformPoint({12, 0, 0}), {0, 0, 1}, kTolerance);
}

TEST_F(TransformHierarchy, ParentScaledToZeroLeavesChildPositionsFinite) {
    parent->setLocalScale({0, 2, 2});
    child->setPosition({3, 4, 5});
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(std::isfinite(child->localPosition()[i]));
    // The parent faces +x, so its flattened x axis is the world's z: x and y still land.
    expectVec(child->position(), {3, 4, 0}, kTolerance);
}

} // namespace
