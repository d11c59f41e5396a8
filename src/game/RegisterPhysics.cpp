// Registers the engine's physics components and service.
#include "game/SubsystemRegistration.hpp"

#include "platform/BoxCollider.hpp"
#include "platform/Physics.hpp"
#include "platform/PhysicsBody.hpp"
#include "platform/SphereCollider.hpp"

namespace game {

// Colliders and bodies go into the registry and the Physics service into the world, by two
// separate calls that repeat entries of RegisterPlatform.cpp.
void registerPhysicsComponents(eng::ComponentRegistry& registry) {
    registry.add<eng::BoxCollider>();
    registry.add<eng::SphereCollider>();
    registry.add<eng::PhysicsBody>();
}

void addPhysicsService(eng::World& world) { world.addService<eng::Physics>(); }

} // namespace game
