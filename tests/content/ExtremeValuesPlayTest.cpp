// Level 1 loaded with one value at the end of its documented range (scene numbers, canvas
// reference size, slow motion, screen size, pointer positions) plays 600 frames with every
// transform finite (looked at every fifth frame): the ranges are what can be played, not merely
// what parses.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Input.hpp"
#include "platform/InputScript.hpp"
#include "platform/RectTransform.hpp"
#include "platform/SceneData.hpp"
#include "support/ReadFile.hpp"
#include "support/TestWorld.hpp"

namespace {

using nlohmann::json;
const std::string kAssets = RUNNER_SOURCE_DIR "/assets";

using testing_support::readFile;

// Calls f on every component entry of the scene (any depth) whose class is cls.
void forEachComponent(json& objects, const std::string& cls, const std::function<void(json&)>& f) {
    for (auto& o : objects) {
        if (o.contains("components"))
            for (auto& c : o["components"])
                if (c["class"] == cls) f(c);
        if (o.contains("children")) forEachComponent(o["children"], cls, f);
    }
}

bool finite(const eng::Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The first transform (by path) that is not finite, or "".
std::string firstNonFinite(eng::World& world) {
    std::vector<const eng::GameObject*> stack;
    for (auto& s : world.loadedScenes())
        for (auto& r : s->roots()) stack.push_back(r.get());
    for (auto& r : world.survivorsScene().roots()) stack.push_back(r.get());
    while (!stack.empty()) {
        const eng::GameObject* o = stack.back();
        stack.pop_back();
        const eng::Transform& t = o->transform();
        const eng::Quat q = t.rotation();
        if (!finite(t.position()) || !finite(t.lossyScale()) || !finite(t.localPosition()) ||
            !(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w)))
            return o->path();
        if (auto* rect = o->getComponent<eng::RectTransform>(); rect) {
            const eng::Vec2 a = rect->anchoredPosition();
            if (!std::isfinite(a.x) || !std::isfinite(a.y)) return o->path() + " (anchored position)";
        }
        for (auto& c : o->children()) stack.push_back(c.get());
    }
    return "";
}

struct Bound {
    const char* what;
    std::function<void(json& level)> change;
    eng::Vec2 screen{1080.0f, 1920.0f};
    float dragTo = 0.0f; // when set, the steering finger goes to +x then -x by this many pixels
};

} // namespace

TEST(ExtremeValues, EachDocumentedBoundLoadsAndPlaysWithEveryTransformFinite) {
    const float big = eng::kMaxSceneNumber;
    const Bound bounds[] = {
        {"canvas reference size of one pixel",
         [](json& l) { forEachComponent(l["objects"], "Canvas", [](json& c) {
                           c["referenceResolution"] = {1, 1};
                       }); }},
        {"anchors at the scene range's ends",
         [&](json& l) {
             forEachComponent(l["objects"], "RectTransform", [&](json& c) { c["anchor"] = {big, -big}; });
         }},
        {"spline points at the scene range's ends",
         [&](json& l) {
             forEachComponent(l["objects"], "Spline", [&](json& c) {
                 float sign = 1.0f;
                 for (auto& p : c["points"]) p["position"] = {sign * big, 0, (sign = -sign) * big};
             });
         }},
        {"root positions at the scene range's ends",
         [&](json& l) {
             float sign = 1.0f;
             for (auto& o : l["objects"]) o["position"] = {sign * big, (sign = -sign) * big, big};
         }},
        {"slowest slow motion",
         [](json& l) {
             forEachComponent(l["objects"], "TimeManager", [](json& c) { c["slowMotionTimeScale"] = 0.01; });
         }},
        {"smallest screen", [](json&) {}, {eng::kMinScreenPixels, eng::kMinScreenPixels}},
        {"largest screen", [](json&) {}, {eng::kMaxScreenPixels, eng::kMaxScreenPixels}},
        {"drag to the pointer range's ends", [](json&) {}, {1080.0f, 1920.0f}, eng::kMaxPointerPixels},
    };
    const std::string script = readFile(kAssets + "/autoplay/level1.txt");
    for (const Bound& b : bounds) {
        SCOPED_TRACE(b.what);
        testing_support::TestWorld t;
        json level = json::parse(readFile(kAssets + "/level1.json"));
        b.change(level);
        t.setBuildScenes({readFile(kAssets + "/start.json"), level.dump()});
        t.world.prefs().setInt("kacincilevel", 1);
        t.world.input().setScreenSize(b.screen);
        ASSERT_TRUE(t.loadBuildIndex(0)) << (t.errors.empty() ? "" : t.errors[0]);
        std::string error;
        auto input = eng::InputScript::parse(script, &error);
        ASSERT_TRUE(input) << error;
        const eng::Vec2 scale = b.screen / eng::Vec2(1080.0f, 1920.0f);
        float dt = 1.0f / 60.0f;
        for (int f = 0; f < 600; ++f) {
            dt = input->feed(static_cast<std::uint64_t>(f), t.world.input(), dt, scale);
            if (b.dragTo > 0.0f && f >= 200 && f < 260)
                t.world.input().queueMove({f < 230 ? b.dragTo : -b.dragTo, f % 2 ? b.dragTo : -b.dragTo});
            t.world.frame(dt);
            // Every fifth frame: a NaN, once in a transform, spreads and stays.
            if (f % 5 == 4) { ASSERT_EQ(firstNonFinite(t.world), "") << "frame " << f; }
        }
        EXPECT_EQ(t.errors, std::vector<std::string>{});
    }
}
