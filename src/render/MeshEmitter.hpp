// A mesh renderer's part of the 3D pass: its instance and, for solid shapes standing near the
// ground, a blob shadow under it.
#pragma once
#include <glm/glm.hpp>

#include "platform/MeshRenderer.hpp"
#include "render/MeshBatch.hpp"

namespace render {

// model is where the mesh is drawn this frame (poses and fixed-step placing included).
void emitMesh(MeshBatch& batch, const eng::MeshRenderer& mesh, const glm::mat4& model);

} // namespace render
