// The tutorial hand: moves its overlay object 500 units to the right and back, over and over,
// each leg a 0.5 s position tween; a new cycle starts on the frame after the last one ended.
#pragma once
#include "platform/Component.hpp"
#include "platform/Easing.hpp"

class UIHandController : public eng::Component {
    ENG_COMPONENT(UIHandController)
public:
    void fields(eng::FieldVisitor& f) override;
    void frame() override;

private:
    eng::Ease ease = eng::Ease::Unset;
    bool run = true;

    void startLeftLeg();
};
