// Vertex data of the primitive mesh kinds (unit size, centred on the origin), built on the CPU
// so they can be checked without a GL context.
#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/MeshRenderer.hpp"

namespace render {

using MeshKind = eng::MeshShape;

struct MeshData {
    std::vector<float> vertices; // x y z nx ny nz
    std::vector<std::uint16_t> indices;
};

// Round shapes come in fewer segments for when they are small on the screen: each level's
// outline stays within about a pixel of the full one at the sizes it is drawn at.
enum class Detail : int { Full, Half, Low, Count };
constexpr int kDetailCount = static_cast<int>(Detail::Count);

MeshData buildMesh(MeshKind kind, Detail detail = Detail::Full);
// Whether the kind has fewer segments below Full (the round ones).
bool isRound(MeshKind kind);
// The detail for a round mesh whose round part is this many pixels in radius on the screen.
// Cylinders and cones stop at Half: they are few triangles anyway, and a draw call each less.
Detail detailFor(MeshKind kind, float pixelRadius);
// The radius of the mesh's round part after the model's scale: across its axis for the lathed
// shapes (a tall thin pole is a thin circle), the largest axis for a sphere.
float roundRadius(MeshKind kind, const glm::mat4& model);
// Radius of a sphere about the origin holding the unit mesh.
float unitRadius(MeshKind kind);
// Whether the mesh is closed, so its inside never shows and back faces can be skipped.
bool isClosed(MeshKind kind);

} // namespace render
