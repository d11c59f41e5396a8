// Passed-object vanishing: one dot product a frame until she is past, then a short shrink,
// then nothing (the meshes are switched off, so they cost no draw at all).
#include "track/PassedVanish.hpp"

#include <algorithm>

#include "platform/GameObject.hpp"
#include "platform/Time.hpp"

void PassedVanish::fields(eng::FieldVisitor& f) {
    f("runner", runner);
    f("margin", margin);
    f("vanishSeconds", vanishSeconds);
}

void PassedVanish::gather(eng::GameObject& object) {
    if (auto* mesh = object.getComponent<eng::MeshRenderer>())
        parts_.push_back({mesh->ref<eng::MeshRenderer>(), object.transform().localScale()});
    for (auto& child : object.children()) gather(*child);
}

void PassedVanish::start() {
    parts_.clear();
    gather(gameObject());
}

void PassedVanish::frame() {
    eng::Transform* her = runner.get();
    if (!her || gone_ >= 1.0f) return;
    if (gone_ == 0.0f) {
        const eng::Transform& self = transform();
        if (glm::dot(her->position() - self.position(), self.forward()) < margin) return;
    }
    gone_ = vanishSeconds > 0.0f ? std::min(1.0f, gone_ + time().deltaTime / vanishSeconds) : 1.0f;
    for (const Part& p : parts_) {
        eng::MeshRenderer* mesh = p.mesh.get();
        if (!mesh) continue;
        if (gone_ >= 1.0f)
            mesh->setEnabled(false);
        else
            mesh->transform().setLocalScale(p.scale * (1.0f - gone_));
    }
}
