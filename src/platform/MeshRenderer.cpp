// Mesh renderer data and its scene check.
#include "platform/MeshRenderer.hpp"

#include <algorithm>
#include <array>

#include "platform/SceneCheck.hpp"

namespace eng {

namespace {
// shape() casts an index in this array to MeshShape, so the names must stand in enum order:
// "sphere" sits at index 1 and gives MeshShape::Sphere. The array's size comes from
// MeshShape::Count, so a new shape needs its name at the matching place.
constexpr std::array<std::string_view, static_cast<std::size_t>(MeshShape::Count)> kMeshes = {
    "cube", "sphere", "cylinder", "plane", "capsule", "quad", "cone"};
}

std::span<const std::string_view> MeshRenderer::meshNames() { return kMeshes; }

MeshShape MeshRenderer::shape() const {
    auto it = std::find(kMeshes.begin(), kMeshes.end(), mesh);
    return it == kMeshes.end() ? MeshShape::Cube : static_cast<MeshShape>(it - kMeshes.begin());
}

void MeshRenderer::checkScene(SceneCheck& check) const {
    if (std::find(kMeshes.begin(), kMeshes.end(), mesh) == kMeshes.end())
        check.fail("unknown mesh \"" + mesh + "\" (cube, sphere, cylinder, plane, capsule, quad or cone)");
}

} // namespace eng
