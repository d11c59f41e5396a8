// Body-state switching on the character's animation controller.
#include "player/AnimationManager.hpp"

#include "platform/Animator.hpp"
#include "platform/SceneCheck.hpp"
#include "platform/Singleton.hpp"

// Turns each requested body state into a flag and four bool writes on the Animator. A state call
// sets its own flag, then writeStates() sends the whole set under the parameter names held in the
// string fields. No method here sets a flag back to false, so after walk then spin both flags are
// true.
void AnimationManager::fields(eng::FieldVisitor& f) {
    f("_animator", _animator);
    f("walkAnim", walkAnim);
    f("spinAnim", spinAnim);
    f("victoryAnim", victoryAnim);
    f("deathAnim", deathAnim);
    f("walk", walk);
    f("spin", spin);
    f("victory", victory);
    f("death", death);
}

// Static storage, because the returned span only points at the table.
std::span<const eng::Operation> AnimationManager::operations() const {
    static constexpr eng::Operation ops[] = {
        eng::op<&AnimationManager::WalkAnimWork>("WalkAnimWork"),
        eng::op<&AnimationManager::SpinAnimWork>("SpinAnimWork"),
        eng::op<&AnimationManager::VictoryAnimWork>("VictoryAnimWork"),
        eng::op<&AnimationManager::DeathAnimWork>("DeathAnimWork"),
    };
    return ops;
}

void AnimationManager::created() { eng::claimSingleton(*this, Instance); }

void AnimationManager::checkScene(eng::SceneCheck& check) const {
    if (!_animator) check.fail("_animator is not set");
}

// The four names must differ: writes run in order, so if walkAnim equalled deathAnim, the last
// false would undo walk's true. Without an Animator nothing is written, though the caller's flag
// is already set.
void AnimationManager::writeStates(bool walkOn, bool spinOn, bool victoryOn, bool deathOn) {
    eng::Animator* a = _animator.get();
    if (!a) return;
    a->setBool(walkAnim, walkOn);
    a->setBool(spinAnim, spinOn);
    a->setBool(victoryAnim, victoryOn);
    a->setBool(deathAnim, deathOn);
}

void AnimationManager::WalkAnimWork() {
    walk = true;
    writeStates(true, false, false, false);
}

void AnimationManager::SpinAnimWork() {
    spin = true;
    writeStates(false, true, false, false);
}

void AnimationManager::VictoryAnimWork() {
    victory = true;
    writeStates(false, false, true, false);
}

void AnimationManager::DeathAnimWork() {
    death = true;
    writeStates(false, false, false, true);
}

void AnimationManager::SpeedAnim(float speed) {
    if (eng::Animator* a = _animator.get()) a->setFloat("speed", speed);
}
