// What the camera can see this frame: the six planes of its frustum, and how many pixels a
// world unit spans at a given distance. Meshes and shadows outside are not sent at all, and
// small far ones are sent with fewer triangles.
#pragma once
#include <glm/glm.hpp>

namespace render {

class ViewVolume {
public:
    ViewVolume() = default;
    // viewProj maps world to clip space; pixelsPerUnitAtOne is the screen's pixels per world
    // unit at distance 1 from the eye.
    ViewVolume(const glm::mat4& viewProj, glm::vec3 eye, float pixelsPerUnitAtOne);

    // False only when the whole sphere is outside one of the planes (so never for what shows).
    bool sees(glm::vec3 centre, float radius) const;
    // The sphere's radius on the screen, in pixels (large when the eye is inside it).
    float pixelRadius(glm::vec3 centre, float radius) const;

private:
    glm::vec4 planes_[6]{};
    glm::vec3 eye_{0.0f};
    float pixelsPerUnit_ = 1.0f;
    bool any_ = false; // a default volume sees everything
};

// The radius of a sphere about the model's origin holding a mesh that fits in unitRadius before
// the model's scale. Safe under any shear (the matrix's Frobenius norm bounds its stretch).
float boundingRadius(const glm::mat4& model, float unitRadius);

} // namespace render
