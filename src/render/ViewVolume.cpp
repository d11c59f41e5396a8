/*
 * Turns a clip matrix into six inward-facing planes when a volume is built, then tests and
 * measures spheres against that stored state. A default-built volume has no planes, so both
 * queries give their most permissive answer.
 */
#include "render/ViewVolume.hpp"

#include <algorithm>
#include <cmath>

namespace render {

ViewVolume::ViewVolume(const glm::mat4& m, glm::vec3 eye, float pixelsPerUnitAtOne)
    : eye_(eye), pixelsPerUnit_(pixelsPerUnitAtOne), any_(true) {
    // The planes read from the rows of the clip matrix: w +- x, w +- y, w +- z >= 0 inside.
    glm::vec4 row[4];
    for (int r = 0; r < 4; ++r) row[r] = glm::vec4(m[0][r], m[1][r], m[2][r], m[3][r]);
    planes_[0] = row[3] + row[0];
    planes_[1] = row[3] - row[0];
    planes_[2] = row[3] + row[1];
    planes_[3] = row[3] - row[1];
    planes_[4] = row[3] + row[2];
    planes_[5] = row[3] - row[2];
    // Unit normals make the plane value a distance in world units, which sees compares with a
    // radius.
    for (auto& p : planes_) {
        float len = glm::length(glm::vec3(p));
        if (len > 0.0f) p /= len;
    }
}

bool ViewVolume::sees(glm::vec3 c, float radius) const {
    if (!any_) return true;
    for (const auto& p : planes_)
        if (glm::dot(glm::vec3(p), c) + p.w < -radius) return false;
    return true;
}

float ViewVolume::pixelRadius(glm::vec3 c, float radius) const {
    if (!any_) return 1e9f;
    // Measured to the sphere's nearest point: radius 1 at distance 5 with 800 pixels per unit
    // gives 800 / 4 = 200.
    float d = glm::length(c - eye_) - radius;
    if (d <= 1e-3f) return 1e9f;
    return radius * pixelsPerUnit_ / d;
}

float boundingRadius(const glm::mat4& model, float unitRadius) {
    glm::vec3 a(model[0]), b(model[1]), c(model[2]);
    return unitRadius * std::sqrt(glm::dot(a, a) + glm::dot(b, b) + glm::dot(c, c));
}

} // namespace render
