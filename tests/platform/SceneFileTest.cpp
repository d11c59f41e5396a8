// Scene files: every field kind loads by name, references resolve by id, path and "id@N",
// saving writes what loading reads, and each kind of bad file is refused whole with one
// message naming the file, the object path and the field.
#include <gtest/gtest.h>

#include "platform/SceneCheck.hpp"
#include "platform/SceneData.hpp"
#include "support/TestWorld.hpp"

namespace {

// Values run from 0 without gaps, because a number in a scene file and the position in enumNames
// must mean the same mood: 2 is Sleepy both ways.
enum class Mood : std::int32_t { Calm, Angry, Sleepy };
// The argument only picks the overload for this enum; its value is not used. Keep the names in the
// enumerators' order, since the tests expect "Angry" and 1 to give the same value.
std::span<const std::string_view> enumNames(Mood) {
    // Static because the returned span only points at the array, which must outlive the call.
    static constexpr std::string_view names[] = {"Calm", "Angry", "Sleepy"};
    return names;
}

// A struct used as a list element, with its own fields(). Keys left out keep the defaults here:
// {"time": 1} loads with an empty operation and no target.
struct Stop {
    float time = 0.0f;
    std::string operation;
    eng::Ref<eng::GameObject> target;
    void fields(eng::FieldVisitor& f) {
        f("time", time);
        f("operation", operation);
        f("target", target);
    }
};

// Has one member for each kind of field the loader is tested with. The initial values are what a
// scene gets for keys it leaves out.
class Everything final : public eng::Component {
    ENG_COMPONENT(Everything)
public:
    bool flag = false;
    int count = 0;
    float speed = 0.0f;
    std::string label;
    eng::Vec2 v2{0.0f};
    eng::Vec3 v3{0.0f};
    eng::Vec4 v4{0.0f};
    std::vector<int> ints;
    std::vector<float> floats;
    std::vector<std::string> names;
    std::vector<eng::Vec3> points;
    char16_t axis = u'x';
    Mood mood = Mood::Calm;
    eng::Ref<eng::GameObject> target;
    eng::Ref<eng::Transform> anchor;
    eng::Ref<Everything> other;
    eng::Ref<eng::AnyComponent> anything;
    std::vector<eng::Ref<eng::GameObject>> list;
    std::vector<Stop> stops;

