// Heart pickups: the counter, the heart's collider and body, the icon's start over the heart
// in canvas units, its shrink and flight, its image lost on landing, and the scene contract.
#include <gtest/gtest.h>

#include <climits>

#include <cmath>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/BoxCollider.hpp"
#include "platform/Image.hpp"
#include "platform/RectTransform.hpp"
#include "platform/Text.hpp"
#include "support/TestWorld.hpp"
#include "track/ObstacleController.hpp"

using nlohmann::json;

namespace {

constexpr float kCameraDistance = 10.0f; // hearts stand in the plane z = 0, the camera at z = -10
// Length of each frame in these tests; seconds() turns times into whole frames of this size.
constexpr float kFrame = 1.0f / 50.0f;

// World x (or y) of a heart that the camera shows px pixels off the screen centre
// (vertical field of view 60 degrees on a 1920 pixel high screen).
float worldOffset(float px) { return px * kCameraDistance * std::tan(glm::radians(30.0f)) / 960.0f; }

// The collider comes first and Body is the only child, and both places matter: the contract test
// erases component 0 to lose the collider, and the pickup needs child 0 to hide.
json heart(const std::string& name, float x, float y, float z = 0.0f) {
    return {{"name", name},
            {"tag", "heart"},
            {"position", {x, y, z}},
            {"components", json::array({{{"class", "BoxCollider"}}, {{"class", "HeartPos"}}})},
            {"children", json::array({{{"name", "Body"}}})}};
}

// The player stands at z = -5 by default, away from hearts at z = 0, so pickups happen only when a
// test calls touch(). The order is also fixed: the player is object 2 with the controller as its
// component 0, and Counter and Icon are the first two canvas children.
json heartScene(float scaleFactor, const json& hearts, float playerZ = -5.0f) {
    json objects = json::array({
        {{"name", "Camera"},
         {"id", "cam"},
         {"position", {0, 0, -kCameraDistance}},
         {"components", json::array({{{"class", "Camera"}}})}},
        {{"name", "Canvas"},
         {"id", "canvas"},
         {"components", json::array({{{"class", "Canvas"}, {"scaleFactor", scaleFactor}}})},
         {"children",
          json::array({
              {{"name", "Counter"},
               {"id", "counter"},
               {"components",
                json::array({{{"class", "RectTransform"}, {"anchor", {1, 1}}, {"anchoredPosition", {-80, -80}}},
                             {{"class", "Text"}}})}},
              {{"name", "Icon"},
               {"id", "icon"},
               {"scale", {1.5, 1.5, 1.5}},
               {"components", json::array({{{"class", "RectTransform"}}, {{"class", "Image"}, {"sprite", "heart"}}})}},
          })}},
        {{"name", "Player"},
         {"position", {0, 0, playerZ}},
         {"components",
          json::array({{{"class", "ObstacleController"},
                        {"targetPos", "counter"},
                        {"canvas", "canvas"},
                        {"cam", "cam"},
                        {"imageCreate", "icon"},
                        {"_ease", "Linear"},
                        {"_counterLabel", "counter"}},
                       {{"class", "BoxCollider"}}})}},
    });
    // Hearts go in last, so the first one is always objects[3], where the contract test looks for
    // it.
    for (auto& h : hearts) objects.push_back(h);
    return {{"objects", objects}};
}

// A world with one frame already run when the scene loads. Tests must check loaded first, because
// the helpers dereference what they look up.
class HeartWorld : public testing_support::TestWorld {
public:
    // A failed load runs no frame, and the test then reports the first error through loaded.
    explicit HeartWorld(const json& scene) {
        loaded = load(scene.dump());
        if (loaded) frames(1, kFrame);
    }
    bool loaded = false;

    ObstacleController& pickup() { return *at("Player")->getComponent<ObstacleController>(); }
    // Calls the trigger handler directly, without physics, so a heart can be picked up from
    // anywhere and at a chosen moment.
    void touch(const std::string& name) { pickup().triggerEnter(*at(name)->getComponent<eng::Collider>()); }
    std::string counterText() { return at("Canvas/Counter")->getComponent<eng::Text>()->text(); }
    // Icons are the canvas children after the counter and the template, in pickup order.
    std::size_t icons() { return at("Canvas")->childCount() - 2; }
    eng::GameObject& icon(std::size_t i) { return *at("Canvas")->child(2 + i); }
    // Rounds to the nearest frame, because a float quotient can fall just below a whole number and
    // cutting it off would lose a frame. For example, 1.44 s is 72 frames.
    void seconds(float s) { frames(static_cast<int>(std::lround(s / kFrame)), kFrame); }
};

} // namespace

