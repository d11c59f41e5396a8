// Object tracker: keeps one object at an offset from another, axis by axis in world space,
// in one of five movement modes (jump, move toward, interpolate, translate along own axes,
// physics velocity), optionally turning it toward the other. Runs in the fixed step.
#pragma once
#include <string_view>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Math.hpp"
#include "platform/PhysicsBody.hpp"

class defaultTracker5 : public eng::Component {
    ENG_COMPONENT(defaultTracker5)
public:
    static constexpr std::string_view kLoadChecks =
        "`trackXinBetween`, `trackYinBetween` and `trackZinBetween` hold two values each; carry mode "
        "(`willTrack_elseCarry_` false) needs `objectB`.";
    bool work = true;
    eng::Ref<eng::GameObject> objectB; // the reference after start (track mode: empty finds the player)
    bool willTrack_elseCarry_ = true;
    eng::Vec3 offset{0.0f};
    bool keepCurrentPositions = true;
    float ifNotFixedX = 0.0f, ifNotFixedY = 0.0f, ifNotFixedZ = 0.0f;
    bool trackX = true, trackY = true, trackZ = true;
    bool useLimitationX = false;
    std::vector<float> trackXinBetween{0.0f, 0.0f};
    bool useLimitationY = false;
    std::vector<float> trackYinBetween{0.0f, 0.0f};
    bool useLimitationZ = false;
    std::vector<float> trackZinBetween{0.0f, 0.0f};
    float trackSpeed = 500.0f;
    bool useTransformPos = true;
    bool useMoveTowards = false;
    bool useLerp = false;
    bool useTransformTranslate = false;
    bool useVelocity = false;
    float freePosX = 0.0f, freePosY = 0.0f, freePosZ = 0.0f;

    // Offset operations, for scene events. While useRelativeOffset is on, every step
    // recomputes offset, so the offset writes do not last.
    void setRelativeOffsets(float x, float y, float z) { relativeOffset = {x, y, z}; }
    void resetOffset() { offset = firstOffset; }
    void calibrateOffset(float offsetX, float offsetY, float offsetZ) {
        offset += eng::Vec3{offsetX, offsetY, offsetZ};
    }
    void setOffset(float offsetX, float offsetY, float offsetZ) { offset = {offsetX, offsetY, offsetZ}; }
    void updateAdditionalDistances(float X, float Y, float Z) { offset = firstOffset + eng::Vec3{X, Y, Z}; }
    // Puts the moved object at the reference plus offset on every followed axis, ranges aside.
    void teleportToTarget();
    void setOn(bool input) { work = input; }
    void calculateAndStart();

    void fields(eng::FieldVisitor& f) override;
    std::span<const eng::Operation> operations() const override;
    void checkScene(eng::SceneCheck& check) const override;
    void start() override;
    void fixedStep() override;

private:
    bool teleportNow = false;
    bool faceTheTarget = false;
    float turn_speed = 20.0f;
    bool faceX = false, faceY = false, faceZ = false;
    bool _faceTheTarget = false;
    bool getSceneOffsets = true;
    eng::Vec3 firstOffset{0.0f};
    bool useRelativeOffset = false;
    eng::Vec3 relativeOffset{0.0f};
    bool useTwoStagePower = false;
    float stageChangeDistance = 1.0f;
    float divideMainPowerBY = 2.0f;
    eng::Ref<eng::GameObject> objectA; // the moved object, fixed at start
    eng::Vec3 aPos{0.0f};
    eng::Vec3 bPos{0.0f};
    float totalDifference = 0.0f;
    eng::Ref<eng::PhysicsBody> rb;

    void takeFirstAdditionalDistances() { firstOffset = offset; }
    eng::GameObject* findPlayer() const;
    eng::GameObject* findObject(std::string_view word) const;
    void moveToPosition(float fixedX, float fixedY, float fixedZ);
    void updateAB_Pos();
    void updateRelativeOffsets();
    void updateFreePos();
    void validateLimitations();
    bool checkLimitation(char vector) const;
    void getTheSceneOffsets();
    void rotating(bool doOrNot);
    void move();
    void transformTranslateMovement();
    void velocityMove();
    bool hasBoth() const { return objectA && objectB; }
};
