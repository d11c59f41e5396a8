// A perspective camera in the engine's left-handed space: it looks along its object's +z with
// +y up and +x to the right of the picture. The vertical field of view is fixed and the
// horizontal one follows the aspect ratio, down to minimumAspect: on a narrower screen (a tall
// phone) the view widens upward and downward so that it keeps the width it has at that aspect.
// Screen pixels have their origin at the bottom left.
#pragma once
#include <glm/glm.hpp>

#include "platform/Component.hpp"
#include "platform/Math.hpp"

namespace eng {

class Camera final : public Component {
    ENG_COMPONENT(Camera)
public:
    static constexpr std::string_view kLoadChecks = "`fieldOfView` between 0 and 180 degrees, `nearClip` above 0, "
                                                    "`farClip` beyond `nearClip`, `minimumAspect` not below 0.";
    bool isBehaviour() const override { return false; }
    void fields(FieldVisitor& f) override;
    void created() override;
    // 0 < fieldOfView < 180, 0 < nearClip < farClip.
    void checkScene(SceneCheck& check) const override;

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;      // world units
    float farClip = 1000.0f;    // world units
    float minimumAspect = 0.0f; // width over height the view keeps its width down to; 0: off
    Vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

    // World space to camera space (camera at the origin, looking along +z, left-handed).
    // Scale on the camera's object is ignored.
    glm::mat4 viewMatrix() const;
    // The view as drawn: from the camera's drawn pose between fixed steps (Transform).
    glm::mat4 drawnViewMatrix(float alpha) const;
    // The vertical field of view used at this aspect, in degrees.
    float fieldOfViewAt(float aspect) const;
    // Camera space to OpenGL clip space (x right, y up, depth -1 at near, +1 at far).
    glm::mat4 projectionMatrix(float aspect) const;
    // Width over height of the screen (World input's screen size); 1 for an empty screen.
    float aspect() const;
    // A world point on the screen: x, y in pixels from the bottom left, z its depth along the
    // camera's forward axis in world units (negative behind the camera).
    Vec3 worldToScreenPoint(const Vec3& world) const;
};

// The first active, enabled camera whose object is tagged "MainCamera", else the first active,
// enabled camera, in creation order; null when there is none. Cheap to call every frame.
Camera* findMainCamera(const World& world);

} // namespace eng
