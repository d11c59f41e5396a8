// A moving saw: slides out to pointTwo and back to pointOne in tweened legs of sawMoveSpeed
// seconds each, resting at most one fixed step at home, while child 0 (the blade) turns
// 2 degrees about its own x axis every fixed step.
#pragma once
#include "platform/Component.hpp"
#include "platform/Easing.hpp"
#include "platform/Transform.hpp"

class SawRotate : public eng::Component {
    ENG_COMPONENT(SawRotate)
public:
    static constexpr std::string_view kLoadChecks =
        "a child 0 (the blade); with `run` true, `pointOne` and `pointTwo` are set.";
    bool run = true; // at rest: the next fixed step starts the outward leg
    eng::Ref<eng::Transform> pointOne;
    eng::Ref<eng::Transform> pointTwo;
    float sawMoveSpeed = 0.0f; // duration of one leg, in seconds
    eng::Ease moveEase = eng::Ease::Unset;

    void fields(eng::FieldVisitor& f) override;
    void fixedStep() override;
    void checkScene(eng::SceneCheck& check) const override;

private:
    void startLeg(const eng::Transform& to, bool outward);
};
