// A built-in mesh drawn at its object's transform in one colour. Scene fields: `mesh`, one of
// "cube", "sphere", "cylinder", "plane", "capsule", "quad", "cone" (unit sized, centred on
// the origin; the plane and quad lie flat / face -z), and `color` (rgba 0..1, default white).
#pragma once
#include <span>
#include <string>
#include <string_view>

#include "platform/Math.hpp"
#include "platform/Renderer.hpp"

namespace eng {

// The built-in meshes; the renderer keeps one GPU mesh per shape.
enum class MeshShape : int { Cube, Sphere, Cylinder, Plane, Capsule, Quad, Cone, Count };

class MeshRenderer final : public Renderer {
    ENG_COMPONENT(MeshRenderer)
public:
    static constexpr std::string_view kLoadChecks =
        "`mesh` is one of cube, sphere, cylinder, plane, capsule, quad, cone.";
    std::string mesh = "cube";
    Vec4 color{1.0f};

    void fields(FieldVisitor& f) override {
        f("mesh", mesh);
        f("color", color);
    }
    // An unknown mesh name rejects the scene.
    void checkScene(SceneCheck& check) const override;

    // The shape `mesh` names; Cube for an unknown name (which the scene check rejects).
    MeshShape shape() const;

    // The scene names of the shapes, in MeshShape order: the one list of mesh names.
    static std::span<const std::string_view> meshNames();
};

} // namespace eng
