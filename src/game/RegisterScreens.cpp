// Registers the component classes of src/screens/: the screens: level panels, the overlay's panels, the tutorial hand, the run's phase on the overlay, the finish verdict and the pause menu.
#include "game/SubsystemRegistration.hpp"
#include "screens/LevelSystem.hpp"
#include "screens/PauseMenu.hpp"
#include "screens/RunPhaseShow.hpp"
#include "screens/ScoreVerdict.hpp"
#include "screens/UIHandController.hpp"
#include "screens/UIManager.hpp"

namespace game {

void registerScreensComponents(eng::ComponentRegistry& registry) {
    registry.add<LevelSystem>();
    registry.add<UIManager>();
    registry.add<UIHandController>();
    registry.add<RunPhaseShow>();
    registry.add<ScoreVerdict>();
    registry.add<PauseMenu>();
}

} // namespace game
