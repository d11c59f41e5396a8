// Vertex data of the primitive mesh kinds (unit size, centred on the origin), built on the CPU
// so they can be checked without a GL context.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace render {

enum class MeshKind : int { Cube, Sphere, Cylinder, Plane, Capsule, Quad, Cone, Count };

struct MeshData {
    std::vector<float> vertices; // x y z nx ny nz
    std::vector<std::uint16_t> indices;
};

// Kind for a scene name ("cube", "sphere", ...); Cube for unknown names.
MeshKind meshKindFromName(std::string_view name);
MeshData buildMesh(MeshKind kind);

} // namespace render
