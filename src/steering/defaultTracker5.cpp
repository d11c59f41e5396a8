// The tracker's start-up, fixed step and five movement modes.
#include "steering/defaultTracker5.hpp"

#include <cmath>

#include "platform/GameObject.hpp"
#include "platform/SceneCheck.hpp"
#include "platform/Transform.hpp"
#include "platform/World.hpp"

namespace {
// Keeps objectA at objectB plus offset. start decides which object plays which role, then measures
// offsets and finds the physics body; the later steps rely on those roles. Each fixed step turns
// objectA, refreshes the cached positions and the coordinates for axes that are not followed, and
// lets move pick one movement mode. The jump, move-toward and interpolate modes share a target
// built from that cache, while the translate and velocity modes measure their own gaps.
// velocityMove also feeds back into the next step's turning through totalDifference and
// _faceTheTarget.
constexpr float kTranslateDeadBand = 0.2f; // per-axis gap the translate mode leaves alone
constexpr float kVelocityDeadBand = 0.1f;  // total (and per-axis) gap the velocity mode ignores
} // namespace

void defaultTracker5::fields(eng::FieldVisitor& f) {
    f("work", work);
    f("objectB", objectB);
    f("willTrack_elseCarry_", willTrack_elseCarry_);
    f("teleportNow", teleportNow);
    f("faceTheTarget", faceTheTarget);
    f("turn_speed", turn_speed);
    f("faceX", faceX);
    f("faceY", faceY);
    f("faceZ", faceZ);
    f("_faceTheTarget", _faceTheTarget);
    f("offset", offset);
    f("getSceneOffsets", getSceneOffsets);
    f("keepCurrentPositions", keepCurrentPositions);
    f("ifNotFixedX", ifNotFixedX);
    f("ifNotFixedY", ifNotFixedY);
    f("ifNotFixedZ", ifNotFixedZ);
    f("trackX", trackX);
    f("trackY", trackY);
    f("trackZ", trackZ);
    f("firstOffset", firstOffset);
    f("useRelativeOffset", useRelativeOffset);
    f("relativeOffset", relativeOffset);
    f("useLimitationX", useLimitationX);
    f("trackXinBetween", trackXinBetween);
    f("useLimitationY", useLimitationY);
    f("trackYinBetween", trackYinBetween);
    f("useLimitationZ", useLimitationZ);
    f("trackZinBetween", trackZinBetween);
    f("trackSpeed", trackSpeed);
    f("useTransformPos", useTransformPos);
    f("useMoveTowards", useMoveTowards);
    f("useLerp", useLerp);
    f("useTransformTranslate", useTransformTranslate);
    f("useVelocity", useVelocity);
    f("useTwoStagePower", useTwoStagePower);
    f("stageChangeDistance", stageChangeDistance);
    f("divideMainPowerBY", divideMainPowerBY);
    f("objectA", objectA);
    f("aPos", aPos);
    f("bPos", bPos);
    f("freePosX", freePosX);
    f("freePosY", freePosY);
    f("freePosZ", freePosZ);
    f("totalDifference", totalDifference);
    f("rb", rb);
}

std::span<const eng::Operation> defaultTracker5::operations() const {
    static constexpr eng::Operation ops[] = {
        eng::op<&defaultTracker5::resetOffset>("resetOffset"),
        eng::op<&defaultTracker5::teleportToTarget>("teleportToTarget"),
        eng::op<&defaultTracker5::calculateAndStart>("calculateAndStart"),
    };
    return ops;
}

void defaultTracker5::checkScene(eng::SceneCheck& check) const {
    // The limit code indexes both entries of a range without looking at its size.
    for (auto* range : {&trackXinBetween, &trackYinBetween, &trackZinBetween})
        if (range->size() != 2) check.fail("each trackXinBetween/trackYinBetween/trackZinBetween must hold two values");
    if (!willTrack_elseCarry_ && !objectB) check.fail("carry mode needs objectB, the object to move");
}

// Makes the present offset the one that resetOffset goes back to.
void defaultTracker5::calculateAndStart() {
    work = true;
    firstOffset = offset;
}

// ---- start-up ----

void defaultTracker5::start() {
    // A working copy: velocityMove switches it off near the target and restores it from
    // faceTheTarget, which keeps the setting.
    _faceTheTarget = faceTheTarget;
    // Taken before getTheSceneOffsets, so resetOffset returns to the configured offset and not to
    // the measured one.
    takeFirstAdditionalDistances();
    if (willTrack_elseCarry_) {
        if (!objectB)
            if (eng::GameObject* player = findPlayer()) objectB = player->ref();
        objectA = gameObject().ref();
    } else {
        // In carry mode the configured objectB is the one that moves and this object is the
        // reference. objectA has to be read first, before objectB is overwritten.
        objectA = objectB;
        objectB = gameObject().ref();
    }
    // Comes before the scene offsets are measured, so with keepCurrentPositions off the measured
    // gap starts from the fixed position.
    if (!keepCurrentPositions) moveToPosition(ifNotFixedX, ifNotFixedY, ifNotFixedZ);
    updateAB_Pos();
    validateLimitations();
    rb = nullptr;
    // The body is looked up after the roles are settled, because in carry mode it belongs to the
    // other object.
    if (objectA)
        if (auto* body = objectA->getComponent<eng::PhysicsBody>()) rb = body->ref<eng::PhysicsBody>();
    if (getSceneOffsets) getTheSceneOffsets();
}

