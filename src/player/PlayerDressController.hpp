// The character's four outfit slots (dress, hair, shoes, skirt), their defaults and the list of
// removable items worn. On the player object: a gate puts its item on; a saw or wall slows time
// and strips one random removable item back to its slot's default, or kills when none is left.
#pragma once
#include <string>
#include <vector>

#include "platform/Component.hpp"
#include "platform/ParticleEffect.hpp"

class PlayerDressController : public eng::Component {
    ENG_COMPONENT(PlayerDressController)
public:
    static constexpr std::string_view kLoadChecks =
        "child 0 (the outfit holder) has children 1 to 12, each with a `SkinyState`; `dress`, `hair`, `shose`, "
        "`skirt`, `firstDress`, `firstHair`, `firstShose`, `firstSkirt` and `gateEffect` are set; every `activeDress` "
        "entry is an outfit item with a `SkinyState`; the scene carries an `AnimationManager`, a `TimeManager` and a "
        "`PlayerManager`; every \"gate\" has a `GateState` and a child 1, every \"saw\" a `SawTypeCont`, every wall "
        "children 0 and 1.";
    eng::Ref<eng::GameObject> dress;
    eng::Ref<eng::GameObject> hair;
    eng::Ref<eng::GameObject> shose;
    eng::Ref<eng::GameObject> skirt;
    eng::Ref<eng::GameObject> firstDress;
    eng::Ref<eng::GameObject> firstHair;
    eng::Ref<eng::GameObject> firstShose;
    eng::Ref<eng::GameObject> firstSkirt;
    // Removable items worn, in joining order; kept by SkinyState, shortened by hits.
    std::vector<eng::Ref<eng::GameObject>> activeDress;
    eng::Ref<eng::ParticleEffect> gateEffect;
    int directionChoice = 0; // list index drawn at the last hit

    static inline eng::Ref<PlayerDressController> Instance;

    // True when obj is the item in one of the four slots (identity, not name).
    bool wears(const eng::GameObject& obj) const;

    void fields(eng::FieldVisitor& f) override;
    void created() override;
    void fixedStep() override;
    void triggerEnter(eng::Collider& other) override;
    void checkScene(eng::SceneCheck& check) const override;

private:
    void passGate(eng::GameObject& gate);
    void hitObstacle(eng::GameObject& obstacle);
    std::string line_; // reused for the per-step log lines
};
