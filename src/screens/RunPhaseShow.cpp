// Phase-driven visibility, re-applied each frame like the level panels.
#include "screens/RunPhaseShow.hpp"

#include "platform/GameObject.hpp"
#include "player/PlayerManager.hpp"

void RunPhaseShow::fields(eng::FieldVisitor& f) {
    f("target", target);
    f("beforeTap", beforeTap);
    f("running", running);
    f("finishing", finishing);
    f("dead", dead);
}

bool RunPhaseShow::wanted() const {
    const auto* flags = PlayerManager::Instance.get();
    if (!flags) return beforeTap;
    if (flags->death) return dead;
    if (flags->victory) return finishing;
    return flags->gameStart ? running : beforeTap;
}

void RunPhaseShow::frame() {
    eng::GameObject* shown = target.get();
    if (!shown) return;
    // The phases only move forward within a level, so this never shows what the run's own
    // rules have hidden (the overlay at a death or at the finish).
    if (bool on = wanted(); on != shown->activeSelf()) shown->setActive(on);
}
