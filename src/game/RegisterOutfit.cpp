// Registers the outfit, track-object and scoring classes: gate and obstacle markers, the
// moving saw, heart pickups, finish scoring, and the character's outfit slots and items.
#include "game/SubsystemRegistration.hpp"
#include "player/PlayerDressController.hpp"
#include "player/SkinyState.hpp"
#include "track/GameWinPointCalculate.hpp"
#include "track/GateState.hpp"
#include "track/HeartPos.hpp"
#include "track/ObstacleController.hpp"
#include "track/SawRotate.hpp"
#include "track/SawTypeCont.hpp"

namespace game {

void registerOutfitComponents(eng::ComponentRegistry& registry) {
    registry.add<GateState>();
    registry.add<SawTypeCont>();
    registry.add<HeartPos>();
    registry.add<SawRotate>();
    registry.add<ObstacleController>();
    registry.add<GameWinPointCalculate>();
    registry.add<PlayerDressController>();
    registry.add<SkinyState>();
}

} // namespace game