TEST(ObstacleController, PickupCountsHidesTheHeartAndFliesAnIconToTheCounter) {
    HeartWorld w(heartScene(1.0f, json::array({heart("Heart", 0.0f, 0.0f)})));
    ASSERT_TRUE(w.loaded) << (w.errors.empty() ? "" : w.errors[0]);
    // Taken before the pickup, as the place where the icon must land.
    const eng::Vec3 counterAt = w.at("Canvas/Counter")->transform().position();

    w.touch("Heart");
    EXPECT_EQ(w.pickup().heartCount, 1);
    EXPECT_EQ(w.counterText(), "1");
    EXPECT_TRUE(w.logged("heart contac to"));
    EXPECT_FALSE(w.at("Heart")->getComponent<eng::BoxCollider>()->enabled());
    EXPECT_FALSE(w.at("Heart/Body")->activeSelf());
    ASSERT_EQ(w.icons(), 1u);
    // The reference stays valid after landing, since only the Image component goes and the icon
    // object remains.
    eng::GameObject& icon = w.icon(0);
    // The heart stands on the camera's axis, so its icon starts at the screen centre. The scale of
    // 1.5 is the template's own, which the copy must keep at first.
    EXPECT_EQ(icon.getComponent<eng::RectTransform>()->anchoredPosition(), eng::Vec2(0.0f, 0.0f));
    EXPECT_EQ(icon.transform().localScale(), eng::Vec3(1.5f));

    // The shrink ends before the flight does: at 1.44 s the scale has reached 1.5 / 3 = 0.5, yet
    // the image is still there. The next 0.12 s bring the time to 1.56 s, by which the icon must
    // have landed.
    w.seconds(1.44f);
    EXPECT_NEAR(icon.transform().localScale().x, 0.5f, 1e-5f) << "shrunk to a third after 1.4 s";
    EXPECT_NE(icon.getComponent<eng::Image>(), nullptr) << "still flying";
    w.seconds(0.12f);
    // Compared exactly, so the icon has to end on the counter itself and not merely close to it.
    EXPECT_EQ(icon.transform().position(), counterAt);
    EXPECT_EQ(icon.getComponent<eng::Image>(), nullptr);
    EXPECT_EQ(w.icons(), 1u) << "the empty icon stays under the canvas";
    EXPECT_NE(w.at("Canvas/Icon")->getComponent<eng::Image>(), nullptr) << "the template keeps its image";
}

