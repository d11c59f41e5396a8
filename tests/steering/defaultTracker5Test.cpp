// The object tracker: finding the player, scene offsets, axes that do not follow, ranges,
// the five movement modes, facing with two-stage power, teleport and carry mode. One fixed
// step of 0.02 s per frame.
#include "steering/defaultTracker5.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/PhysicsBody.hpp"
#include "support/TestWorld.hpp"
#include "support/VecCompare.hpp"

namespace {

using testing_support::expectVec;

using eng::Vec3;

std::string vec(Vec3 v) {
    return "[" + std::to_string(v.x) + "," + std::to_string(v.y) + "," + std::to_string(v.z) + "]";
}

// "Me" carries the tracker at `me`; "player" (or the objects given) is the reference.
struct Track {
    testing_support::TestWorld tw;
    defaultTracker5* tracker = nullptr;
    // The texts in others and meExtra are pasted in as they are: whole JSON objects for the first,
    // further components with their own leading comma for the second. The player is placed after
    // the load but before the first step, so start-up already sees it there; a scene without a
    // "player" skips that.
    Track(const std::string& fields, Vec3 me, Vec3 player = Vec3{0.0f},
          const std::string& others = R"({"name":"player"})", const std::string& meExtra = "") {
        std::string scene = R"({"objects":[{"name":"Me","position":)" + vec(me) +
            R"(,"components":[{"class":"defaultTracker5")" + (fields.empty() ? "" : "," + fields) + "}" + meExtra +
            "]}," + others + "]}";
        EXPECT_TRUE(tw.load(scene)) << (tw.errors.empty() ? "" : tw.errors.back());
        if (auto* p = tw.find("player")) p->transform().setPosition(player);
        tracker = tw.find("Me")->getComponent<defaultTracker5>();
        tw.steps(1); // start-up and the first step
    }
    Vec3 me() { return tw.find("Me")->transform().position(); }
    void movePlayer(Vec3 to, const char* name = "player") { tw.find(name)->transform().setPosition(to); }
};

TEST(defaultTracker5, KeepsItsStartingOffsetFromThePlayerOnEveryAxis) {
    Track t("", {1, 2, 3});
    t.movePlayer({5, -1, 4});
    t.tw.steps(1);
    expectVec(t.me(), {6, 1, 7});
}

TEST(defaultTracker5, FindsThePlayerByNameThenTagInThreeSpellings) {
    // The cases pin the search order: the tag "player" beats the name "Player", which in turn
    // beats the tag "Player". The object not chosen stays at 0, so x = 3 proves which one is
    // followed.
    const struct {
        const char* objects;
        const char* reference;
    } cases[] = {
        {R"({"name":"Player"},{"name":"Other","tag":"player"})", "Other"}, // "player" as a tag comes first
        {R"({"name":"Other","tag":"Player"},{"name":"Player"})", "Player"},
        {R"({"name":"Other","tag":"PLAYER"})", "Other"},
    };
    for (auto c : cases) {
        Track t("", {0, 0, 0}, {}, c.objects);
        t.movePlayer({3, 0, 0}, c.reference);
        t.tw.steps(1);
        EXPECT_EQ(t.me().x, 3.0f) << c.objects;
    }
}

TEST(defaultTracker5, SceneOffsetsReplaceTheEnteredOffsetUntilReset) {
    Track t(R"("offset":[0,5,-10])", {2, 2, 2});
    // The scene offset overwrites the field itself, but the entered value is not lost: resetOffset
    // brings (0, 5, -10) back and the next step applies it.
    expectVec(t.tracker->offset, {2, 2, 2});
    t.tracker->resetOffset();
    t.tw.steps(1);
    expectVec(t.me(), {0, 5, -10});
}

TEST(defaultTracker5, AxesThatDoNotFollowStayOrGoToTheFixedCoordinate) {
    const struct {
        bool keep;
        float y;
    } cases[] = {{true, 2.0f}, {false, 7.0f}};
    for (auto c : cases) {
        Track t(std::string(R"("trackY":false,"ifNotFixedY":7,"keepCurrentPositions":)") + (c.keep ? "true" : "false"),
                {1, 2, 3});
        t.movePlayer({4, 9, 4});
        t.tw.steps(2);
        EXPECT_EQ(t.me().y, c.y);
        // With keepCurrentPositions the starting offset counts: 4 + 3 = 7. Without it no starting
        // offset is added and z is the player's own 4.
        EXPECT_NEAR(t.me().z, c.keep ? 7.0f : 4.0f, 1e-4f) << "z still follows";
    }
}

TEST(defaultTracker5, ARangeStopsAnAxisOnceTheObjectLeavesIt) {
    // The check uses the object's x before the move, not the player's. From 0 it may go to 3, and
    // from 3, still inside, to 4; from 4 it may not move, even with the player back at 0, while z
    // goes on following.
    Track t(R"("useLimitationX":true,"trackXinBetween":[-3,3])", {0, 0, 0});
    t.movePlayer({3, 0, 0});
    t.tw.steps(1);
    EXPECT_EQ(t.me().x, 3.0f) << "bounds included";
    t.movePlayer({4, 0, 0});
    t.tw.steps(1);
    EXPECT_EQ(t.me().x, 4.0f) << "judged by where it was";
    t.movePlayer({0, 0, 5});
    t.tw.steps(3);
    EXPECT_EQ(t.me().x, 4.0f) << "outside now: x stays";
    EXPECT_EQ(t.me().z, 5.0f);

    // Taken as a range, [3, 3] would hold x at 0, which lies outside it.
    Track flat(R"("useLimitationX":true,"trackXinBetween":[3,3])", {0, 0, 0});
    flat.movePlayer({10, 0, 0});
    flat.tw.steps(1);
    EXPECT_EQ(flat.me().x, 10.0f) << "an empty range switches the limitation off";
}

TEST(defaultTracker5, MovementModesCloseTheGapEachInTheirOwnWay) {
    // Turns off the two defaults that would hide a mode: the start-up offset and the direct jump.
    // It ends in a comma, so a further field has to follow it.
    const std::string noSceneOffset = R"("getSceneOffsets":false,"useTransformPos":false,)";
    const struct {
        const char* name;
        std::string fields;
        Vec3 player;
        Vec3 after; // of Me, from the origin, after one step
    } cases[] = {
        {"jump", R"("getSceneOffsets":false)", {40, 0, 0}, {40, 0, 0}},
        {"move toward: 500 x 0.02", noSceneOffset + R"("useMoveTowards":true)", {40, 0, 0}, {10, 0, 0}},
        {"move toward lands", noSceneOffset + R"("useMoveTowards":true)", {4, 0, 0}, {4, 0, 0}},
        {"interpolate: 10 %", noSceneOffset + R"("useLerp":true)", {40, 0, 20}, {4, 0, 2}},
        {"translate: x gap along forward", noSceneOffset + R"("useTransformTranslate":true)", {1, 0, 0}, {0, 0, 0.1f}},
        {"translate: z gap along right", noSceneOffset + R"("useTransformTranslate":true)", {0, 0, -1}, {-0.1f, 0, 0}},
        {"translate: dead band", noSceneOffset + R"("useTransformTranslate":true)", {0.2f, 0, 0.2f}, {0, 0, 0}},
        {"no mode", noSceneOffset + R"("trackSpeed":500)", {40, 0, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Track t(c.fields, {0, 0, 0});
        t.movePlayer(c.player);
        t.tw.steps(1);
        expectVec(t.me(), c.after);
    }
}

TEST(defaultTracker5, VelocityModeSplitsTheSpeedOverTheGaps) {
    // A total speed of 5 is shared by the size of the gaps: 5 x 3 / (3 + 1) = 3.75 and 5 x 1 / 4 =
    // 1.25. A gap of 0.05 gets no speed but still counts in the sum of 0.65, so x gets about 4.62,
    // not 5. With two-stage power the total in the last case is 2.5, giving about 1.56 and -0.94.
    const struct {
        Vec3 gap;
        bool twoStage;
        Vec3 velocity;
        bool facing;
    } cases[] = {
        {{3, 0, 1}, false, {3.75f, 0, 1.25f}, true},
        {{0.05f, 0, 0.04f}, false, {0, 0, 0}, false},
        {{0.6f, 0, 0.05f}, false, {5.0f * 0.6f / 0.65f, 0, 0}, true}, // a gap of 0.1 or less gets no speed
        {{0.5f, 0, -0.3f}, true, {2.5f * 0.5f / 0.8f, 0, -2.5f * 0.3f / 0.8f}, true},
    };
    for (auto c : cases) {
        std::string fields =
            R"("getSceneOffsets":false,"useTransformPos":false,"useVelocity":true,"faceTheTarget":true,"faceX":true)";
        if (c.twoStage) fields += R"(,"useTwoStagePower":true)";
        Track t(fields, {0, 0, 0}, {}, R"({"name":"player"})", R"(,{"class":"PhysicsBody"})");
        t.movePlayer(t.me() + c.gap);
        t.tw.steps(1);
        auto* body = t.tw.find("Me")->getComponent<eng::PhysicsBody>();
        // The body moved by the velocity set in this step; read the velocity itself.
        expectVec(body->velocity, c.velocity);
        eng::Quat before = t.tw.find("Me")->transform().rotation();
        t.movePlayer(t.tw.find("Me")->transform().position() + c.gap);
        t.tw.steps(1);
        // The dot product of two unit quaternions is 1 or -1 for the same rotation, as q and -q
        // turn alike; hence the absolute value, with a small margin for rounding.
        const bool turned = std::fabs(glm::dot(before, t.tw.find("Me")->transform().rotation())) < 0.99999f;
        EXPECT_EQ(turned, c.facing && std::fabs(c.gap.x) > 0.0f);
    }
}

TEST(defaultTracker5, TwoStagePowerDividesTheTurnRateOutsideTheVelocityMode) {
    // The player lies along +x, 90 degrees from +z: 40 % of that is 36, and half the rate gives
    // 18. trackX is off so that Me stays put and the direction does not change.
    const struct {
        bool twoStage;
        float degrees; // of the 90-degree turn after one step: 40 % of it, or 20 %
    } cases[] = {{false, 36.0f}, {true, 18.0f}};
    for (auto c : cases) {
        Track t(std::string(R"("faceTheTarget":true,"faceX":true,"trackX":false,"useTwoStagePower":)") +
                    (c.twoStage ? "true" : "false"),
                {0, 0, 0}, {10, 0, 0});
        // The first step turned it already; measure the one turn from facing +z.
        t.tw.find("Me")->transform().setRotation(eng::Quat{1, 0, 0, 0});
        t.tw.steps(1);
        EXPECT_NEAR(t.tw.find("Me")->transform().eulerAngles().y, c.degrees, 0.01f);
    }
}

TEST(defaultTracker5, TeleportRunsOnceEvenWhileNotWorking) {
    // The step in the constructor already runs the teleport, to the player at the origin plus the
    // offset (0, 1, 0).
    Track t(R"("getSceneOffsets":false,"work":false,"offset":[0,1,0],"teleportNow":true)", {5, 5, 5});
    expectVec(t.me(), {0, 1, 0});
    t.tw.find("Me")->transform().setPosition({5, 5, 5});
    t.tw.steps(2);
    expectVec(t.me(), {5, 5, 5}); // the request was consumed
}

TEST(defaultTracker5, CarryModeMovesTheNamedObjectAfterItsOwn) {
    // Box starts at (1, 0, 2) from Me and keeps that distance when Me moves: 10 + 1 = 11 in x.
    Track t(R"("willTrack_elseCarry_":false,"objectB":"Box")", {0, 0, 0}, {}, R"({"name":"Box","position":[1,0,2]})");
    t.tw.find("Me")->transform().setPosition({10, 0, 0});
    t.tw.steps(1);
    expectVec(t.tw.find("Box")->transform().position(), {11, 0, 2});
    // In this mode objectB ends up as the reference, so after start-up it holds Me and not the Box
    // named in the scene.
    EXPECT_EQ(t.tracker->objectB.get(), t.tw.find("Me"));
}

} // namespace
