// Registers the run's component classes: start delay, level panels, run control and flags,
// character animation, slow motion and touch steering.
#include "game/SubsystemRegistration.hpp"

#include "flow/startGame.hpp"
#include "player/AnimationManager.hpp"
#include "player/PlayerEvents.hpp"
#include "player/PlayerManager.hpp"
#include "player/PlayerStateControl.hpp"
#include "player/TimeManager.hpp"
#include "screens/LevelSystem.hpp"
#include "steering/LocalOffsetManipulator.hpp"

namespace game {

void registerRunComponents(eng::ComponentRegistry& registry) {
    registry.add<startGame>();
    registry.add<LevelSystem>();
    registry.add<PlayerManager>();
    registry.add<AnimationManager>();
    registry.add<PlayerEvents>();
    registry.add<PlayerStateControl>();
    registry.add<TimeManager>();
    registry.add<LocalOffsetManipulator>();
}

} // namespace game
