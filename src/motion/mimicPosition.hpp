// Makes a subject object follow a reference object's position on chosen axes, every fixed
// step, either closing a fraction of the gap or moving at a constant speed. Either position
// may be read in world or parent space; the finish sequence switches it off.
#pragma once
#include "platform/Component.hpp"
#include "platform/GameObject.hpp"
#include "platform/Math.hpp"

class mimicPosition final : public eng::Component {
    ENG_COMPONENT(mimicPosition)
public:
    eng::Ref<eng::GameObject> referenceObject;
    eng::Ref<eng::GameObject> subjectObject;
    float transitionSpeed = 0.0f;
    bool useLerpElseMoveTowards = false;
    eng::Vec3 finalTargetPosition{0.0f};
    eng::Vec3 currentTargetPosition{0.0f};
    bool copyX = false;
    bool copyY = false;
    bool copyZ = false;
    bool copyLocalData = false;
    bool pasteToLocalData = false;

    void fields(eng::FieldVisitor& f) override;
    void fixedStep() override { AllProcess(); }

    // One step of following; skipped while either object is missing.
    void AllProcess();
};
