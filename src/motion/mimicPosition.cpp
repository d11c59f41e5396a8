// One following step: goal on the copied axes, then a proportional or constant-speed approach.
#include "motion/mimicPosition.hpp"

#include "platform/Time.hpp"
#include "platform/Transform.hpp"

// Moves subjectObject toward referenceObject a little in each fixed step. AllProcess builds a goal
// from both positions, advances toward it and writes the result in the same space it read the
// subject from. finalTargetPosition and currentTargetPosition record the step's goal and result.
void mimicPosition::fields(eng::FieldVisitor& f) {
    f("referenceObject", referenceObject);
    f("subjectObject", subjectObject);
    f("transitionSpeed", transitionSpeed);
    f("useLerpElseMoveTowards", useLerpElseMoveTowards);
    f("finalTargetPosition", finalTargetPosition);
    f("currentTargetPosition", currentTargetPosition);
    f("copyX", copyX);
    f("copyY", copyY);
    f("copyZ", copyZ);
    f("copyLocalData", copyLocalData);
    f("pasteToLocalData", pasteToLocalData);
}

void mimicPosition::AllProcess() {
    eng::GameObject* ref = referenceObject.get();
    eng::GameObject* subject = subjectObject.get();
    if (!ref || !subject) return;
    eng::Transform& from = ref->transform();
    eng::Transform& to = subject->transform();

    eng::Vec3 goal = copyLocalData ? from.localPosition() : from.position();
    eng::Vec3 current = pasteToLocalData ? to.localPosition() : to.position();
    // An axis that is not copied takes the subject's own value as its goal, so its gap is zero and
    // it stays put.
    if (!copyX) goal.x = current.x;
    if (!copyY) goal.y = current.y;
    if (!copyZ) goal.z = current.z;
    finalTargetPosition = goal;

    const float h = time().deltaTime;
    eng::Vec3 next;
    if (useLerpElseMoveTowards) {
        // Speed 5 with a step of 0.02 s closes 1 percent of the gap; the clamp stops a large speed
        // from overshooting the goal.
        float k = eng::clamp01(transitionSpeed / 10.0f * h);
        next = current + (goal - current) * k;
    } else {
        next = eng::moveTowards(current, goal, transitionSpeed * h);
    }
    currentTargetPosition = next;
    if (pasteToLocalData)
        to.setLocalPosition(next);
    else
        to.setPosition(next);
}
