// Registers the component classes of src/motion/: the motion toolkit: routes, their follower, distance percentage, facing, position copy and start-time hiding.
#include "game/SubsystemRegistration.hpp"
#include "motion/BezierFollow.hpp"
#include "motion/BezierRoute.hpp"
#include "motion/DistanceBasedOperation.hpp"
#include "motion/FacingTheTarget.hpp"
#include "motion/makeDisappear.hpp"
#include "motion/mimicPosition.hpp"

namespace game {

void registerMotionComponents(eng::ComponentRegistry& registry) {
    registry.add<BezierRoute>();
    registry.add<BezierFollow>();
    registry.add<DistanceBasedOperation>();
    registry.add<FacingTheTarget>();
    registry.add<mimicPosition>();
    registry.add<makeDisappear>();
}

} // namespace game
