// Registers the components that make a run read well on a phone: hit feedback, the run's
// phase-driven overlay, the finish verdict with its kept records, and the pause menu.
#include "game/SubsystemRegistration.hpp"

#include "player/HitFeedback.hpp"
#include "screens/PauseMenu.hpp"
#include "screens/RunPhaseShow.hpp"
#include "screens/ScoreVerdict.hpp"

namespace game {

void registerFeelComponents(eng::ComponentRegistry& registry) {
    registry.add<HitFeedback>();
    registry.add<RunPhaseShow>();
    registry.add<ScoreVerdict>();
    registry.add<PauseMenu>();
}

} // namespace game
