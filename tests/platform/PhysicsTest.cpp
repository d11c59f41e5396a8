// Trigger contacts and bodies: one enter per pair per entry on both objects, contacts at load,
// re-enabling and re-activation, body and object exclusions, sweeping of followers, bodies and
// pairs that both move, teleports, oriented and scaled shapes, and colliders that come and go.
#include "platform/Physics.hpp"
#include "platform/BoxCollider.hpp"
#include "platform/ColliderShape.hpp"
#include "platform/PhysicsBody.hpp"
#include "platform/SphereCollider.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestWorld.hpp"

namespace {

using testing_support::TestWorld;

// Logs "<object> enter <other object>" for every trigger enter it gets.
class TriggerProbe final : public eng::Component {
    ENG_COMPONENT(TriggerProbe)
public:
    bool disableOther = false; // like a pickup: switch the other collider off on contact
    // The name given to the visitor is the key that scene texts use to set this member.
    void fields(eng::FieldVisitor& f) override { f("disableOther", disableOther); }
    void triggerEnter(eng::Collider& other) override {
        debugLog(gameObject().name() + " enter " + other.gameObject().name());
        // Switches the collider off while contacts are still being delivered, which is the
        // situation the test of held-back pairs depends on.
        if (disableOther) other.setEnabled(false);
    }
};

// Moves its object in the frame phase, as the spline follower does.
class FrameMover final : public eng::Component {
    ENG_COMPONENT(FrameMover)
public:
    eng::Vec3 velocity{0.0f};
    void fields(eng::FieldVisitor& f) override { f("velocity", velocity); }
    // Writes the world position and does not mark a teleport, so physics has to treat the change
    // as motion and sweep any collider carried along.
    void frame() override { transform().setPosition(transform().position() + velocity * time().deltaTime); }
};

// A test world that knows the two helper components above and builds scenes from object texts. Its
// constructor registers both classes before any load, because a scene can only create components
// whose class is registered. Log lines gathered by the probes are then read through the base
// class.
class PhysicsWorld : public TestWorld {
public:
    PhysicsWorld() {
        world.registry().add<TriggerProbe>();
        world.registry().add<FrameMover>();
    }
    // The service pointer is dereferenced unchecked, so the world must have a physics service.
    eng::Physics& physics() { return *world.service<eng::Physics>(); }
    // A scene of these objects (JSON object texts).
    bool loadObjects(const std::vector<std::string>& objects) {
        std::string text = R"({"objects":[)";
        // Puts a comma before each text except the first; an empty list gives an empty, still
        // valid array.
        for (size_t i = 0; i < objects.size(); ++i) text += (i ? "," : "") + objects[i];
        return load(text + "]}");
    }
};

// An object text: name, position, and component texts.
std::string object(const std::string& name, eng::Vec3 p, const std::vector<std::string>& comps,
                   const std::string& extra = "") {
    // The pieces are pasted in without escaping, so names and component texts must already be
    // valid inside JSON. The extra text follows the closing bracket of the components and
    // therefore has to begin with its own comma, as the children and rotation texts below do.
    // std::to_string writes six decimals, so finer position detail is lost.
    std::string c;
    for (size_t i = 0; i < comps.size(); ++i) c += (i ? "," : "") + comps[i];
    return R"({"name":")" + name + R"(","position":[)" + std::to_string(p.x) + "," + std::to_string(p.y) + "," +
        std::to_string(p.z) + R"(],"components":[)" + c + "]" + extra + "}";
}
const std::string kProbe = R"({"class":"TriggerProbe"})";
// Neither this text nor the box below sets isTrigger. Tests that pair two of these spheres, or two
// of these boxes, and expect an enter rely on colliders being triggers by default.
const std::string kSphere = R"({"class":"SphereCollider","radius":0.5})";
// With no size given a box is a unit cube, with half extents of 0.5.
const std::string kBox = R"({"class":"BoxCollider"})";
// Component text for a body whose velocity is in units per second; a step is 0.02 seconds unless a
// test changes it.
std::string body(eng::Vec3 v) {
    return R"({"class":"PhysicsBody","velocity":[)" + std::to_string(v.x) + "," + std::to_string(v.y) + "," +
        std::to_string(v.z) + "]}";
}

TEST(Physics, FireOncePerEntryOnBothObjectsAndAgainAfterSeparating) {
    PhysicsWorld w;
    // The sphere reaches z = 0.5 and the gate spans 0 to 1, so they overlap from the start.
    // Player's second probe is disabled and must stay silent; if it were called, its extra line
    // would break the exact comparison below.
    ASSERT_TRUE(
        w.loadObjects({object("Player", {0, 0, 0}, {kProbe, kSphere, R"({"class":"TriggerProbe","enabled":false})"}),
                       object("Gate", {0, 0, 0.5f}, {kProbe, kBox})}));
    // Three steps in contact must still give one enter for each object, since a lasting contact is
    // not a new one.
    w.steps(3);
    EXPECT_EQ(w.lines(), (std::vector<std::string>{"Player enter Gate", "Gate enter Player"}));

    auto& player = w.find("Player")->transform();
    // The move starts inside the gate, so leaving it adds no enter even though the path runs
    // through the gate's far half.
    player.setPosition({0, 0, 10});
    w.steps(3);
    EXPECT_EQ(w.count("Player enter Gate"), 1u);
    // Coming back after a step apart is a new entry, reported again on both sides.
    player.setPosition({0, 0, 0});
    w.steps(3);
    EXPECT_EQ(w.count("Player enter Gate"), 2u);
    EXPECT_EQ(w.count("Gate enter Player"), 2u);
}

TEST(Physics, APairNeedsOneTrigger) {
    struct Case {
        bool a, b, fires;
    };
    // Covers the four combinations, each in a fresh world so that no contact or log line carries
    // over.
    for (Case c :
         {Case{true, true, true}, Case{true, false, true}, Case{false, true, true}, Case{false, false, false}}) {
        PhysicsWorld w;
        // Sets the flag explicitly in both directions, so the result does not depend on the
        // default.
        auto sphere = [](bool trigger) {
            return std::string(R"({"class":"SphereCollider","isTrigger":)") + (trigger ? "true" : "false") + "}";
        };
        ASSERT_TRUE(
            w.loadObjects({object("A", {0, 0, 0}, {kProbe, sphere(c.a)}), object("B", {0, 0, 0.5f}, {sphere(c.b)})}));
        w.steps(1);
        EXPECT_EQ(w.logged("A enter B"), c.fires) << c.a << c.b;
    }
}

TEST(Physics, ContactsPresentAtLoadFireOnTheFirstStep) {
    PhysicsWorld w;
    // Moving against static, moving against moving, and a heart-like static box with no behaviour.
    ASSERT_TRUE(w.loadObjects({object("Player", {0, 0, 0}, {kProbe, kSphere, body({0, 0, 1})}),
                               object("Heart", {0.5f, 0, 0}, {kBox}), object("Saw", {-0.6f, 0, 0}, {kProbe, kBox})}));
    // Loading alone must not call back; the overlaps are reported by the first step.
    EXPECT_TRUE(w.lines().empty());
    w.steps(1);
    EXPECT_TRUE(w.logged("Player enter Heart"));
    EXPECT_TRUE(w.logged("Player enter Saw"));
    EXPECT_TRUE(w.logged("Saw enter Player"));
    // Heart has no probe to log its side. Saw ends at x = -0.1 and Heart begins at 0, so those two
    // do not touch and add no fourth line.
    EXPECT_EQ(w.lines().size(), 3u);
}

TEST(Physics, FireAgainAfterReEnablingOrReActivatingWhileOverlapping) {
    // Which switch is flipped off for one step and on again.
    enum class Flip { PlayerCollider, HeartCollider, PlayerObject, HeartObject, HeartParent };
    for (Flip flip :
         {Flip::PlayerCollider, Flip::HeartCollider, Flip::PlayerObject, Flip::HeartObject, Flip::HeartParent}) {
        PhysicsWorld w;
        // Heart sits under Group so that its activity can also be changed through a parent while
        // its own flag stays as it was.
        ASSERT_TRUE(w.loadObjects(
            {object("Player", {0, 0, 0}, {kProbe, kSphere}),
             object("Group", {0, 0, 0}, {}, R"(,"children":[)" + object("Heart", {0, 0, 0.5f}, {kBox}) + "]")}));
        w.steps(1);
        ASSERT_EQ(w.count("Player enter Heart"), 1u);
        eng::GameObject& player = *w.find("Player");
        eng::GameObject& heart = *w.find("Heart");
        // One switch for all cases, so the same sequence of off, step, on, step runs whichever
        // flag is tested. Nothing moves in this test: any further enter can only come from the
        // switching.
        auto set = [&](bool on) {
            switch (flip) {
                case Flip::PlayerCollider:
                    player.getComponent<eng::Collider>()->setEnabled(on);
                    break;
                case Flip::HeartCollider:
                    heart.getComponent<eng::Collider>()->setEnabled(on);
                    break;
                case Flip::PlayerObject:
                    player.setActive(on);
                    break;
                case Flip::HeartObject:
                    heart.setActive(on);
                    break;
                case Flip::HeartParent:
                    heart.parent()->setActive(on);
                    break;
            }
        };
        set(false);
        // Switching off ends the contact without an enter. At least one step must run while it is
        // off for the pair to count as separated.
        w.steps(2);
        EXPECT_EQ(w.count("Player enter Heart"), 1u) << static_cast<int>(flip);
        set(true);
        // The second step checks that the renewed contact is reported once, not on each step after
        // switching on.
        w.steps(2);
        EXPECT_EQ(w.count("Player enter Heart"), 2u) << static_cast<int>(flip);
    }
}

TEST(Physics, CollidersUnderOneBodyOrOnOneObjectIgnoreEachOther) {
    PhysicsWorld w;
    // Two child colliders that overlap each other and their parent's sphere. They have no body of
    // their own and belong to the one on Body, so none of the three pairs may fire although all
    // three objects have probes.
    std::string twoParts = R"(,"children":[)" + object("PartA", {0, 0, 0}, {kProbe, kSphere}) + "," +
        object("PartB", {0, 0, 0.3f}, {kProbe, kSphere}) + "]";
    // Twin covers the other exclusion: two overlapping colliders on one object without a body. It
    // stands at x = 20, clear of the first group.
    ASSERT_TRUE(w.loadObjects({object("Body", {0, 0, 0}, {kProbe, kSphere, body({0, 0, 0})}, twoParts),
                               object("Twin", {20, 0, 0}, {kProbe, kSphere, kBox}),
                               object("Other", {20, 0, 0.3f}, {kSphere, body({0, 0, 0})})}));
    // Contacts are kept per pair of colliders, not of objects, so the single probe on Twin hears
    // Other twice, once for its sphere and once for its box.
    w.steps(2);
    // Only the twin's two colliders each meet Other, a separate body.
    EXPECT_EQ(w.lines(), (std::vector<std::string>{"Twin enter Other", "Twin enter Other"}));
}

TEST(Physics, ACallbackThatDisablesTheOtherColliderHoldsBackItsLaterPairs) {
    PhysicsWorld w;
    std::string picker = R"({"class":"TriggerProbe","disableOther":true})";
    // Heart spans z = 0 to 1. First reaches 0.5 and Second begins at 0.8, so both touch Heart but
    // not each other. The test also relies on First's pair being delivered before Second's.
    ASSERT_TRUE(
        w.loadObjects({object("First", {0, 0, 0}, {picker, kSphere}), object("Second", {0, 0, 1.3f}, {kProbe, kSphere}),
                       object("Heart", {0, 0, 0.5f}, {kBox})}));
    w.steps(1);
    // (First, Heart) fires and switches the heart off; (Second, Heart) is held back. Switched
    // on again, the heart meets both.
    EXPECT_TRUE(w.logged("First enter Heart"));
    // Both pairs overlapped when the step began, so the collider's state has to be checked again
    // just before each delivery.
    EXPECT_FALSE(w.logged("Second enter Heart"));
    EXPECT_FALSE(w.find("Heart")->getComponent<eng::Collider>()->enabled());
    // Must come before the heart is switched on again, or First would turn it off once more and
    // Second would stay held back.
    w.find("First")->getComponent<TriggerProbe>()->disableOther = false;
    w.find("Heart")->getComponent<eng::Collider>()->setEnabled(true);
    w.steps(1);
    // Being disabled ended First's contact, so it enters a second time, while Second gets its
    // first enter.
    EXPECT_EQ(w.count("First enter Heart"), 2u);
    EXPECT_EQ(w.count("Second enter Heart"), 1u);
}

// ---- sweeping ----

const std::string kThinGate = R"({"class":"BoxCollider","size":[4,4,0.05]})";

TEST(Physics, MoversCannotPassAThinTriggerBetweenSteps) {
    struct Case {
        const char* name;
        // Left empty for the follower case, which builds its player from parentComps instead.
        std::string player;
        std::string parentComps;
    };
    std::string small = R"({"class":"SphereCollider","radius":0.1})";
    // 100 units per second: 2 units per step, well past the 0.05-thick gate at z = 1.
    for (const Case& c : {Case{"body", object("Player", {0, 0, 0}, {kProbe, small, body({0, 0, 100})}), ""},
                          Case{"follower", "", R"({"class":"FrameMover","velocity":[0,0,100]})"}}) {
        PhysicsWorld w;
        std::string player = c.player;
        // In the follower case Player has neither a body nor a mover and is carried by its parent.
        // The sweep must therefore come from the collider's own change of world position, not from
        // a body's velocity.
        if (player.empty())
            player = object("Platform", {0, 0, 0}, {c.parentComps},
                            R"(,"children":[)" + object("Player", {0, 0, 0}, {kProbe, small}) + "]");
        ASSERT_TRUE(w.loadObjects({player, object("Gate", {0, 0, 1}, {kThinGate})}));
        // After the first step the body is at z = 2, already clear of the gate, so a check of end
        // positions alone would never see the contact.
        w.steps(3);
        EXPECT_EQ(w.count("Player enter Gate"), 1u) << c.name;
        // Shows that the player really went past the gate, so the enter was not gained by being
        // stopped at it.
        EXPECT_GT(w.find("Player")->transform().position().z, 3.0f) << c.name;
    }
}

TEST(Physics, TwoMoversCrossingInOneStepMeet) {
    PhysicsWorld w;
    std::string small = R"({"class":"SphereCollider","radius":0.1})";
    // A goes from 0.5 to -1 in the step, B from -0.5 to 1: neither path reaches where the
    // other ends, but they cross.
    ASSERT_TRUE(w.loadObjects({object("A", {0, 0, 0.5f}, {kProbe, small, body({0, 0, -75})}),
                               object("B", {0, 0, -0.5f}, {small, body({0, 0, 75})})}));
    // What counts is the motion of one relative to the other: they start 1 apart and close by 3,
    // so they meet a third of the way through the step, at z = 0. Sweeping A against B's final
    // place at z = 1 would miss, because A never comes nearer than 0.5 and the radii add up to
    // 0.2.
    w.steps(1);
    EXPECT_EQ(w.count("A enter B"), 1u);
}

TEST(Physics, TeleportsAreNotSwept) {
    // Moving a collider across the gate directly: swept unless marked, beyond the sweep limit,
    // or moved while switched off (it reappears where it is).
    struct Case {
        const char* name;
        bool mark;
        float limit;
        bool offWhileMoved;
        bool fires;
    };
    // Each case changes one condition against the first, which shows that the same move does fire
    // when nothing prevents the sweep. The jump is 5 units, so a limit of 2 rules it out.
    for (Case c : {Case{"moved", false, eng::Physics::kDefaultMaxSweep, false, true},
                   Case{"teleported", true, eng::Physics::kDefaultMaxSweep, false, false},
                   Case{"beyond limit", false, 2.0f, false, false},
                   Case{"moved while disabled", false, eng::Physics::kDefaultMaxSweep, true, false}}) {
        PhysicsWorld w;
        ASSERT_TRUE(w.loadObjects({object("Player", {0, 0, 0}, {kProbe, R"({"class":"SphereCollider","radius":0.1})"}),
                                   object("Gate", {0, 0, 1}, {kThinGate})}));
        w.physics().setMaxSweepDistance(c.limit);
        // This step records where the player stands. Without it the later jump would have no
        // starting point to sweep from.
        w.steps(1);
        eng::GameObject& player = *w.find("Player");
        auto* collider = player.getComponent<eng::Collider>();
        if (c.offWhileMoved) collider->setEnabled(false);
        // Both ends of the jump are clear of the gate at z = 1, so only a sweep can find the
        // contact.
        player.transform().setLocalPosition({0, 0, 5});
        if (c.mark) eng::markTeleported(player);
        // In the disabled case the step runs while the collider is off, so the physics world sees
        // it gone before it returns.
        w.steps(1);
        // Changes nothing in the other cases, where the collider is on already.
        collider->setEnabled(true);
        // The extra steps would reveal a late sweep from the old position after switching on.
        w.steps(2);
        EXPECT_EQ(w.logged("Player enter Gate"), c.fires) << c.name;
    }
}

TEST(Physics, StaticCollidersAreReadWhereTheyStandAtTheFirstStep) {
    // Moved by code before the first step, and later by code that marks the move.
    PhysicsWorld w;
    ASSERT_TRUE(w.loadObjects({object("Player", {0, 0, 0}, {kProbe, kSphere}), object("Heart", {0, 0, 30}, {kBox})}));
    eng::GameObject& heart = *w.find("Heart");
    // This move is not marked: Heart has not been read by a step yet, so the first step must find
    // it here and not at z = 30, where it was loaded.
    heart.transform().setPosition({0, 0, 0.5f});
    w.steps(1);
    EXPECT_EQ(w.count("Player enter Heart"), 1u);
    // Heart has neither a body nor a behaviour and counts as static; Player has a probe and counts
    // as dynamic.
    EXPECT_EQ(w.physics().staticColliderCount(), 1u);
    EXPECT_EQ(w.physics().dynamicColliderCount(), 1u);

    heart.transform().setPosition({0, 0, 30});
    // After the first step, moves of a static collider are announced with this call. The step that
    // follows takes up the distant place and ends the contact, which makes the return a new entry.
    eng::markTeleported(heart);
    w.steps(1);
    heart.transform().setPosition({0, 0, 0.5f});
    eng::markTeleported(heart);
    w.steps(1);
    EXPECT_EQ(w.count("Player enter Heart"), 2u);
}

TEST(Physics, AMarkedTeleportThatStillTouchesDoesNotFireAgain) {
    PhysicsWorld w;
    ASSERT_TRUE(w.loadObjects({object("Player", {0, 0, 0}, {kProbe, kSphere}),
                               object("Floor", {0, 0, 0}, {R"({"class":"BoxCollider","size":[10,1,10]})"})}));
    w.steps(1);
    // The floor reaches 5 units each way in x and z, so at (1, 0, 1) the player is still in
    // contact.
    w.find("Player")->transform().setPosition({1, 0, 1});
    eng::markTeleported(*w.find("Player"));
    // The mark turns off the sweep only; it must not make the lasting contact look new.
    w.steps(2);
    EXPECT_EQ(w.count("Player enter Floor"), 1u);
}

// ---- bodies ----

TEST(PhysicsBody, AddsVelocityTimesTheStepLengthToTheWorldPosition) {
    PhysicsWorld w;
    std::string child = object("Body", {0, 0, 0}, {body({1, 2, 3})});
    std::string disabled = R"({"class":"PhysicsBody","velocity":[1,0,0],"enabled":false})";
    // The turned and doubled parent tells world velocity from local. If (1, 2, 3) were taken in
    // the parent's space, the yaw would send the 3 along x and the scale would double every
    // distance.
    ASSERT_TRUE(w.loadObjects(
        {object("Parent", {5, 0, 0}, {}, R"(,"rotation":[0,90,0],"scale":[2,2,2],"children":[)" + child + "]"),
         object("Parked", {0, 0, 0}, {disabled})}));
    // Five steps of 0.02 seconds make 0.1 seconds, so the body moves by (0.1, 0.2, 0.3) from x =
    // 5.
    w.steps(5);
    eng::Vec3 p = w.find("Body")->transform().position();
    EXPECT_NEAR(p.x, 5.0f + 0.1f, 1e-4f);
    EXPECT_NEAR(p.y, 0.2f, 1e-4f);
    EXPECT_NEAR(p.z, 0.3f, 1e-4f);
    w.world.time().fixedDeltaTime = 0.01f;
    // Ten steps of 0.01 seconds are another 0.1 seconds and bring z from 0.3 to 0.6. A body that
    // kept the old step length would reach 0.9.
    w.steps(10);
    EXPECT_NEAR(w.find("Body")->transform().position().z, 0.6f, 1e-4f);
    // A disabled body is not moved at all, hence the exact comparison.
    EXPECT_EQ(w.find("Parked")->transform().position(), eng::Vec3(0.0f));
}

// ---- shapes ----

TEST(Collider, BoxesTurnAndStretchWithTheirObjectAndSpheresTakeTheLargestScale) {
    struct Case {
        const char* name;
        std::string target;
        eng::Vec3 probeAt;
        bool fires;
    };
    // Small enough to act almost as a point, so each case asks whether one place lies inside the
    // target.
    std::string point = R"({"class":"SphereCollider","radius":0.01})";
    // The box is wide in x and y and thin in z, with half extents 1, 1 and 0.1, so a turn or a
    // stretch changes which points it contains.
    auto box = [](const std::string& extra) {
        return R"({"name":"Target","position":[0,0,0])" + extra +
            R"(,"components":[{"class":"BoxCollider","size":[2,2,0.2]}]})";
    };
    auto sphere = [](const std::string& extra) {
        return R"({"name":"Target","position":[0,0,0])" + extra +
            R"(,"components":[{"class":"SphereCollider","radius":0.5}]})";
    };
    // At 45 degrees the box's bounds reach x = 0.78, so the probe at 0.7 lies within them, yet it
    // is about 0.5 from the box's middle plane and the half thickness is 0.1: bounds alone would
    // wrongly report a hit. The sphere scaled by 3 in y only has a radius of 1.5 in every
    // direction, so it reaches a probe at x = 1.4.
    for (const Case& c :
         {Case{"flat box, inside", box(""), {0.9f, 0, 0}, true},
          Case{"flat box, in front", box(""), {0, 0, 0.5f}, false},
          Case{"turned box, in front", box(R"(,"rotation":[0,90,0])"), {0, 0, 0.9f}, true},
          Case{"turned box, aside", box(R"(,"rotation":[0,90,0])"), {0.9f, 0, 0}, false},
          Case{"45 degrees, AABB corner", box(R"(,"rotation":[0,45,0])"), {0.7f, 0, 0}, false},
          Case{"stretched box", box(R"(,"scale":[3,1,1])"), {2.9f, 0, 0}, true},
          Case{"centre offset",
               R"({"name":"Target","components":[{"class":"BoxCollider","center":[5,0,0],"size":[1,1,1]}]})",
               {5.4f, 0, 0},
               true},
          Case{"sphere, largest axis", sphere(R"(,"scale":[1,3,1])"), {1.4f, 0, 0}, true},
          Case{"sphere, unscaled", sphere(""), {1.4f, 0, 0}, false}}) {
        PhysicsWorld w;
        ASSERT_TRUE(w.loadObjects({object("Probe", c.probeAt, {kProbe, point}), c.target})) << c.name;
        w.steps(1);
        EXPECT_EQ(w.logged("Probe enter Target"), c.fires) << c.name;
    }
}

// Finds the component afresh on each call and dereferences it unchecked, so it only suits worlds
// that contain an object named Box.
eng::BoxCollider& boxOf(PhysicsWorld& w) { return *w.find("Box")->getComponent<eng::BoxCollider>(); }
eng::SphereCollider& ballOf(PhysicsWorld& w) { return *w.find("Ball")->getComponent<eng::SphereCollider>(); }

TEST(Collider, AKeptShapeFollowsItsObjectItsParentsAndItsFields) {
    struct Case {
        const char* name;
        bool ball;
        // A plain function pointer, so the lambdas in the table cannot capture anything and get
        // the world as an argument.
        void (*change)(PhysicsWorld&);
        eng::Vec3 center;
        eng::Vec3 halfExtents; // a ball: its radius in x
    };
    // Each change reaches the shape by another route: the parent's transform or a field of the
    // collider. Doubling the parent in x moves the box's centre from 1 to 2 and its half extent
    // from 0.5 to 1. A centre of (0, 2, 0) is added to the object's place at (1, 0, 0).
    const Case cases[] = {
        {"box: nothing changed", false, [](PhysicsWorld&) {}, {1, 0, 0}, {0.5f, 0.5f, 0.5f}},
        {"box: parent moved",
         false,
         [](PhysicsWorld& w) {
             w.find("Rig")->transform().setPosition({0, 0, 3});
         },
         {1, 0, 3},
         {0.5f, 0.5f, 0.5f}},
        {"box: parent scaled",
         false,
         [](PhysicsWorld& w) {
             w.find("Rig")->transform().setLocalScale({2, 1, 1});
         },
         {2, 0, 0},
         {1, 0.5f, 0.5f}},
        {"box: size",
         false,
         [](PhysicsWorld& w) {
             boxOf(w).size = {4, 1, 1};
         },
         {1, 0, 0},
         {2, 0.5f, 0.5f}},
        {"box: centre",
         false,
         [](PhysicsWorld& w) {
             boxOf(w).center = {0, 2, 0};
         },
         {1, 2, 0},
         {0.5f, 0.5f, 0.5f}},
        {"ball: radius", true, [](PhysicsWorld& w) { ballOf(w).radius = 2.0f; }, {-1, 0, 0}, {2, 0, 0}},
        {"ball: parent moved",
         true,
         [](PhysicsWorld& w) {
             w.find("Rig")->transform().setPosition({0, 5, 0});
         },
         {-1, 5, 0},
         {0.5f, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld w;
        ASSERT_TRUE(w.loadObjects({R"({"name":"Rig","children":[
            {"name":"Box","position":[1,0,0],"components":[{"class":"BoxCollider"}]},
            {"name":"Ball","position":[-1,0,0],"components":[{"class":"SphereCollider"}]}]})"}));
        // The two branches have different types, so one is cast to the shared base to let the
        // conditional yield a single reference.
        const eng::Collider& collider = c.ball ? static_cast<eng::Collider&>(ballOf(w)) : boxOf(w);
        (void)collider.worldShape(); // kept from here
        // The shape has been read once before this change and no step runs after it, so a kept
        // shape that fails to notice the change would be returned stale below.
        c.change(w);
        const eng::ColliderShape shape = collider.worldShape();
        EXPECT_EQ(shape.center, c.center);
        if (c.ball)
            EXPECT_EQ(shape.radius, c.halfExtents.x);
        else
            EXPECT_EQ(shape.halfExtents, c.halfExtents);
        // The bounds have to follow the change too, and agree with those computed from the new
        // shape.
        const eng::Aabb bounds = collider.worldBounds();
        EXPECT_EQ(bounds.min, shape.bounds().min);
        EXPECT_EQ(bounds.max, shape.bounds().max);
    }
}

TEST(ColliderShape, SweptOverlapMatchesTheGeometry) {
    using eng::ColliderShape;
    eng::Quat none{1, 0, 0, 0};
    eng::Quat turned = eng::fromEuler({0, 45, 0});
    ColliderShape wall = ColliderShape::box({0, 0, 0}, none, {2, 2, 0.05f});
    ColliderShape ball = ColliderShape::sphere({0, 0, 3}, 0.25f);
    // A unit cube turned 45 degrees about y: its corners reach 0.707 along x and z, while its flat
    // sides stay 0.5 from the centre.
    ColliderShape diamond = ColliderShape::box({0, 0, 0}, turned, {0.5f, 0.5f, 0.5f});
    struct Case {
        const char* name;
        ColliderShape a, b;
        // The motion that brought a to where it stands, so its path runs from its centre minus
        // motion to its centre. A ball at z = 3 with motion 6 came from -3 and went through the
        // wall at 0. With 2.5 it came from 0.5, where its near side at 0.25 is still clear of the
        // wall's face at 0.05.
        eng::Vec3 motion;
        bool hit;
    };
    // In the crossed-edge cases the lower box's top edge is at y = 0.707. The upper box's bottom
    // edge is at 1.5 - 0.707 = 0.793, leaving a gap, or at 1.3 - 0.707 = 0.593, which overlaps.
    // The wall's edge is at x = 2, so a ball of radius 0.25 touches it from 2.2 but not from 3.
    for (const Case& c : {
             Case{"ball through wall", ball, wall, {0, 0, 6}, true},
             Case{"ball short of wall", ball, wall, {0, 0, 2.5f}, false},
             Case{"wall swept over resting ball", wall, ball, {0, 0, -4}, true},
             Case{"ball passes beside wall", ColliderShape::sphere({3, 0, 3}, 0.25f), wall, {0, 0, 6}, false},
             Case{"ball grazes wall edge", ColliderShape::sphere({2.2f, 0, 3}, 0.25f), wall, {0, 0, 6}, true},
             Case{"ball through ball",
                  ColliderShape::sphere({0, 0, 3}, 0.1f),
                  ColliderShape::sphere({0, 0, 0}, 0.1f),
                  {0, 0, 6},
                  true},
             Case{"ball misses ball",
                  ColliderShape::sphere({0.3f, 0, 3}, 0.1f),
                  ColliderShape::sphere({0, 0, 0}, 0.1f),
                  {0, 0, 6},
                  false},
             Case{"box through wall", ColliderShape::box({0, 0, 3}, none, {0.1f, 0.1f, 0.1f}), wall, {0, 0, 6}, true},
             Case{
                 "box beside wall", ColliderShape::box({2.5f, 0, 3}, none, {0.1f, 0.1f, 0.1f}), wall, {0, 0, 6}, false},
             // Diagonal path past the diamond's corner region: inside both AABBs, outside the box.
             Case{"box misses diamond diagonally",
                  ColliderShape::box({0.75f, 0, 0.75f}, none, {0.05f, 0.05f, 0.05f}),
                  diamond,
                  {0.2f, 0, -0.2f},
                  false},
             // Edge against crossed edge: only the axis across both edges separates them.
             Case{"edge above crossed edge",
                  ColliderShape::box({0, 0, 0}, eng::fromEuler({45, 0, 0}), {0.5f, 0.5f, 0.5f}),
                  ColliderShape::box({0, 1.5f, 0}, eng::fromEuler({0, 0, 45}), {0.5f, 0.5f, 0.5f}),
                  {0, 0, 0},
                  false},
             Case{"edge on crossed edge",
                  ColliderShape::box({0, 0, 0}, eng::fromEuler({45, 0, 0}), {0.5f, 0.5f, 0.5f}),
                  ColliderShape::box({0, 1.3f, 0}, eng::fromEuler({0, 0, 45}), {0.5f, 0.5f, 0.5f}),
                  {0, 0, 0},
                  true},
             Case{"box meets diamond",
                  ColliderShape::box({0.6f, 0, 0}, none, {0.05f, 0.05f, 0.05f}),
                  diamond,
                  {0, 0, 0},
                  true},
         }) {
        EXPECT_EQ(eng::sweptOverlap(c.a, c.b, c.motion), c.hit) << c.name;
    }
    // The box is centred on the origin and given by its half extents. The segment passes its side
    // at x = 2, a distance of 1 from the face at 1.
    EXPECT_FLOAT_EQ(eng::segmentBoxDistanceSq({2, 0, -5}, {2, 0, 5}, {1, 1, 1}), 1.0f);
    // Both ends are equal, so the segment is a single point and has no direction to divide by. It
    // is 2 away in x and 2 in y, giving a squared distance of 8.
    EXPECT_FLOAT_EQ(eng::segmentBoxDistanceSq({3, 3, 0}, {3, 3, 0}, {1, 1, 1}), 8.0f);
}

// ---- colliders that come and go ----

TEST(Physics, DestroyedClonedAndReloadedCollidersKeepContactsRight) {
    PhysicsWorld w;
    // The text is kept so that the same scene can be loaded again further down.
    std::string scene = R"({"objects":[)" + object("Player", {0, 0, 0}, {kProbe, kSphere}) + "," +
        object("Heart", {0, 0, 0.5f}, {kBox}) + "," + object("Spare", {0, 0, 40}, {kBox}) + "]}";
    ASSERT_TRUE(w.load(scene));
    w.steps(1);
    EXPECT_EQ(w.count("Player enter Heart"), 1u);

    // The heart goes and, before any further step, a copy takes its place (and its slot).
    w.find("Heart")->destroy();
    // A frame of no length lets the destruction take effect without running a physics step.
    w.frames(1, 0.0f);
    eng::GameObject& clone = w.world.instantiate(*w.find("Spare"), nullptr);
    // The new name lets the log tell this contact from the one with the destroyed heart.
    clone.setName("Clone");
    // The copy is moved before its first step, so no teleport mark is needed.
    clone.transform().setPosition({0, 0, 0.5f});
    w.steps(1);
    // If the heart's old contact were still held under the reused slot, the pair would look
    // unchanged and this enter would be lost.
    EXPECT_EQ(w.count("Player enter Clone"), 1u);

    ASSERT_TRUE(w.load(scene));
    w.steps(1);
    // The log carries on across loads, so this is the enter from the first scene plus one from the
    // reloaded scene.
    EXPECT_EQ(w.count("Player enter Heart"), 2u);
    // Heart and Spare are the only static colliders now; the clone and the earlier scene's
    // colliders must no longer be counted.
    EXPECT_EQ(w.physics().staticColliderCount(), 2u);
    EXPECT_EQ(w.physics().contactCount(), 1u);
}

TEST(Physics, StaticPairsFollowTheirEnabledFlags) {
    // Two boxes with no behaviour stay static; a listener added later still hears them.
    PhysicsWorld w;
    ASSERT_TRUE(w.loadObjects({object("Door", {0, 0, 0}, {kBox}), object("Frame", {0, 0, 0.5f}, {kBox})}));
    w.steps(1);
    // Added after the step in which the boxes first touched, so that earlier contact has left no
    // line in the log.
    w.find("Door")->addComponent<TriggerProbe>();
    auto* frame = w.find("Frame")->getComponent<eng::Collider>();
    frame->setEnabled(false);
    // A step with the collider off ends the static pair's contact, so switching it on again counts
    // as a new entry.
    w.steps(1);
    frame->setEnabled(true);
    w.steps(1);
    EXPECT_EQ(w.lines(), std::vector<std::string>{"Door enter Frame"});
    // Gaining a listener after the first step has not turned Door into a dynamic collider, so the
    // enter above came from a pair of static ones.
    EXPECT_EQ(w.physics().dynamicColliderCount(), 0u);
}

} // namespace