    // The strings are the keys in the scene file, and saving goes through the same list. A member
    // added to the class but not here can't be loaded: its key would be refused as an unknown
    // field.
    void fields(eng::FieldVisitor& f) override {
        f("flag", flag);
        f("count", count);
        f("speed", speed);
        f("label", label);
        f("v2", v2);
        f("v3", v3);
        f("v4", v4);
        f("ints", ints);
        f("floats", floats);
        f("names", names);
        f("points", points);
        f("axis", axis);
        f("mood", mood);
        f("target", target);
        f("anchor", anchor);
        f("other", other);
        f("anything", anything);
        f("list", list);
        f("stops", stops);
    }
};

// Needs at least one child, as a level's gate needs its outfit pieces.
class NeedsChild final : public eng::Component {
    ENG_COMPONENT(NeedsChild)
public:
    // Gives just the reason; the object path and class name are put in front by the caller, making
    // "Gate: NeedsChild: needs a child". One failure refuses the whole file.
    void checkScene(eng::SceneCheck& check) const override {
        if (gameObject().childCount() == 0) check.fail("needs a child");
    }
};

// Counts constructions, to show a refused file runs no component code past building.
class Counted final : public eng::Component {
    ENG_COMPONENT(Counted)
public:
    // Static, so it is shared by every world in the process and has to be reset before a load
    // whose calls are to be counted.
    static inline int createdCalls = 0;
    void created() override { ++createdCalls; }
};

struct SceneFile : ::testing::Test {
    testing_support::TestWorld tw;
    // A class must be registered before a scene names it. Registration belongs to one world, so
    // tests that build another TestWorld repeat these calls.
    SceneFile() {
        tw.world.registry().add<Everything>();
        tw.world.registry().add<NeedsChild>();
        tw.world.registry().add<Counted>();
    }
};

TEST_F(SceneFile, EveryFieldKindLoadsByName) {
    // Root refers to Kid, which stands later in the text, so references can only be resolved once
    // the objects are known. Kid carries two Everything components so that the numbers in "kid@0"
    // and "kid@1" can be told apart.
    ASSERT_TRUE(tw.load(R"({"objects": [
      {"name": "Root", "id": "root", "tag": "Player", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
       "components": [
        {"class": "Everything", "flag": true, "count": -7, "speed": 2.5, "label": "hi", "v2": [1, 2], "v3": [1, 2, 3],
         "v4": [0.1, 0.2, 0.3, 0.4], "ints": [1, 2], "floats": [0.5, 1], "names": ["a", "b"],
         "points": [[0, 0, 0], [0, 0, 10]], "axis": "z", "mood": "Sleepy",
         "target": "kid", "anchor": "Root/Kid", "other": "kid@1", "anything": "kid@0",
         "list": ["root", null, "Root/Kid"],
         "stops": [{"time": 0.5, "operation": "Go", "target": "kid"}, {"time": 1}]},
        {"class": "Everything", "enabled": false, "mood": 1}],
       "children": [{"name": "Kid", "id": "kid", "active": false,
                     "components": [{"class": "Everything"}, {"class": "Everything", "label": "second"}]}]}]})"));
    ASSERT_TRUE(tw.errors.empty());
    eng::GameObject* root = tw.find("Root");
    ASSERT_NE(root, nullptr);
    eng::GameObject* kid = tw.at("Root/Kid");
    ASSERT_NE(kid, nullptr);
    EXPECT_FALSE(kid->activeSelf());
    EXPECT_EQ(root->tag(), "Player");
    EXPECT_EQ(root->transform().localPosition(), eng::Vec3(1, 2, 3));
    // A turn of 90 degrees about y takes forward from z to x. The tolerance allows for rounding in
    // the rotation, whereas position and scale are compared exactly.
    EXPECT_NEAR(root->transform().forward().x, 1.0f, 1e-6f);
    EXPECT_EQ(root->transform().localScale(), eng::Vec3(2.0f));

