// Turns its object every frame so that its forward axis points at a target, on chosen world
// axes only, and only while the target stands inside an axis-aligned limit box. The finish
// sequence retargets it; the edit-mode preview runs the same step without playing.
#pragma once
#include <array>

#include "platform/Component.hpp"
#include "platform/GameObject.hpp"
#include "platform/Math.hpp"

class FacingTheTarget final : public eng::Component {
    ENG_COMPONENT(FacingTheTarget)
public:
    bool faceInEditor = false;
    bool once = false; // run state: the preview has fixed the limits once (not saved)
    eng::Ref<eng::GameObject> target;
    bool faceTheTarget = false;
    float turn_speed = 1000.0f;
    bool faceX = false;
    bool faceY = false;
    bool faceZ = false;
    bool faceInLimitationX = false;
    bool faceInLimitationY = false;
    bool faceInLimitationZ = false;
    eng::Vec3 minLimits{0.0f};
    eng::Vec3 maxLimits{0.0f};
    bool addSelfPosition = false;

    void fields(eng::FieldVisitor& f) override;
    void start() override;
    void frame() override;
    void editorDraw() override;
    // The limit box; an axis without a limit spans two units about the object.
    void debugDraw(eng::DebugDraw& out) const override;
    // The turn as drawn: the same turn, frame by frame, toward the target as seen from the
    // drawn places of both, which fixed steps move and drawing places between steps. Taken
    // from the stepped places, the aim would jump at each step and stand still between.
    bool drawnAim(float alpha, eng::Quat& rotation) const override;

    // Offsets the limits by the object's position if asked and puts each axis in order.
    void fixLimitations();
    // Whether the object may turn this frame: the master switch and the limit box.
    bool checkLimits() const;
    // One turning step toward the target at turn_speed x frame time; nothing when doOrNot is false.
    void rotating(bool doOrNot);

    // Read-only views for the debug renderer: the box as tested, and which axes are tested.
    eng::Vec3 limitMin() const { return minLimits; }
    eng::Vec3 limitMax() const { return maxLimits; }
    std::array<bool, 3> limitAxes() const { return {faceInLimitationX, faceInLimitationY, faceInLimitationZ}; }

private:
    void turnToward(float factor);
    // The looking rotation from s to t on the faced axes; false without a direction.
    bool lookFrom(eng::Vec3 s, eng::Vec3 t, eng::Quat& look) const;

    // Drawing only, never read by the turn itself: the drawn turn and the local rotation this
    // component last set; when something else has turned the object since, drawing shows that.
    eng::Quat drawnTurn_{1.0f, 0.0f, 0.0f, 0.0f};
    eng::Quat turnedTo_{1.0f, 0.0f, 0.0f, 0.0f};
    bool drawnTurnValid_ = false;
};
