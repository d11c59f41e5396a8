// Facing step: the limit box decides whether to turn, then a clamped slerp toward the
// looking rotation built from the target direction on the faced axes.
#include "motion/FacingTheTarget.hpp"

#include <utility>

#include "platform/DebugDraw.hpp"
#include "platform/Time.hpp"
#include "platform/Transform.hpp"
#include "platform/World.hpp"

// Turns the object toward its target and keeps a second, smoother rotation for drawing. In each
// frame the answer of checkLimits goes to rotating, which first turns the real transform through
// turnToward, then advances drawnTurn_ with the same lookFrom calculation on the drawn positions.
// drawnAim hands out that rotation only while the transform still has the local rotation recorded
// in turnedTo_.
void FacingTheTarget::fields(eng::FieldVisitor& f) {
    f("faceInEditor", faceInEditor);
    f("target", target);
    f("faceTheTarget", faceTheTarget);
    f("turn_speed", turn_speed);
    f("faceX", faceX);
    f("faceY", faceY);
    f("faceZ", faceZ);
    f("faceInLimitationX", faceInLimitationX);
    f("faceInLimitationY", faceInLimitationY);
    f("faceInLimitationZ", faceInLimitationZ);
    f("minLimits", minLimits);
    f("maxLimits", maxLimits);
    f("addSelfPosition", addSelfPosition);
}

void FacingTheTarget::start() {
    faceInEditor = false;
    fixLimitations();
}

void FacingTheTarget::frame() { rotating(checkLimits()); }

void FacingTheTarget::editorDraw() {
    if (!faceInEditor) return;
    // fixLimitations adds the position into the stored limits, so running it on every drawing
    // would push the box further away each time.
    if (!once) {
        once = true;
        fixLimitations();
    }
    // The editor has no game time, so the preview shows where the object ends up facing.
    if (checkLimits()) turnToward(1.0f);
}

void FacingTheTarget::fixLimitations() {
    if (addSelfPosition) {
        eng::Vec3 p = transform().position();
        minLimits += p;
        maxLimits += p;
    }
    // checkLimits needs min at or below max: with 4 and -2 left in that order, every position on a
    // tested axis would count as outside.
    for (int axis = 0; axis < 3; ++axis)
        if (maxLimits[axis] < minLimits[axis]) std::swap(minLimits[axis], maxLimits[axis]);
}

bool FacingTheTarget::checkLimits() const {
    if (!faceTheTarget) return false;
    eng::GameObject* t = target.get();
    if (!t) return false; // nothing to face: skip the step
    eng::Vec3 p = t->transform().position();
    // Only ticked axes can reject the target, and the bounds themselves count as inside; with no
    // axis ticked the target may stand anywhere.
    const bool tested[3] = {faceInLimitationX, faceInLimitationY, faceInLimitationZ};
    bool inside = true;
    for (int axis = 0; axis < 3; ++axis)
        if (tested[axis] && (p[axis] < minLimits[axis] || p[axis] > maxLimits[axis])) inside = false;
    return inside;
}

void FacingTheTarget::rotating(bool doOrNot) {
    if (!doOrNot) {
        drawnTurnValid_ = false;
        return;
    }
    // Must be read before turnToward writes a new rotation, or it could no longer tell whether
    // something else turned the object since the last frame.
    const bool ownTurn = drawnTurnValid_ && transform().localRotation() == turnedTo_;
    const eng::Quat before = transform().rotation();
    // At the default speed of 1000, a frame of 0.02 s gives 20; the clamped slerp then faces the
    // target in a single frame.
    const float factor = turn_speed * time().deltaTime;
    turnToward(factor);
    // The same turn for drawing, from the drawn places.
    eng::GameObject* t = target.get();
    eng::Quat look;
    const float alpha = world().drawAlpha();
    if (!t || !lookFrom(transform().drawnPosition(alpha), t->transform().drawnPosition(alpha), look)) {
        drawnTurnValid_ = false;
        return;
    }
    // If the drawn turn was interrupted, it restarts from the rotation the object had before this
    // frame's turn.
    drawnTurn_ = eng::slerp(ownTurn ? drawnTurn_ : before, look, factor);
    turnedTo_ = transform().localRotation();
    drawnTurnValid_ = true;
}

void FacingTheTarget::turnToward(float factor) {
    eng::GameObject* t = target.get();
    if (!t) return;
    eng::Quat look;
    if (!lookFrom(transform().position(), t->transform().position(), look))
        return; // no direction to face: keep the current rotation
    transform().setRotation(eng::slerp(transform().rotation(), look, factor));
}

bool FacingTheTarget::lookFrom(eng::Vec3 s, eng::Vec3 p, eng::Quat& look) const {
    // Dropping an axis flattens the direction: with only X and Z faced, a target 3 right, 5 up and
    // 4 ahead gives (0.6, 0, 0.8), so the object does not tilt.
    eng::Vec3 d(faceX ? p.x - s.x : 0.0f, faceY ? p.y - s.y : 0.0f, faceZ ? p.z - s.z : 0.0f);
    d = eng::normalizeOrZero(d);
    if (d == eng::Vec3(0.0f)) return false;
    look = eng::lookRotation(d, eng::kUp);
    return true;
}

bool FacingTheTarget::drawnAim(float /*alpha*/, eng::Quat& rotation) const {
    if (!drawnTurnValid_ || transform().localRotation() != turnedTo_) return false;
    rotation = drawnTurn_;
    return true;
}

void FacingTheTarget::debugDraw(eng::DebugDraw& out) const {
    auto axes = limitAxes();
    if (!axes[0] && !axes[1] && !axes[2]) return;
    eng::Vec3 lo = limitMin(), hi = limitMax();
    for (int a = 0; a < 3; ++a)
        if (!axes[static_cast<size_t>(a)]) {
            // On an untested axis the box follows the object: at 7 it runs from 6 to 8.
            lo[a] = transform().position()[a] - 1.0f;
            hi[a] = lo[a] + 2.0f;
        }
    out.box((lo + hi) * 0.5f, hi - lo, {1.0f, 0.3f, 0.8f, 1.0f});
}
