// The level hub's end-once guard; the flags are set before any subscriber runs.
#include "flow/LevelEvents.hpp"

#include "platform/Singleton.hpp"

// Turns the first win or fail request into one run of the matching subscribers. LevelEndReporter
// both sends its reports here as requests and subscribes to the events, so an accepted report
// comes back to it and goes on to GameManager.
void LevelEvents::fields(eng::FieldVisitor& f) {
    f("LevelEndActive", LevelEndActive);
    f("LevelWinPhaseActive", LevelWinPhaseActive);
    f("LevelFailPhaseActive", LevelFailPhaseActive);
}

std::span<const eng::Operation> LevelEvents::operations() const {
    static constexpr eng::Operation ops[] = {
        eng::op<&LevelEvents::ActivateLevelFailActions>("ActivateLevelFailActions"),
        eng::op<&LevelEvents::ActivateLevelWinActions>("ActivateLevelWinActions"),
        eng::op<&LevelEvents::LevelFailRequest>("LevelFailRequest"),
        eng::op<&LevelEvents::LevelWinRequest>("LevelWinRequest"),
    };
    return ops;
}

void LevelEvents::created() { eng::claimSingleton(*this, Instance); }

// Since LevelEndActive is set before activation, a subscriber that asks for another end during the
// run is turned away instead of starting a second one.
void LevelEvents::LevelFailRequest() {
    if (LevelEndActive) {
        debugLog("Level Ended Already");
        return;
    }
    LevelFailPhaseActive = true;
    LevelEndActive = true;
    ActivateLevelFailActions();
}

void LevelEvents::LevelWinRequest() {
    if (LevelEndActive) {
        debugLog("Level Ended Already");
        return;
    }
    LevelEndActive = true;
    LevelWinPhaseActive = true;
    ActivateLevelWinActions();
}
