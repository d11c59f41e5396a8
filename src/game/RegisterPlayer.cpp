// Registers the component classes of src/player/: the character: run control and flags, animation, slow motion, the debug time freeze, the outfit and what a hit shows.
#include "game/SubsystemRegistration.hpp"
#include "player/AnimationManager.hpp"
#include "player/HitFeedback.hpp"
#include "player/PlayerDressController.hpp"
#include "player/PlayerEvents.hpp"
#include "player/PlayerManager.hpp"
#include "player/PlayerStateControl.hpp"
#include "player/SkinyState.hpp"
#include "player/TimeManager.hpp"
#include "player/ZaWarudo.hpp"

namespace game {

void registerPlayerComponents(eng::ComponentRegistry& registry) {
    registry.add<PlayerManager>();
    registry.add<AnimationManager>();
    registry.add<PlayerEvents>();
    registry.add<PlayerStateControl>();
    registry.add<TimeManager>();
    registry.add<ZaWarudo>();
    registry.add<PlayerDressController>();
    registry.add<SkinyState>();
    registry.add<HitFeedback>();
}

} // namespace game
