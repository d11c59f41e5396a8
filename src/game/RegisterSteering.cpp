// Registers the component classes of src/steering/: touch steering and the trackers scenes attach by their settings.
#include "game/SubsystemRegistration.hpp"
#include "steering/LocalOffsetManipulator.hpp"
#include "steering/defaultTracker5.hpp"
#include "steering/oneAxisManipulator.hpp"

namespace game {

void registerSteeringComponents(eng::ComponentRegistry& registry) {
    registry.add<LocalOffsetManipulator>();
    registry.add<defaultTracker5>();
    registry.add<oneAxisManipulator>();
}

} // namespace game
