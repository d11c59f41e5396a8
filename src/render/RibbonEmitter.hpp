// The ribbon along a spline (the runway): triangulated once and kept until the curve, its
// placement or the ribbon's look changes, then copied into the 3D pass each frame.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/RibbonRenderer.hpp"
#include "platform/Spline.hpp"
#include "render/MeshBatch.hpp"

namespace render {

class RibbonEmitter {
public:
    void emit(MeshBatch& batch, const eng::RibbonRenderer& ribbon, const eng::Spline& spline);
    // Forgets the meshes of ribbons that no longer exist.
    void dropExpired();

private:
    struct Built {
        std::weak_ptr<const eng::Component> owner; // the ribbon it was built for
        const eng::RibbonRenderer* ribbon = nullptr;
        std::uint64_t revision = 0;
        glm::mat4 placement{1.0f};
        float width = 0.0f;
        glm::vec4 color{0.0f}, edgeColor{0.0f};
        std::vector<MeshBatch::FlatVertex> vertices;
    };
    static void build(Built& out, const eng::RibbonRenderer& ribbon, const eng::Spline& spline);

    std::vector<Built> built_;
};

} // namespace render
