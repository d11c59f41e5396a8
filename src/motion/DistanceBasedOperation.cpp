// Distance to percentage, per fixed step: live, locked or gliding distance, the cap, the
// 0..100 ramp, then the delayed percentage's catch-up (counted in steps, not seconds).
#include "motion/DistanceBasedOperation.hpp"

#include <cmath>

#include "platform/Log.hpp"
#include "platform/Time.hpp"

// Maps the gap between objectA and objectB onto a 0 to 100 ramp. At start, adjustments can fill in
// the ramp's minimum and span from the scene; fixedStep then runs variableUpdate before
// calculateDelayed, so the delayed value chases the percentage of the same step. lockStart and
// lockedPercentage carry the held distance from the locked steps into the glide that follows the
// release.
void DistanceBasedOperation::fields(eng::FieldVisitor& f) {
    f("_currentPercentage", _currentPercentage);
    f("_delayedPercentage", _delayedPercentage);
    f("objectA", objectA);
    f("objectB", objectB);
    f("currentDistance", currentDistance);
    f("takeMinAuto", takeMinAuto);
    f("minDistanceForEffect", minDistanceForEffect);
    f("effectHappenInDistance", effectHappenInDistance);
    f("delayCatchSpeed", delayCatchSpeed);
    f("useLerpElseMoveTowards", useLerpElseMoveTowards);
    f("thisGameOnly", thisGameOnly);
    f("takeDistanceX", takeDistanceX);
    f("takeDistanceY", takeDistanceY);
    f("takeDistanceZ", takeDistanceZ);
    f("lockPercentage", lockPercentage);
    f("lockedPercentage", lockedPercentage);
    f("useTransitionAfterLock", useTransitionAfterLock);
    f("transitionActive", transitionActive);
    f("transitionSpeed", transitionSpeed);
    f("lockStart", lockStart);
    f("maxDistanceRegisterLimit", maxDistanceRegisterLimit);
    f("maxDistance", maxDistance);
    f("findOperationDistance", findOperationDistance);
    f("operationEndTarget", operationEndTarget);
}

float DistanceBasedOperation::axisDistance(const eng::Vec3& p, const eng::Vec3& q) const {
    eng::Vec3 d = p - q;
    // With all three flags off, which is their default, the length is 0 wherever the objects
    // stand.
    if (!takeDistanceX) d.x = 0.0f;
    if (!takeDistanceY) d.y = 0.0f;
    if (!takeDistanceZ) d.z = 0.0f;
    return glm::length(d);
}

void DistanceBasedOperation::adjustments() {
    // Taking the present distance as the minimum puts the ramp's zero at the starting gap, so the
    // percentage rises only once the objects are further apart than that.
    if (takeMinAuto && objectA && objectB) {
        float d = axisDistance(objectA->position(), objectB->position());
        minDistanceForEffect = d;
        currentDistance = d;
        debugLog("minDistanceForEffect : " + eng::formatFloat(minDistanceForEffect));
        debugLog("currentDistance : " + eng::formatFloat(currentDistance));
    }
    if (findOperationDistance && objectB && operationEndTarget)
        effectHappenInDistance = axisDistance(objectB->position(), operationEndTarget->position());
}

void DistanceBasedOperation::fixedStep() {
    variableUpdate();
    calculateDelayed();
}

void DistanceBasedOperation::variableUpdate() {
    // fixedStep still runs calculateDelayed after this return, so the delayed value keeps closing
    // on the last percentage.
    if (!objectA || !objectB) return;
    if (!lockPercentage) {
        eng::Vec3 a = objectA->position();
        eng::Vec3 b = objectB->position();
        currentDistance = axisDistance(a, b);
        // This mode overrides the axis choice: only how far objectB lies ahead of objectA along
        // world z counts, and a B behind A reads as 0.
        if (thisGameOnly) {
            float forward = b.z - a.z;
            currentDistance = forward < 0.0f ? 0.0f : forward;
        }
        const float live = currentDistance;
        if (lockStart && useTransitionAfterLock) {
            // Gliding back from a released lock.
            transitionActive = true;
            lockedPercentage = eng::moveTowards(lockedPercentage, live, transitionSpeed * time().deltaTime);
            if (std::fabs(lockedPercentage - live) < 0.1f) {
                transitionActive = false;
                lockStart = false;
            }
            currentDistance = lockedPercentage;
        }
    } else if (useTransitionAfterLock && !lockStart) {
        // Runs on the first locked step only. currentDistance is not measured while locked, so it
        // still holds the previous step's value, which becomes the glide's starting point.
        lockedPercentage = currentDistance;
        lockStart = true;
    }

    if (maxDistanceRegisterLimit && currentDistance > maxDistance) currentDistance = maxDistance;

    const float d = currentDistance, m = minDistanceForEffect, s = effectHappenInDistance;
    // With minimum 50 and span 60, a distance of 80 gives 50 percent, and anything beyond 110
    // gives 100.
    float pct = (d - m) / s * 100.0f;
    if (d > m + s)
        pct = 100.0f;
    else if (d < m)
        pct = 0.0f;
    else if (std::isnan(pct))
        pct = 0.0f; // zero span at exactly the minimum: not yet in effect
    _currentPercentage = pct;
}

void DistanceBasedOperation::calculateDelayed() {
    const float p = _currentPercentage;
    if (useLerpElseMoveTowards) {
        // A speed of 1 closes a tenth of the gap per step, and 10 or more closes it at once.
        float k = eng::clamp01(delayCatchSpeed / 10.0f);
        _delayedPercentage = _delayedPercentage + (p - _delayedPercentage) * k;
    } else {
        _delayedPercentage = eng::moveTowards(_delayedPercentage, p, delayCatchSpeed);
    }
}