TEST(ObstacleController, IconStartsAtTheHeartsOffsetFromTheScreenCentreInCanvasUnits) {
    struct Case {
        float scaleFactor;
        eng::Vec2 pixels; // heart's offset from the screen centre
        eng::Vec2 anchored;
    };
    // The anchored position is the pixel offset divided by the scale factor: 200 pixels at scale 2
    // give 100 units, and -120 pixels at scale 0.5 give -240. The negative offsets check that both
    // axes keep their direction.
    const Case cases[] = {
        {1.0f, {0.0f, 0.0f}, {0.0f, 0.0f}},
        {2.0f, {200.0f, 0.0f}, {100.0f, 0.0f}},
        {1.0f, {200.0f, -300.0f}, {200.0f, -300.0f}},
        {0.5f, {-120.0f, 60.0f}, {-240.0f, 120.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scaleFactor << " at " << c.pixels.x << "," << c.pixels.y);
        // worldOffset() turns pixels into a place in the plane z = 0; 200 pixels come to about 1.2
        // world units.
        HeartWorld w(
            heartScene(c.scaleFactor, json::array({heart("Heart", worldOffset(c.pixels.x), worldOffset(c.pixels.y))})));
        ASSERT_TRUE(w.loaded) << (w.errors.empty() ? "" : w.errors[0]);
        w.touch("Heart");
        ASSERT_EQ(w.icons(), 1u);
        const eng::Vec2 at = w.icon(0).getComponent<eng::RectTransform>()->anchoredPosition();
        EXPECT_NEAR(at.x, c.anchored.x, 0.01f);
        EXPECT_NEAR(at.y, c.anchored.y, 0.01f);
    }
}

TEST(ObstacleController, TwoHeartsInOneFlightTimeFlyTwoIconsThatLandOnTheirOwn) {
    HeartWorld w(heartScene(1.0f, json::array({heart("HeartA", 0.0f, 0.0f), heart("HeartB", 2.0f, 0.0f)})));
    ASSERT_TRUE(w.loaded) << (w.errors.empty() ? "" : w.errors[0]);
    w.touch("HeartA");
    // Starts the second flight while the first is under way, so the two must not share any
    // progress.
    w.seconds(0.5f);
    w.touch("HeartB");
    EXPECT_EQ(w.counterText(), "2");
    ASSERT_EQ(w.icons(), 2u);
    // The first icon has now flown for 1.6 s and has landed, while the second is at 1.1 s and
    // still has its image. Another 0.5 s brings the second to 1.6 s as well.
    w.seconds(1.1f);
    EXPECT_EQ(w.icon(0).getComponent<eng::Image>(), nullptr);
    EXPECT_NE(w.icon(1).getComponent<eng::Image>(), nullptr);
    w.seconds(0.5f);
    EXPECT_EQ(w.icon(1).getComponent<eng::Image>(), nullptr);
    EXPECT_EQ(w.count("heart contac to"), 2u);
}

TEST(ObstacleController, CounterLoadedAtTheIntMaximumStaysThere) {
    json scene = heartScene(1.0f, json::array({heart("Heart", 0.0f, 0.0f)}));
    // Set in the scene and not on the component, so the counter already holds the maximum when the
    // pickup tries to add one.
    scene["objects"][2]["components"][0]["heartCount"] = INT_MAX;
    HeartWorld w(scene);
    ASSERT_TRUE(w.loaded) << (w.errors.empty() ? "" : w.errors[0]);
    w.touch("Heart");
    EXPECT_EQ(w.pickup().heartCount, INT_MAX);
    EXPECT_EQ(w.counterText(), std::to_string(INT_MAX));
}

TEST(ObstacleController, ContactsWithOtherTagsChangeNothing) {
    json other = heart("Thing", 0.0f, 0.0f);
    HeartWorld w(heartScene(1.0f, json::array({other})));
    ASSERT_TRUE(w.loaded) << (w.errors.empty() ? "" : w.errors[0]);
    // "Heart" differs from the real tag only by its capital letter, so tags must match exactly.
    // All four contacts use the same world, and a change left by one would also show in the next.
    for (const char* tag : {"Untagged", "Heart", "saw", "gate"}) {
        SCOPED_TRACE(tag);
        w.at("Thing")->setTag(tag);
        w.touch("Thing");
        EXPECT_EQ(w.pickup().heartCount, 0);
        EXPECT_EQ(w.icons(), 0u);
        EXPECT_TRUE(w.at("Thing/Body")->activeSelf());
        EXPECT_TRUE(w.at("Thing")->getComponent<eng::BoxCollider>()->enabled());
    }
    EXPECT_FALSE(w.logged("heart contac to"));
}

TEST(ObstacleController, HeartOnTheTrackIsPickedUpOnceThroughPhysics) {
    // The player's trigger overlaps the heart from the start: one contact on the first step,
    // and none after, as the heart's collider is off.
    HeartWorld w(heartScene(1.0f, json::array({heart("Heart", 0.0f, 0.0f)}), 0.0f));
    ASSERT_TRUE(w.loaded) << (w.errors.empty() ? "" : w.errors[0]);
    // 25 frames with the two colliders in the same place, long enough for a repeated contact to
    // show up in the log, the counter and the icons.
    w.seconds(0.5f);
    EXPECT_EQ(w.count("heart contac to"), 1u);
    EXPECT_EQ(w.counterText(), "1");
    EXPECT_EQ(w.icons(), 1u);
}

TEST(ObstacleController, SceneContractViolationsRejectTheScene) {
    using Edit = std::function<void(json&)>;
    // The return type must be written out as a reference; without it the lambda would return a
    // copy and the edits would never reach the scene.
    auto controller = [](json& s) -> json& { return s["objects"][2]["components"][0]; };
    // The label reference is set to null while cam and imageCreate are erased, so an empty
    // reference and an absent one must be rejected alike.
    const std::pair<const char*, Edit> cases[] = {
        {"needs child 0", [](json& s) { s["objects"][3].erase("children"); }},
        {"needs a BoxCollider", [](json& s) { s["objects"][3]["components"].erase(0); }},
        {"needs cam", [&](json& s) { controller(s).erase("cam"); }},
        {"needs _counterLabel", [&](json& s) { controller(s)["_counterLabel"] = nullptr; }},
        {"needs imageCreate", [&](json& s) { controller(s).erase("imageCreate"); }},
    };
    for (const auto& [fragment, edit] : cases) {
        SCOPED_TRACE(fragment);
        json scene = heartScene(1.0f, json::array({heart("Heart", 0.0f, 0.0f)}));
        edit(scene);
        // A plain TestWorld is enough, as the load is meant to fail. A new one for each case
        // starts with an empty error list, which the count of one relies on.
        testing_support::TestWorld w;
        EXPECT_FALSE(w.load(scene.dump()));
        ASSERT_EQ(w.errors.size(), 1u);
        EXPECT_NE(w.errors[0].find(fragment), std::string::npos) << w.errors[0];
    }
}