    auto* e = root->getComponent<Everything>();
    EXPECT_TRUE(e->flag);
    EXPECT_EQ(e->count, -7);
    EXPECT_EQ(e->speed, 2.5f);
    EXPECT_EQ(e->label, "hi");
    EXPECT_EQ(e->v2, eng::Vec2(1, 2));
    EXPECT_EQ(e->v3, eng::Vec3(1, 2, 3));
    EXPECT_EQ(e->v4, eng::Vec4(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(e->ints, (std::vector<int>{1, 2}));
    EXPECT_EQ(e->floats, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_EQ(e->names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(e->points, (std::vector<eng::Vec3>{{0, 0, 0}, {0, 0, 10}}));
    EXPECT_EQ(e->axis, u'z');
    EXPECT_EQ(e->mood, Mood::Sleepy);
    EXPECT_EQ(e->target.get(), kid);
    EXPECT_EQ(e->anchor.get(), &kid->transform());
    // The number after @ counts from 0 among components of the reference's type. Kid's components
    // are its transform, then two Everything, so number 1 of Everything sits at index 2.
    EXPECT_EQ(e->other.get(), kid->components()[2].get());
    EXPECT_EQ(e->other->label, "second");
    // A reference to any component counts all of them, so number 0 is the transform and not the
    // first Everything.
    EXPECT_EQ(e->anything.get(), &kid->transform());
    ASSERT_EQ(e->list.size(), 3u);
    EXPECT_EQ(e->list[0].get(), root);
    // A null in a list keeps its place as an empty reference, so the entries after it do not move
    // up.
    EXPECT_FALSE(e->list[1]);
    EXPECT_EQ(e->list[2].get(), kid);
    ASSERT_EQ(e->stops.size(), 2u);
    EXPECT_EQ(e->stops[0].operation, "Go");
    EXPECT_EQ(e->stops[0].target.get(), kid);
    EXPECT_EQ(e->stops[1].time, 1.0f);

    // Index 0 is the transform and 1 the first Everything. The cast is unchecked and relies on the
    // order of components in the text above.
    auto* second = static_cast<Everything*>(root->components()[2].get());
    EXPECT_FALSE(second->enabled());
    // Written as the number 1 in the file.
    EXPECT_EQ(second->mood, Mood::Angry);
}

TEST_F(SceneFile, SavedObjectsReadBackTheSame) {
    const char* text = R"({"objects": [{"name": "Root", "tag": "T", "position": [1, 0.2, 3], "components": [
        {"class": "Everything", "flag": true, "count": 3, "speed": 0.1, "mood": "Angry", "axis": "y",
         "points": [[1, 2, 3]], "floats": [0.2], "stops": [{"time": 0.3, "operation": "Op"}]}],
        "children": [{"name": "Kid", "active": false}]}]})";
    ASSERT_TRUE(tw.load(text));
    // Writes a reference as its object's path and drops the component, so it could not tell two
    // components of one object apart. The scene above sets no references, so that does not matter
    // here.
    eng::RefEncoder enc = [](eng::GameObject* o, eng::Component*) -> nlohmann::json { return o->path(); };
    nlohmann::json saved = eng::saveObject(*tw.find("Root"), enc);
    // Shortest float text: 0.2, not 0.20000000298023224.
    EXPECT_EQ(saved["position"].dump(), "[1.0,0.2,3.0]");
    EXPECT_EQ(saved["components"][0]["speed"].dump(), "0.1");
    EXPECT_EQ(saved["components"][0]["mood"], "Angry");
    EXPECT_EQ(saved["children"][0]["active"], false);

    // A fresh world, so nothing from the first load can help the second; it needs Everything
    // registered again.
    testing_support::TestWorld again;
    again.world.registry().add<Everything>();
    // saveObject gives a single object, while a scene file is an object with an "objects" list, so
    // the result is wrapped before loading.
    ASSERT_TRUE(again.load(nlohmann::json{{"objects", nlohmann::json::array({saved})}}.dump()));
    nlohmann::json resaved = eng::saveObject(*again.find("Root"), enc);
    // Compares two saves instead of the save and the original text, because the text leaves out
    // fields that keep their defaults. Any value lost or changed by a round trip shows up here.
    EXPECT_EQ(resaved, saved);
}

TEST_F(SceneFile, EnumsReadByNameOrNumber) {
    ASSERT_TRUE(tw.load(R"({"objects": [{"name": "A", "components": [{"class": "Everything", "mood": 2}]}]})"));
    EXPECT_EQ(tw.find("A")->getComponent<Everything>()->mood, Mood::Sleepy);
}

// One row of the table below: a label for the trace, the scene's text, and the message expected in
// full.
struct BadFile {
    const char* what;
    std::string text;
    std::string message; // after "<file>: "
};

