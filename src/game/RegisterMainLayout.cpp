// Registers the classes of the main-scene layout (level order, event hubs, screens) and the
// toolkit pieces that scenes attach by their settings (tracker, one-axis manipulator, tutorial
// hand, debug time freeze).
#include "game/SubsystemRegistration.hpp"

#include "flow/GameEvents.hpp"
#include "flow/GameManager.hpp"
#include "flow/LevelEndReporter.hpp"
#include "flow/LevelEvents.hpp"
#include "player/ZaWarudo.hpp"
#include "screens/UIHandController.hpp"
#include "screens/UIManager.hpp"
#include "steering/defaultTracker5.hpp"
#include "steering/oneAxisManipulator.hpp"

namespace game {

void registerMainLayoutComponents(eng::ComponentRegistry& registry) {
    registry.add<GameManager>();
    registry.add<GameEvents>();
    registry.add<LevelEvents>();
    registry.add<LevelEndReporter>();
    registry.add<UIManager>();
    registry.add<UIHandController>();
    registry.add<defaultTracker5>();
    registry.add<oneAxisManipulator>();
    registry.add<ZaWarudo>();
}

} // namespace game
