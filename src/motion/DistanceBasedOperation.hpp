// Turns the distance between two objects, on chosen world axes, into a percentage 0..100 in
// every fixed step, with a delayed percentage that follows it, a lock with an optional glide
// back, a cap, and a minimum and span that can be taken from the scene at start.
#pragma once
#include "platform/Component.hpp"
#include "platform/Math.hpp"
#include "platform/Transform.hpp"

class DistanceBasedOperation final : public eng::Component {
    ENG_COMPONENT(DistanceBasedOperation)
public:
    float _currentPercentage = 0.0f;
    float _delayedPercentage = 0.0f;
    eng::Ref<eng::Transform> objectA;
    eng::Ref<eng::Transform> objectB;
    float currentDistance = 0.0f;
    bool takeMinAuto = false;
    float minDistanceForEffect = 50.0f;
    float effectHappenInDistance = 60.0f;
    float delayCatchSpeed = 1.0f;
    bool useLerpElseMoveTowards = false;
    bool thisGameOnly = false;
    bool takeDistanceX = false;
    bool takeDistanceY = false;
    bool takeDistanceZ = false;
    bool lockPercentage = false;
    float lockedPercentage = 0.0f; // a distance, despite the name
    bool useTransitionAfterLock = false;
    bool transitionActive = false;
    float transitionSpeed = 0.0f;
    bool lockStart = false;
    bool maxDistanceRegisterLimit = false;
    float maxDistance = 0.0f;
    bool findOperationDistance = false;
    eng::Ref<eng::Transform> operationEndTarget;

    void fields(eng::FieldVisitor& f) override;
    void start() override { adjustments(); }
    void fixedStep() override;

    float currentPercentage() const { return _currentPercentage; }
    float delayedPercentage() const { return _delayedPercentage; }

    // Start: the minimum from the distance now, the span from objectB to the end marker.
    void adjustments();
    // The step's distance (live, locked, gliding, capped) and percentage; skipped while
    // objectA or objectB is missing.
    void variableUpdate();
    // Moves the delayed percentage toward the current one, per fixed step.
    void calculateDelayed();
    // Length of p - q with the unchosen axes set to zero.
    float axisDistance(const eng::Vec3& p, const eng::Vec3& q) const;
};
