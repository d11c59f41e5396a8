// Registers the component classes of src/track/: what stands on the track: gates, obstacles, the moving saw, hearts, the finish scoring and the vanishing of passed gates.
#include "game/SubsystemRegistration.hpp"
#include "track/GameWinPointCalculate.hpp"
#include "track/GateState.hpp"
#include "track/HeartPos.hpp"
#include "track/ObstacleController.hpp"
#include "track/PassedVanish.hpp"
#include "track/SawRotate.hpp"
#include "track/SawTypeCont.hpp"

namespace game {

void registerTrackComponents(eng::ComponentRegistry& registry) {
    registry.add<GateState>();
    registry.add<SawTypeCont>();
    registry.add<HeartPos>();
    registry.add<SawRotate>();
    registry.add<ObstacleController>();
    registry.add<GameWinPointCalculate>();
    registry.add<PassedVanish>();
}

} // namespace game
