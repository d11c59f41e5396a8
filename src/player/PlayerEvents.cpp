// End of the spin clip: clear the spin and walk again.
#include "player/PlayerEvents.hpp"

#include "platform/Animator.hpp"
#include "platform/SceneCheck.hpp"
#include "player/AnimationManager.hpp"

void PlayerEvents::fields(eng::FieldVisitor& f) { f("_animator", _animator); }

std::span<const eng::Operation> PlayerEvents::operations() const {
    static constexpr eng::Operation ops[] = {eng::op<&PlayerEvents::SpinClosed>("SpinClosed")};
    return ops;
}

void PlayerEvents::checkScene(eng::SceneCheck& check) const {
    if (!_animator) check.fail("_animator is not set");
}

// The spin state is held twice, as the animator's bool and as the manager's flag, and both are
// cleared before walking resumes. Either object may be absent without stopping the work on the
// other.
void PlayerEvents::SpinClosed() {
    if (eng::Animator* a = _animator.get()) a->setBool("spin", false);
    if (AnimationManager* m = AnimationManager::Instance.get()) {
        m->spin = false;
        m->WalkAnimWork();
    }
}