TEST_F(SceneFile, EachBadFileIsRefusedWholeWithOneMessageNamingFileObjectAndField) {
    // A valid object with a trailing comma, put in front of the broken one. If a file were loaded
    // up to its first error, Fine would be left in the world or Counted would have run.
    const std::string good = R"({"name": "Fine", "components": [{"class": "Counted"}]}, )";
    // Expected messages fix how errors are placed: lists of structs and of references name the
    // index, as in stops[1].time, while a list of plain numbers is reported as a whole. A
    // duplicate id is blamed on the later object, B. The count 3000000000 is above 2147483647, the
    // largest 32-bit int. "a@1" fails on an object with one Everything because numbering starts at
    // 0. In the last case no object is involved, so the message has no path.
    const BadFile cases[] = {
        {"unknown class",
         R"({"objects": [)" + good +
             R"({"name": "Gate", "children": [{"name": "Piece", "components": [{"class": "Nope"}]}]}]})",
         R"(Gate/Piece: unknown class "Nope")"},
        {"unknown field",
         R"({"objects": [)" + good + R"({"name": "A", "components": [{"class": "Everything", "sped": 1}]}]})",
         "A: Everything.sped: unknown field"},
        {"wrong type",
         R"({"objects": [)" + good + R"({"name": "A", "components": [{"class": "Everything", "speed": "fast"}]}]})",
         "A: Everything.speed: expected a number, found a string"},
        {"wrong type in a list",
         R"({"objects": [{"name": "A", "components": [{"class": "Everything", "ints": [1, 2.5]}]}]})",
         "A: Everything.ints: expected a list of integers, found a list"},
        {"wrong type in a struct list",
         R"({"objects": [{"name": "A", "components": [{"class": "Everything", "stops": [{}, {"time": "x"}]}]}]})",
         "A: Everything.stops[1].time: expected a number, found a string"},
        {"unknown field in a struct list",
         R"({"objects": [{"name": "A", "components": [{"class": "Everything", "stops": [{"tiem": 1}]}]}]})",
         "A: Everything.stops[0].tiem: unknown field"},
        {"unresolved reference",
         R"({"objects": [)" + good + R"({"name": "A", "components": [{"class": "Everything", "target": "ghost"}]}]})",
         R"(A: Everything.target: reference "ghost" names no object in this file)"},
        {"unresolved reference in a list",
         R"({"objects": [{"name": "A", "id": "a", "components": [{"class": "Everything", "list": ["a", "b"]}]}]})",
         R"(A: Everything.list[1]: reference "b" names no object in this file)"},
        {"component missing on target",
         R"({"objects": [{"name": "A", "id": "a", "components": [{"class": "Everything", "other": "a@1"}]}]})",
         R"(A: Everything.other: object "a" has no Everything number 1)"},
        {"bad component number",
         R"({"objects": [{"name": "A", "id": "a", "components": [{"class": "Everything", "other": "a@x"}]}]})",
         R"(A: Everything.other: bad reference "a@x" (expected "id@N" with N >= 0))"},
        {"ambiguous path",
         R"({"objects": [{"name": "A", "components": [{"class": "Everything", "target": "B"}]}, {"name": "B"}, {"name": "B"}]})",
         R"(A: Everything.target: reference "B" names several objects; give the target an id)"},
        {"duplicate id", R"({"objects": [{"name": "A", "id": "x"}, {"name": "B", "id": "x"}]})",
         R"(B.id: duplicate id "x")"},
        {"unknown enum name",
         R"({"objects": [{"name": "A", "components": [{"class": "Everything", "mood": "Happy"}]}]})",
         R"(A: Everything.mood: unknown value "Happy" (Calm, Angry or Sleepy; or 0 to 2))"},
        {"enum number out of range",
         R"({"objects": [{"name": "A", "components": [{"class": "Everything", "mood": 7}]}]})",
         "A: Everything.mood: unknown value 7 (Calm, Angry or Sleepy; or 0 to 2)"},
        {"integer out of range",
         R"({"objects": [{"name": "A", "components": [{"class": "Everything", "count": 3000000000}]}]})",
         "A: Everything.count: integer out of range"},
        {"float out of range",
         R"({"objects": [{"name": "A", "components": [{"class": "Everything", "speed": 1e300}]}]})",
         "A: Everything.speed: number out of range (-1000000 to 1000000)"},
        {"bad transform", R"({"objects": [{"name": "A", "children": [{"name": "B", "position": [1, 2]}]}]})",
         "A/B.position: expected a list of 3 numbers, found a list"},
        {"unknown object key", R"({"objects": [{"name": "A", "colour": "red"}]})", "A.colour: unknown key"},
        // Of several unknown names the first by name is told, whatever the file's order.
        {"unknown object keys", R"({"objects": [{"name": "A", "size": 2, "colour": "red"}]})", "A.colour: unknown key"},
        {"unknown fields",
         R"({"objects": [{"name": "A", "components": [{"class": "Everything", "zoom": 1, "sped": 1}]}]})",
         "A: Everything.sped: unknown field"},
        {"component without class", R"({"objects": [{"name": "A", "components": [{"speed": 1}]}]})",
         R"(A.components: each component needs a "class" string)"},
        {"failing contract",
         R"({"objects": [)" + good + R"({"name": "Gate", "components": [{"class": "NeedsChild"}]}]})",
         "Gate: NeedsChild: needs a child"},
        {"no object list", R"({"object": []})", R"(unknown key "object")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case keeps errors and loaded scenes from carrying over, so the
        // counts below belong to this case alone.
        testing_support::TestWorld world;
        world.world.registry().add<Everything>();
        world.world.registry().add<NeedsChild>();
        world.world.registry().add<Counted>();
        // Scene 0 is valid and gets loaded first; scene 1 is the bad one. The refusal can then be
        // checked against a world that already holds something.
        world.setBuildScenes({R"({"objects": [{"name": "Before"}]})", c.text});
        ASSERT_TRUE(world.loadBuildIndex(0));
        world.frames(1);
        // The counter outlives each world, so it is cleared just before the load under test.
        Counted::createdCalls = 0;
        EXPECT_FALSE(world.world.loadScene(1));
        ASSERT_EQ(world.errors.size(), 1u);
        const std::string file = world.world.buildList()[1].path;
        // The path comes from the build list, since the test does not choose the file's name
        // itself. Equality also rules out extra text after the message.
        EXPECT_EQ(world.errors[0], file + ": " + c.message);
        // Frames are run after the refusal, so a scene change put off to a later frame would show
        // in the checks below.
        world.frames(2);
        ASSERT_EQ(world.world.loadedScenes().size(), 1u);
        EXPECT_EQ(world.world.activeBuildIndex(), 0);
        // The scene loaded earlier must survive a refused load: Before is still there and index 0
        // is still active.
        EXPECT_NE(world.find("Before"), nullptr);
        EXPECT_EQ(world.find("Fine"), nullptr);
        EXPECT_EQ(Counted::createdCalls, 0);
    }
}

TEST_F(SceneFile, MalformedTextIsRefusedWithWhereItBroke) {
    // The first text has a comma before a closing brace, which JSON does not allow. The second is
    // empty, which is not a JSON value either.
    tw.setBuildScenes({"{\"objects\": [\n  {\"name\": \"A\",}\n]}", ""});
    for (int index : {0, 1}) {
        // Cleared each round so that the size check counts this load's errors alone.
        tw.errors.clear();
        EXPECT_FALSE(tw.world.loadScene(index));
        ASSERT_EQ(tw.errors.size(), 1u);
        const std::string prefix =
            tw.world.buildList()[static_cast<size_t>(index)].path + ": malformed JSON: parse error at line ";
        // Compares just the start of the message; the line number and the parser's own wording
        // after it are not fixed here.
        EXPECT_EQ(tw.errors[0].substr(0, prefix.size()), prefix) << tw.errors[0];
    }
    tw.frames(1);
    // No scene was loaded before, so after two refusals the list must still be empty.
    EXPECT_TRUE(tw.world.loadedScenes().empty());
}

TEST_F(SceneFile, MissingFileIsRefused) {
    tw.world.setBuildList({{"gone", "/nonexistent/gone.json"}});
    EXPECT_FALSE(tw.world.loadScene(0));
    // Comparing the whole list checks the text and that it is the one error reported.
    EXPECT_EQ(tw.errors, (std::vector<std::string>{"/nonexistent/gone.json: scene file cannot be read"}));
}

// Writes down every object its contract is shown.
class Lister final : public eng::Component {
    ENG_COMPONENT(Lister)
public:
    // Static because checkScene is const and the test has no need to find the component
    // afterwards. It is shared across worlds, so clear it before loading.
    static inline std::vector<std::string> seen;
    void checkScene(eng::SceneCheck& check) const override {
        for (auto* o : check.sceneObjects()) seen.push_back(o->path());
    }
};

TEST_F(SceneFile, ContractSeesEveryObjectOfTheSceneActiveOrNot) {
    // Lister is not among the fixture's classes, so it has to be registered here before the load.
    tw.world.registry().add<Lister>();
    Lister::seen.clear();
    ASSERT_TRUE(tw.load(
        R"({"objects": [{"name": "A", "components": [{"class": "Lister"}], "children": [{"name": "B", "active": false}]}, {"name": "C"}]})"));
    // Lister sits on A alone, yet it is shown C, a separate root, and the inactive B. The order is
    // parent, then its children, then the next root. Each path comes once, so the check ran a
    // single time.
    EXPECT_EQ(Lister::seen, (std::vector<std::string>{"A", "A/B", "C"}));
}

} // namespace
