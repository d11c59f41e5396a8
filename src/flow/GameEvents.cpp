// Scene declaration and singleton claim of the game-wide event hub.
#include "flow/GameEvents.hpp"

#include "platform/Singleton.hpp"

// Lets scene data set the level hub reference and call both activations by name, and claims the
// Instance through which LevelEndReporter finds this hub when it starts.
void GameEvents::fields(eng::FieldVisitor& f) { f("CurrentGamesLevelEvent", CurrentGamesLevelEvent); }

std::span<const eng::Operation> GameEvents::operations() const {
    static constexpr eng::Operation ops[] = {
        eng::op<&GameEvents::ActivateGameFailActions>("ActivateGameFailActions"),
        eng::op<&GameEvents::ActivateGameWinActions>("ActivateGameWinActions"),
    };
    return ops;
}

void GameEvents::created() { eng::claimSingleton(*this, Instance); }
