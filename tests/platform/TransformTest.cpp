// Transforms: local and world values through a parent chain, reparenting, moving and turning
// about the object's own axes, Euler angles as the scene file gives them, and kept world values
// that follow every change above them.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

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

// World values composed afresh from the local ones, by the same expressions as the transform's.
glm::mat4 composedMatrix(const eng::Transform& t) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), t.localPosition());
    m *= glm::mat4_cast(t.localRotation());
    m = glm::scale(m, t.localScale());
    return t.parent() ? composedMatrix(*t.parent()) * m : m;
}
eng::Quat composedRotation(const eng::Transform& t) {
    return t.parent() ? glm::normalize(composedRotation(*t.parent()) * t.localRotation()) : t.localRotation();
}
Vec3 composedScale(const eng::Transform& t) {
    return t.parent() ? composedScale(*t.parent()) * t.localScale() : t.localScale();
}

using TW = testing_support::TestWorld;
eng::Transform& at(TW& tw, const char* name) { return tw.find(name)->transform(); }

TEST(Transform, KeptWorldValuesFollowEveryChangeAboveThem) {
    // G > P > C, and Q beside them. C's values are read (and kept) before each change, P's
    // only through C's, so a change two levels up must reach C through P.
    struct Case {
        const char* name;
        void (*change)(TW&);
    };
    const Case cases[] = {
        {"grandparent moved",
         [](TW& tw) {
             at(tw, "G").setLocalPosition({1, 2, 3});
         }},
        {"grandparent turned",
         [](TW& tw) {
             at(tw, "G").setLocalEulerAngles({0, 30, 0});
         }},
        {"grandparent scaled",
         [](TW& tw) {
             at(tw, "G").setLocalScale({1, 3, 1});
         }},
        {"parent turned in world terms",
         [](TW& tw) {
             at(tw, "P").rotate({0, 0, 45}, false);
         }},
        {"parent placed in world terms",
         [](TW& tw) {
             at(tw, "P").setPosition({-4, 0, 0});
         }},
        {"parent moved under Q, local kept", [](TW& tw) { tw.find("P")->setParent(tw.find("Q"), false); }},
        {"child moved under Q, local kept", [](TW& tw) { tw.find("C")->setParent(tw.find("Q"), false); }},
        {"child to the root, local kept", [](TW& tw) { tw.find("C")->setParent(nullptr, false); }},
        {"child translated",
         [](TW& tw) {
             at(tw, "C").translate({0, 1, 0});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TW tw;
        ASSERT_TRUE(tw.load(R"({"objects": [{"name": "G", "position": [5, 0, 0], "scale": [2, 2, 2],
            "children": [{"name": "P", "position": [0, 1, 0], "rotation": [0, 90, 0],
            "children": [{"name": "C", "position": [0, 0, 1], "rotation": [10, 0, 0]}]}]},
            {"name": "Q", "position": [0, 0, 9], "rotation": [0, 0, 20], "scale": [1, 0.5, 1]}]})"));
        eng::Transform& child = at(tw, "C");
        (void)child.worldMatrix(), (void)child.rotation(), (void)child.lossyScale();
        const glm::mat4 before = child.worldMatrix();
        c.change(tw);
        EXPECT_NE(child.worldMatrix(), before);
        EXPECT_EQ(child.worldMatrix(), composedMatrix(child));
        EXPECT_EQ(child.rotation(), composedRotation(child));
        EXPECT_EQ(child.lossyScale(), composedScale(child));
        EXPECT_EQ(child.drawnWorldMatrix(0.5f), composedMatrix(child)); // nothing moved in a step
    }
}

} // namespace
