// Mesh instances and their blob shadows.
#include "render/MeshEmitter.hpp"

#include <algorithm>

#include "platform/Transform.hpp"

namespace render {

void emitMesh(MeshBatch& batch, const eng::MeshRenderer& mesh, const glm::mat4& model) {
    MeshKind kind = mesh.shape();
    batch.mesh(kind, model, mesh.color);
    // Flat shapes are the ground and signs: they cast no shadow.
    if (kind == MeshKind::Plane || kind == MeshKind::Quad) return;
    glm::vec3 p(model[3]);
    glm::vec3 scale = mesh.transform().lossyScale();
    // Blobs stand for things on the floor; the set (a backdrop's hem, 90 wide) casts none, or
    // its blob would grey all the floor in front of it.
    constexpr float kWidestThing = 8.0f;
    float wide = std::max(scale.x, scale.z);
    if (p.y > -0.5f && p.y < 6.0f && wide <= kWidestThing) batch.shadow({p.x, p.z}, wide * 0.55f);
}

} // namespace render
