// Mesh renderer data and its scene check.
#include "platform/MeshRenderer.hpp"

#include <algorithm>
#include <array>

#include "platform/SceneCheck.hpp"

namespace eng {

namespace {
constexpr std::array<std::string_view, 7> kMeshes = {"cube", "sphere", "cylinder", "plane", "capsule", "quad", "cone"};
}

std::span<const std::string_view> MeshRenderer::meshNames() { return kMeshes; }

void MeshRenderer::checkScene(SceneCheck& check) const {
    if (std::find(kMeshes.begin(), kMeshes.end(), mesh) == kMeshes.end())
        check.fail("unknown mesh \"" + mesh + "\" (cube, sphere, cylinder, plane, capsule, quad or cone)");
}

} // namespace eng
