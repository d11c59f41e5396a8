// Copies of a template: every declared field, references inside the copy pointing into the
// copy and outside ones kept, the exact transform, and created() at once for active parts.
#include <gtest/gtest.h>

#include "support/TestWorld.hpp"

namespace {

// Checks what instantiate makes of a template: its fields, references, transform, parent and the
// moment created() runs. Part supplies a declared field of each kind to copy and logs a line from
// created(). The Clone fixture loads a template with an inactive child, runs a frame and empties
// the log, so that the lines a test reads come from its copies alone.
class Part final : public eng::Component {
    ENG_COMPONENT(Part)
public:
    float speed = 0.0f;
    std::string label;
    eng::Ref<eng::GameObject> buddy;
    eng::Ref<eng::Transform> pivot;
    eng::Ref<Part> partner;
    std::vector<eng::Ref<eng::GameObject>> group;
    int notDeclared = 0; // runtime state: not part of the copy

    // The names here must match the keys in the scene below. A member left out of this list keeps
    // its initial value in a copy.
    void fields(eng::FieldVisitor& f) override {
        f("speed", speed);
        f("label", label);
        f("buddy", buddy);
        f("pivot", pivot);
        f("partner", partner);
        f("group", group);
    }
    // The logged path and label show that the copy already has its parent and its field values
    // when created() runs.
    void created() override { debugLog(gameObject().path() + " " + label + " created"); }
};

struct Clone : ::testing::Test {
    testing_support::TestWorld tw;
    eng::GameObject* tpl = nullptr;
    void SetUp() override {
        // The class has to be registered before a scene that names it is loaded.
        tw.world.registry().add<Part>();
        // A reference resolves by the type of its field: "kid" gives the object for buddy and its
        // transform for pivot. For a component, "kid@1" picks the second Part on that object,
        // counting from 0, and a bare id picks the first.
        ASSERT_TRUE(tw.load(R"({"objects": [
          {"name": "Outside", "id": "out"},
          {"name": "Holder"},
          {"name": "Template", "id": "tpl", "tag": "Heart", "position": [1, 2, 3], "rotation": [10, 20, 30], "scale": [1, 2, 3],
           "components": [{"class": "Part", "label": "root", "speed": 2, "buddy": "kid", "pivot": "kid", "partner": "kid@1",
                           "group": ["out", "tpl", "kid"]}],
           "children": [{"name": "Kid", "id": "kid", "active": false, "components": [
             {"class": "Part", "label": "first"},
             {"class": "Part", "label": "second", "enabled": false, "buddy": "out", "partner": "tpl"}]}]}]})"));
        tpl = tw.find("Template");
        tw.frames(1);
        // Drops the line the template itself logged when it was created.
        tw.world.log().clearLines();
    }
    // Component 0 is the transform, so Parts are counted from 1. The cast is unchecked, so the
    // index must really hold a Part.
    static Part* part(eng::GameObject* o, size_t n = 0) { return static_cast<Part*>(o->components()[1 + n].get()); }
};

TEST_F(Clone, CopiesDeclaredFieldsAndPointsInnerReferencesIntoTheCopy) {
    part(tpl)->notDeclared = 5;
    eng::GameObject* holder = tw.find("Holder");
    eng::GameObject& copy = tw.world.instantiate(*tpl, holder);
    ASSERT_EQ(copy.parent(), holder);
    ASSERT_EQ(copy.childCount(), 1u);
    eng::GameObject* kid = copy.child(0);
    EXPECT_EQ(copy.name(), "Template");
    EXPECT_EQ(copy.tag(), "Heart");
    EXPECT_EQ(kid->name(), "Kid");
    EXPECT_FALSE(kid->activeSelf());

    Part* p = part(&copy);
    EXPECT_EQ(p->label, "root");
    EXPECT_EQ(p->speed, 2.0f);
    // The template holds 5, but the field isn't declared, so the copy starts from the initializer.
    EXPECT_EQ(p->notDeclared, 0);
    EXPECT_EQ(p->buddy.get(), kid);
    EXPECT_EQ(p->pivot.get(), &kid->transform());
    EXPECT_EQ(p->partner.get(), part(kid, 1));
    // One list mixes both kinds of reference: the entry for "out" stays shared, while those for
    // the template and its child are redirected into the copy.
    ASSERT_EQ(p->group.size(), 3u);
    EXPECT_EQ(p->group[0].get(), tw.find("Outside"));
    EXPECT_EQ(p->group[1].get(), &copy);
    EXPECT_EQ(p->group[2].get(), kid);

    Part* second = part(kid, 1);
    EXPECT_EQ(second->label, "second");
    EXPECT_FALSE(second->enabled());
    EXPECT_EQ(second->buddy.get(), tw.find("Outside")); // outside the copy: shared
    EXPECT_EQ(second->partner.get(), p);                // inside: the copy's own

    // The template is untouched.
    EXPECT_EQ(part(tpl)->buddy.get(), tpl->child(0));
    EXPECT_EQ(part(tpl)->notDeclared, 5);
}