eng::GameObject* defaultTracker5::findPlayer() const {
    // Each spelling is tried as a name and then as a tag before the next one, so an object tagged
    // "player" is preferred to one named "Player".
    for (std::string_view word : {"player", "Player", "PLAYER"})
        if (eng::GameObject* found = findObject(word)) return found;
    return nullptr;
}

eng::GameObject* defaultTracker5::findObject(std::string_view word) const {
    if (eng::GameObject* byName = world().find(word)) return byName;
    return world().findWithTag(word);
}

void defaultTracker5::moveToPosition(float fixedX, float fixedY, float fixedZ) {
    if (eng::GameObject* a = objectA.get()) a->transform().setPosition({fixedX, fixedY, fixedZ});
}

void defaultTracker5::updateAB_Pos() {
    if (!hasBoth()) return; // no reference found: nothing to follow
    aPos = objectA->transform().position();
    bPos = objectB->transform().position();
    if (useRelativeOffset) updateRelativeOffsets();
}

// Re-expresses relativeOffset in the reference's own axes, so the offset turns with it. Example:
// (0, 0, -3) with forward at (1, 0, 0) gives (-3, 0, 0).
void defaultTracker5::updateRelativeOffsets() {
    const eng::Transform& b = objectB->transform();
    offset = b.right() * relativeOffset.x + b.up() * relativeOffset.y + b.forward() * relativeOffset.z;
}

// Supplies the coordinate for an axis that is not followed or is out of range: its present value,
// which leaves it in place, or the fixed one, which pins it.
void defaultTracker5::updateFreePos() {
    if (keepCurrentPositions) {
        freePosX = aPos.x;
        freePosY = aPos.y;
        freePosZ = aPos.z;
    } else {
        freePosX = ifNotFixedX;
        freePosY = ifNotFixedY;
        freePosZ = ifNotFixedZ;
    }
}

// A range whose first value is not below its second, such as the default 0 and 0, switches its
// limit off instead of blocking the axis.
void defaultTracker5::validateLimitations() {
    useLimitationX = useLimitationX && trackXinBetween[0] < trackXinBetween[1];
    useLimitationY = useLimitationY && trackYinBetween[0] < trackYinBetween[1];
    useLimitationZ = useLimitationZ && trackZinBetween[0] < trackZinBetween[1];
}

// Tests the moved object's cached position, not the target, with both ends included: for 0 to 10,
// a coordinate of 10 still follows and 10.5 takes the free value.
bool defaultTracker5::checkLimitation(char vector) const {
    auto inside = [](bool limited, const std::vector<float>& range, float v) {
        return !limited || (v >= range[0] && v <= range[1]);
    };
    switch (vector) {
        case 'x':
            return inside(useLimitationX, trackXinBetween, aPos.x);
        case 'y':
            return inside(useLimitationY, trackYinBetween, aPos.y);
        case 'z':
            return inside(useLimitationZ, trackZinBetween, aPos.z);
        default:
            return true;
    }
}

void defaultTracker5::getTheSceneOffsets() {
    if (hasBoth()) offset = objectA->transform().position() - objectB->transform().position();
}

// ---- fixed step ----

void defaultTracker5::fixedStep() {
    if (!hasBoth()) return; // no reference or moved object: nothing to do
    rotating(_faceTheTarget);
    // Runs with work off too, so the cached positions and a relative offset stay current.
    updateAB_Pos();
    updateFreePos();
    if (work) {
        updateAB_Pos();
        updateFreePos();
        move();
    }
    // A one-shot request, served after move so that the teleport has the last word on position in
    // this step; it does not depend on work.
    if (teleportNow) {
        teleportToTarget();
        teleportNow = false;
    }
}

void defaultTracker5::rotating(bool doOrNot) {
    if (!doOrNot) return;
    eng::Transform& a = objectA->transform();
    const eng::Vec3 A = a.position();
    const eng::Vec3 B = objectB->transform().position();
    // An axis that is not faced copies the object's own coordinate and so adds nothing to the
    // direction. With faceX and faceZ alone the look direction stays level; with none set it is
    // zero and the turn is skipped.
    const eng::Vec3 L{faceX ? B.x : A.x, faceY ? B.y : A.y, faceZ ? B.z : A.z};
    const eng::Vec3 look = eng::normalizeOrZero(L - A);
    if (look == eng::Vec3{0.0f}) return; // nothing to look at: keep the present rotation
    float rate = turn_speed;
    // rotating runs before move, so this is the gap velocityMove measured in an earlier step.
    if (useTwoStagePower && totalDifference < stageChangeDistance) rate = rate / divideMainPowerBY;
    // Turns by a fraction of the remaining angle: 20 * 0.02 s = 0.4 of it per step. The clamp
    // stops a large rate from overshooting.
    a.setRotation(eng::slerp(a.rotation(), eng::lookRotation(look), eng::clamp01(rate * time().deltaTime)));
}

