// Each subsystem folder registers its own classes, so adding a class touches one file there.
#pragma once
#include "platform/World.hpp"

namespace game {

void registerEngineComponents(eng::ComponentRegistry& registry); // game/EngineComponents.cpp
void addEngineServices(eng::World& world);                         // game/EngineComponents.cpp
void registerFlowComponents(eng::ComponentRegistry& registry);     // flow/FlowComponents.cpp
void registerScreenComponents(eng::ComponentRegistry& registry);   // screens/ScreenComponents.cpp
void registerPlayerComponents(eng::ComponentRegistry& registry);   // player/PlayerComponents.cpp
void registerTrackComponents(eng::ComponentRegistry& registry);    // track/TrackComponents.cpp
void registerMotionComponents(eng::ComponentRegistry& registry);   // motion/MotionComponents.cpp
void registerSteeringComponents(eng::ComponentRegistry& registry); // steering/SteeringComponents.cpp

} // namespace game
