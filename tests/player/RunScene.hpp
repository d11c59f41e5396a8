// A small level for run tests: the level panels, the run flags and animation manager, a
// straight 100-unit track with the player on a spline follower, the overlay object, and the
// finish area (a "finishstart" trigger at z = 50, a "finish" trigger at z = 80, the camera
// route, facing, position copy, scoring and two crowd animators), and an untagged trigger
// behind the start. Ids equal names.
#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "screens/LevelPanelsScene.hpp"

namespace run_scene {

using nlohmann::json;

// Builds the common shape of a scene object. Empty components or children are left out altogether,
// so object("Canvas") yields just a name and an id. The id repeats the name so that components can
// refer to objects by the names used here.
inline json object(const std::string& name, json components = json::array(), json children = json::array()) {
    json o = {{"name", name}, {"id", name}};
    if (!components.empty()) o["components"] = std::move(components);
    if (!children.empty()) o["children"] = std::move(children);
    return o;
}

// Takes the object by value and returns the changed copy, so it can be wrapped around object() in
// a single expression.
inline json at(json o, float x, float y, float z) {
    o["position"] = json::array({x, y, z});
    return o;
}

// The box is 10 units across x, while steering is limited to -3 to 3, so a player who has steered
// aside still runs into it.
inline json trigger(const std::string& name, const std::string& tag, float z) {
    json o = at(object(name, json::array({{{"class", "BoxCollider"}, {"size", json::array({10, 4, 1})}}})), 0, 0, z);
    o["tag"] = tag;
    return o;
}

// Builds a new scene on each call, so a test may edit its own copy freely. The names serve as ids
// in the references between components and as keys for the tests' lookups, so a rename has to be
// made in every place.
inline json level() {
    json objects = json::array();
    objects.push_back(json::parse(level_panels::object()));
    // PlayerManager has to stay the first component, because the test for missing run flags erases
    // index 0. The animation names given after it must match the bools declared on Model.
    objects.push_back(object("Flags",
                             json::array({
                                 {{"class", "PlayerManager"}},
                                 {{"class", "AnimationManager"},
                                  {"_animator", "Model"},
                                  {"walkAnim", "walk"},
                                  {"spinAnim", "spin"},
                                  {"victoryAnim", "won"},
                                  {"deathAnim", "dead"}},
                             })));
    // The track runs straight along z, so the distance covered equals the z position, and the
    // triggers' z values can be turned directly into run times.
    objects.push_back(object("Track",
                             json::array({{{"class", "Spline"},
                                           {"points",
                                            json::array({json{{"position", json::array({0, 0, 0})}},
                                                         json{{"position", json::array({0, 0, 100})}}})}}})));
    // Model declares the parameters that the run sets and the tests read back: the four bools
    // named in Flags and the speed float.
    json model = object("Model",
                        json::array({
                            {{"class", "Animator"},
                             {"bools", json::array({"walk", "spin", "won", "dead"})},
                             {"floats", json::array({"speed"})}},
                            {{"class", "PlayerEvents"}, {"_animator", "Model"}},
                        }));
    // PlayerStateControl must remain the first component here, since playerStateControl() reaches
    // it by index. The moveSpeed of 10 is the follower speed the tests expect after a start, and
    // the 5.5 after finishstart derives from it.
    json player = object(
        "Player",
        json::array({
            {{"class", "PlayerStateControl"},
             {"_follower", "Runner"},
             {"_manipulator", "Player"},
             {"moveSpeed", 10},
             {"_bezierFollow", "CamRoute"},
             {"cmCam", "CM"},
             {"cmBrain", "Camera"},
             {"_animators", json::array({"CrowdA", "CrowdB"})},
             {"canvas", "Canvas"},
             {"_mimicPosition", "Mimic"},
             {"_facingTheTarget", "Looker"},
             {"playerparent", "PlayerParent"},
             {"playerLook", "PlayerLook"}},
            {{"class", "LocalOffsetManipulator"}, {"useWorldLimit", true}, {"limitMinMax", json::array({-3, 3})}},
            {{"class", "BoxCollider"}},
        }),
        json::array({model}));
    // Player must stay the first child of Runner for the same index path. As a child it is carried
    // along by the follower, while steering only changes its local offset.
    objects.push_back(
        object("Runner", json::array({{{"class", "SplineFollower"}, {"spline", "Track"}, {"faceDirection", false}}}),
               json::array({player})));
    // A bare object is enough, because the tests only look at whether it is active.
    objects.push_back(object("Canvas"));
    // The finish area.
    objects.push_back(trigger("FinishStart", "finishstart", 50));
    objects.push_back(trigger("Finish", "finish", 80));
    objects.push_back(trigger("Bystander", "Untagged", -50)); // off the track, for contacts by hand
    objects.push_back(object("CM", json::array({{{"class", "VirtualCamera"}, {"follow", "Player"}}})));
    objects.push_back(object("Camera", json::array({{{"class", "Camera"}}, {{"class", "CameraBrain"}}})));
    json route = json::array();
    // Gives Route0 to Route3 at x = 0 to 3, level with the finishstart trigger. The route below
    // lists these four ids as its control points.
    for (int i = 0; i < 4; ++i) route.push_back(at(object("Route" + std::to_string(i)), static_cast<float>(i), 5, 50));
    objects.push_back(object("RoutePoints", json::array(), route));
    objects.push_back(object(
        "Route",
        json::array(
            {{{"class", "BezierRoute"}, {"controlPoints", json::array({"Route0", "Route1", "Route2", "Route3"})}}})));
    // The object that CamRoute names as its Subject; it needs no components of its own.
    objects.push_back(object("CamRig"));
    objects.push_back(
        object("CamRoute",
               json::array({{{"class", "BezierFollow"}, {"Subject", "CamRig"}, {"Routes", json::array({"Route"})}}})));
    // No target is given, so one found there later was set by a contact or by the test.
    objects.push_back(object("Looker", json::array({{{"class", "FacingTheTarget"}}})));
    objects.push_back(object("Mimic", json::array({{{"class", "mimicPosition"}}})));
    objects.push_back(object("PlayerParent"));
    objects.push_back(object("PlayerLook"));
    // The three labels are children of Score, so removing that one root takes the scoring and its
    // texts out together.
    objects.push_back(object("Score",
                             json::array({{{"class", "GameWinPointCalculate"},
                                           {"textOne", "Label1"},
                                           {"textTwo", "Label2"},
                                           {"textTree", "Label3"}}}),
                             json::array({object("Label1", json::array({{{"class", "TextMesh"}}})),
                                          object("Label2", json::array({{{"class", "TextMesh"}}})),
                                          object("Label3", json::array({{{"class", "TextMesh"}}}))})));
    // The crowd animators declare only the run bool, the one that the finish contact sets on them.
    objects.push_back(object("CrowdA", json::array({{{"class", "Animator"}, {"bools", json::array({"run"})}}})));
    objects.push_back(object("CrowdB", json::array({{{"class", "Animator"}, {"bools", json::array({"run"})}}})));
    return json{{"objects", objects}};
}

// The root object of that name in a scene (or null).
inline json* root(json& scene, const std::string& name) {
    // The returned pointer leads into the scene's own array, so edits through it change the scene,
    // and adding or erasing root objects can leave it dangling.
    for (auto& o : scene["objects"])
        if (o["name"] == name) return &o;
    // Callers such as playerStateControl() dereference the result unchecked, so they may only be
    // used on scenes that still have the object.
    return nullptr;
}

// Removes the first root of that name and leaves the scene as it is if there is none. Nested
// objects are not searched.
inline void removeRoot(json& scene, const std::string& name) {
    auto& list = scene["objects"];
    for (auto it = list.begin(); it != list.end(); ++it)
        if ((*it)["name"] == name) {
            // Erasing invalidates the iterator, so the function has to return here instead of
            // going on with the loop.
            list.erase(it);
            return;
        }
}

// The PlayerStateControl entry of the scene.
inline json& playerStateControl(json& scene) { return (*root(scene, "Runner"))["children"][0]["components"][0]; }

} // namespace run_scene