void defaultTracker5::move() {
    const eng::Vec3 target{trackX && checkLimitation('x') ? bPos.x + offset.x : freePosX,
                           trackY && checkLimitation('y') ? bPos.y + offset.y : freePosY,
                           trackZ && checkLimitation('z') ? bPos.z + offset.z : freePosZ};
    eng::Transform& a = objectA->transform();
    const float dt = time().deltaTime;
    // The first flag that is set wins, so useTransformPos, on by default, must be off for another
    // mode to run.
    if (useTransformPos) {
        a.setPosition(target);
    } else if (useMoveTowards) {
        // trackSpeed is in units per second here: 500 * 0.02 s allows up to 10 units in a step.
        a.setPosition(eng::moveTowards(a.position(), target, dt * trackSpeed));
    } else if (useLerp) {
        // Here trackSpeed sets a share of the remaining gap: 0.02 * 500 / 100 = 0.1, a tenth per
        // step, so the approach slows as the gap shrinks.
        const float t = eng::clamp01(dt * trackSpeed / 100.0f);
        const eng::Vec3 p = a.position();
        a.setPosition(p + (target - p) * t);
    } else if (useTransformTranslate) {
        // This mode and the velocity mode do not use target, so the ranges and free coordinates
        // have no effect on them.
        transformTranslateMovement();
    } else if (useVelocity) {
        velocityMove();
    }
}

void defaultTracker5::transformTranslateMovement() {
    eng::Transform& a = objectA->transform();
    const float power = trackSpeed / 100.0f;
    const float step = power * time().deltaTime;
    const eng::Vec3 A = a.position();
    const eng::Vec3 B = objectB->transform().position();
    // The x gap is closed along the object's forward and the z gap along its right.
    auto close = [&](bool follows, float e, const eng::Vec3& direction) {
        // The step has a fixed length whatever the gap, so without the dead band the object would
        // keep hopping back and forth across its goal.
        if (!follows || !(std::fabs(e) > kTranslateDeadBand)) return;
        const float s = e < 0.0f ? 1.0f : -1.0f;
        a.setPosition(a.position() + direction * (s * step));
    };
    close(trackX, (A.x - B.x) - offset.x, a.forward());
    close(trackY, (A.y - B.y) - offset.y, a.up());
    close(trackZ, (A.z - B.z) - offset.z, a.right());
}

void defaultTracker5::velocityMove() {
    eng::PhysicsBody* body = rb.get(); // none: the gaps are still measured, nothing is pushed
    if (body) body->velocity = eng::Vec3{0.0f};
    const eng::Vec3 A = objectA->transform().position();
    const eng::Vec3 B = objectB->transform().position();
    const eng::Vec3 gap = (B + offset) - A;
    // An axis that is not followed gets a zero gap and therefore zero velocity, which cancels the
    // body's own motion along it in each step.
    const eng::Vec3 d{trackX ? gap.x : 0.0f, trackY ? gap.y : 0.0f, trackZ ? gap.z : 0.0f};
    // A sum of absolute gaps, not a straight-line distance, so the shares below add up to 1.
    // Example: gaps 3, 0, -1 give L = 4, and a power of 5 becomes velocities 3.75, 0, -1.25.
    const float L = std::fabs(d.x) + std::fabs(d.y) + std::fabs(d.z);
    totalDifference = L;
    float power = trackSpeed / 100.0f;
    if (useTwoStagePower && L < stageChangeDistance) power = power / divideMainPowerBY;
    eng::Vec3 velocity{0.0f};
    if (!(L < kVelocityDeadBand)) {
        for (int i = 0; i < 3; ++i) {
            // A small axis is left at zero yet still counts in L: gaps of 0.08 and 0.08 pass the
            // total test at 0.16, but neither one moves.
            if (!(std::fabs(d[i]) > kVelocityDeadBand)) continue;
            const float share = std::fabs(d[i]) / L;
            const float sign = d[i] > 0.0f ? 1.0f : -1.0f;
            velocity[i] = share * power * sign;
        }
    }
    if (body) body->velocity = velocity;
    // Stops turning once the gap is inside the dead band, where the direction to the goal is of
    // little use, and resumes as it widens.
    _faceTheTarget = L >= kVelocityDeadBand ? faceTheTarget : false;
}

// Uses offset as last computed and keeps the coordinates of axes that are not followed. It checks
// both references itself because it can also be called as an operation, outside fixedStep.
void defaultTracker5::teleportToTarget() {
    if (!hasBoth()) return;
    eng::Transform& a = objectA->transform();
    eng::Vec3 P = a.position();
    const eng::Vec3 target = objectB->transform().position() + offset;
    if (trackX) P.x = target.x;
    if (trackY) P.y = target.y;
    if (trackZ) P.z = target.z;
    a.setPosition(P);
}
