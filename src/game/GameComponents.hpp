// Registers every component class that scene files may name: the engine's and the game's.
#pragma once
#include "platform/World.hpp"

namespace game {

void registerGameComponents(eng::ComponentRegistry& registry);
// A world with every component class registered and every engine service added.
void setUpWorld(eng::World& world);

} // namespace game