TEST_F(Clone, KeepsTheTransformExactly) {
    // A pitch this close to 90 degrees is where a round trip through Euler angles loses precision,
    // so the exact comparison below holds only if the rotation is carried over as a quaternion.
    tpl->transform().setLocalRotation(eng::fromEuler({89.9f, 12.3f, -45.6f}));
    eng::GameObject& copy = tw.world.instantiate(*tpl, tw.find("Holder"));
    EXPECT_EQ(copy.transform().localPosition(), tpl->transform().localPosition());
    EXPECT_EQ(copy.transform().localRotation(), tpl->transform().localRotation());
    EXPECT_EQ(copy.transform().localScale(), tpl->transform().localScale());
}

TEST_F(Clone, ActivePartsAreCreatedAtOnceAndTheRestOnActivation) {
    eng::GameObject& copy = tw.world.instantiate(*tpl, tw.find("Holder"));
    // The child is copied as inactive, so its two Parts log nothing yet.
    EXPECT_EQ(tw.lines(), (std::vector<std::string>{"Holder/Template root created"}));
    copy.child(0)->setActive(true);
    // Activation also creates the disabled "second": created() depends on the object being active,
    // not on the component being enabled.
    EXPECT_EQ(tw.lines().size(), 3u);
    EXPECT_TRUE(tw.logged("Holder/Template/Kid first created"));
    EXPECT_TRUE(tw.logged("Holder/Template/Kid second created"));
}

TEST_F(Clone, CopyUnderAnInactiveParentWaitsForActivation) {
    eng::GameObject& shelf = tw.world.createObject("Shelf");
    shelf.setActive(false);
    tw.world.instantiate(*tpl, &shelf);
    EXPECT_TRUE(tw.lines().empty());
    shelf.setActive(true);
    // Only the root Part logs, because the child is still inactive in its own right under the
    // active shelf.
    EXPECT_EQ(tw.lines(), (std::vector<std::string>{"Shelf/Template root created"}));
}

TEST_F(Clone, CopyWithoutParentIsARootOfTheActiveScene) {
    eng::GameObject& copy = tw.world.instantiate(*tpl, nullptr);
    EXPECT_EQ(copy.parent(), nullptr);
    EXPECT_EQ(copy.scene(), tw.world.activeScene());
    // A copy without a parent is added behind the roots already in the scene.
    EXPECT_EQ(tw.world.activeScene()->roots().back().get(), &copy);
    EXPECT_TRUE(tw.logged("Template root created"));
}

TEST_F(Clone, LeavesOutPartsAlreadyDestroyed) {
    // No frame runs between this and the copy, so being marked as destroyed is enough to be left
    // out.
    part(tpl->child(0), 0)->destroy();
    eng::GameObject& copy = tw.world.instantiate(*tpl, nullptr);
    eng::GameObject* kid = copy.child(0);
    ASSERT_EQ(kid->components().size(), 2u); // the transform and "second"
    EXPECT_EQ(part(kid)->label, "second");
    EXPECT_EQ(part(&copy)->partner.get(), part(kid)); // "kid@1" of the template is now the only one
}

} // namespace
