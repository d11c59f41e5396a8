// The one place that switches the character's body state (walk, spin, victory, death) and
// clip speed on its animation controller. Each state call writes all four bool parameters,
// so exactly one is true afterwards; the public flags only record what was asked.
#pragma once
#include <string>

#include "platform/Component.hpp"

namespace eng {
class Animator;
}

class AnimationManager : public eng::Component {
    ENG_COMPONENT(AnimationManager)
public:
    static constexpr std::string_view kLoadChecks = "`_animator` is set.";
    eng::Ref<eng::Animator> _animator;
    std::string walkAnim;
    std::string spinAnim;
    std::string victoryAnim;
    std::string deathAnim;
    bool walk = false;
    bool spin = false;
    bool victory = false;
    bool death = false;

    static inline eng::Ref<AnimationManager> Instance;

    void WalkAnimWork();
    void SpinAnimWork();
    void VictoryAnimWork();
    void DeathAnimWork();
    // Sets the controller's "speed" float parameter, unchanged.
    void SpeedAnim(float speed);

    void fields(eng::FieldVisitor& f) override;
    std::span<const eng::Operation> operations() const override;
    void created() override;
    void checkScene(eng::SceneCheck& check) const override;

private:
    void writeStates(bool walkOn, bool spinOn, bool victoryOn, bool deathOn);
};
