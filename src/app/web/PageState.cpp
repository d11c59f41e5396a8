#include "app/web/PageState.hpp"

#include "player/PlayerStateControl.hpp"
#include "screens/LevelSystem.hpp"

namespace app {

PageState pageState(eng::World& world) {
    PageState s;
    // Stopped game time (a pause) is no run going: the screen may turn off.
    if (PlayerStateControl* p = PlayerStateControl::Instance.get())
        s.running = p->oneTime && !p->deathTime && !p->triggerOneTime && world.time().timeScale > 0.0f;
    if (LevelSystem* ls = LevelSystem::Instance.get()) {
        eng::GameObject& root = ls->gameObject();
        // Children 2 and 3: the level panel and the tap-to-start panel above it.
        s.levelPanel =
            root.childCount() > 3 && root.child(2)->activeInHierarchy() && root.child(3)->activeInHierarchy();
    }
    return s;
}

} // namespace app
