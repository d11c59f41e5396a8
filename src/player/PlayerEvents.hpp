// Sits on the animated character model and receives the spin clip's end event, which puts
// the character back to walking whatever state it is in.
#pragma once
#include "platform/Component.hpp"

namespace eng {
class Animator;
}

class PlayerEvents : public eng::Component {
    ENG_COMPONENT(PlayerEvents)
public:
    static constexpr std::string_view kLoadChecks = "`_animator` is set.";
    eng::Ref<eng::Animator> _animator;

    // Animation event at the end of the spin clip.
    void SpinClosed();

    void fields(eng::FieldVisitor& f) override;
    std::span<const eng::Operation> operations() const override;
    void checkScene(eng::SceneCheck& check) const override;
};
