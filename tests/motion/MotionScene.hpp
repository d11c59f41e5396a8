// Scene-building shorthands for the motion tests: objects, control-point routes and a scene
// text that TestWorld::load accepts. Ids equal names, so references read as object names.
#pragma once
#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Math.hpp"

namespace motion_test {

using nlohmann::json;

inline json vec(const eng::Vec3& v) { return json::array({v.x, v.y, v.z}); }

// An object with id = name at a local position, with optional components and children.
inline json object(const std::string& name, const eng::Vec3& position = eng::Vec3(0.0f),
                   json components = json::array(), json children = json::array()) {
    json o = {{"name", name}, {"id", name}, {"position", vec(position)}};
    if (!components.empty()) o["components"] = std::move(components);
    if (!children.empty()) o["children"] = std::move(children);
    return o;
}

inline json component(const std::string& cls, json fields = json::object()) {
    fields["class"] = cls;
    return fields;
}

// Four control-point objects name0..name3 at p, as roots or as children of one parent.
inline json controlPoints(const std::string& name, const std::array<eng::Vec3, 4>& p,
                          json pointComponents = json::array()) {
    json points = json::array();
    for (int i = 0; i < 4; ++i)
        points.push_back(object(name + std::to_string(i), p[static_cast<size_t>(i)], pointComponents));
    return points;
}

inline json pointIds(const std::string& name) { return json::array({name + "0", name + "1", name + "2", name + "3"}); }

// A route object `name` with a BezierRoute on the points name0..name3, plus extra fields.
inline json routeObject(const std::string& name, json fields = json::object()) {
    if (!fields.contains("controlPoints")) fields["controlPoints"] = pointIds(name);
    return object(name, eng::Vec3(0.0f), json::array({component("BezierRoute", std::move(fields))}));
}

inline std::string scene(const json& objects) { return json{{"objects", objects}}.dump(); }

// The curves the tests measure.
inline const std::array<eng::Vec3, 4> kArch{eng::Vec3(0, 0, 0), eng::Vec3(0, 0, 10), eng::Vec3(10, 0, 10),
                                            eng::Vec3(10, 0, 0)};
inline const std::array<eng::Vec3, 4> kStraight3{eng::Vec3(0, 0, 0), eng::Vec3(1, 0, 0), eng::Vec3(2, 0, 0),
                                                 eng::Vec3(3, 0, 0)};

inline void append(json& list, const json& more) {
    for (auto& e : more) list.push_back(e);
}

} // namespace motion_test
