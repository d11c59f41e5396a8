// Ribbon triangulation: one-unit steps along the curve, stripes every fourth step, and thin
// raised borders so the edge reads against the ground.
#include "render/RibbonEmitter.hpp"

#include <algorithm>

#include "platform/Transform.hpp"

namespace render {

void RibbonEmitter::emit(MeshBatch& batch, const eng::RibbonRenderer& ribbon, const eng::Spline& spline) {
    // The address alone is not enough to match: a new ribbon may be allocated where a destroyed
    // one stood, and must not pick up its mesh. The expired owner rules that out.
    auto it = std::find_if(built_.begin(), built_.end(),
                           [&](const Built& b) { return b.ribbon == &ribbon && !b.owner.expired(); });
    if (it == built_.end()) {
        built_.push_back({});
        it = built_.end() - 1;
        // The ribbon has to be owned by a shared_ptr. Otherwise this owner would be expired from
        // the start, and the entry would never be found again.
        it->owner = ribbon.weak_from_this();
        it->ribbon = &ribbon;
        it->revision = spline.revision() + 1; // forces the first build
    }
    glm::mat4 placement = spline.transform().worldMatrix();
    // The placement counts as a change because the batch receives the vertices without a matrix,
    // so moving the spline needs a new mesh. Revision and placement are recorded here, while
    // build() records the width and colours.
    if (it->revision != spline.revision() || it->placement != placement || it->width != ribbon.width ||
        it->color != ribbon.color || it->edgeColor != ribbon.edgeColor) {
        it->revision = spline.revision();
        it->placement = placement;
        build(*it, ribbon, spline);
    }
    batch.triangles(it->vertices);
}

void RibbonEmitter::dropExpired() {
    std::erase_if(built_, [](const Built& b) { return b.owner.expired(); });
}

void RibbonEmitter::build(Built& out, const eng::RibbonRenderer& ribbon, const eng::Spline& spline) {
    out.width = ribbon.width;
    out.color = ribbon.color;
    out.edgeColor = ribbon.edgeColor;
    std::vector<MeshBatch::FlatVertex>& v = out.vertices;
    v.clear();
    float len = spline.length();
    // Truncation makes steps slightly longer than a unit: a length of 10.6 gives 10 steps of 1.06.
    // Short curves still get two.
    int n = std::max(2, static_cast<int>(len / 1.0f));
    glm::vec3 prevL{}, prevR{};
    for (int i = 0; i <= n; ++i) {
        float d = len * static_cast<float>(i) / static_cast<float>(n);
        glm::vec3 p = spline.evaluate(d), t = eng::normalizeOrZero(spline.tangent(d));
        // Perpendicular to both the curve and world up, so the ribbon never banks. Where the curve
        // runs straight up or down the cross product vanishes and both edges meet on the curve.
        glm::vec3 side = eng::normalizeOrZero(glm::cross(glm::vec3(0, 1, 0), t)) * (ribbon.width * 0.5f);
        glm::vec3 l = p - side + glm::vec3(0, 0.01f, 0), r = p + side + glm::vec3(0, 0.01f, 0);
        if (i > 0) {
            // Integer division changes shade at i = 4, 8 and so on, starting with the darker one;
            // that first stripe has only three steps, as i = 0 draws nothing. The factor scales
            // alpha too, hence the reset below.
            glm::vec4 col = (i / 4) % 2 ? ribbon.color : ribbon.color * 0.96f;
            col.w = 1.0f;
            MeshBatch::appendTriangle(v, prevL, prevR, r, col);
            MeshBatch::appendTriangle(v, prevL, r, l, col);
            // Lifts the borders above the surface they overlap, so the two do not fight for the
            // same depth. Each is 4% of the width: 0.2 on a ribbon 5 wide.
            glm::vec3 e(0, 0.02f, 0);
            glm::vec3 inL = prevL + (prevR - prevL) * 0.04f, inL2 = l + (r - l) * 0.04f;
            glm::vec3 inR = prevR + (prevL - prevR) * 0.04f, inR2 = r + (l - r) * 0.04f;
            MeshBatch::appendTriangle(v, prevL + e, inL + e, inL2 + e, ribbon.edgeColor);
            MeshBatch::appendTriangle(v, prevL + e, inL2 + e, l + e, ribbon.edgeColor);
            MeshBatch::appendTriangle(v, inR + e, prevR + e, r + e, ribbon.edgeColor);
            MeshBatch::appendTriangle(v, inR + e, r + e, inR2 + e, ribbon.edgeColor);
        }
        // The next step starts from these same two points, which leaves no gap between segments.
        prevL = l;
        prevR = r;
    }
}

} // namespace render
