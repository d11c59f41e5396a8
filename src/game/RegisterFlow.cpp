// Registers the component classes of src/flow/: the level flow: start delay, level order, event hubs and the level-end reporter.
#include "flow/GameEvents.hpp"
#include "flow/GameManager.hpp"
#include "flow/LevelEndReporter.hpp"
#include "flow/LevelEvents.hpp"
#include "flow/startGame.hpp"
#include "game/SubsystemRegistration.hpp"

namespace game {

void registerFlowComponents(eng::ComponentRegistry& registry) {
    registry.add<startGame>();
    registry.add<GameManager>();
    registry.add<GameEvents>();
    registry.add<LevelEvents>();
    registry.add<LevelEndReporter>();
}

} // namespace game
