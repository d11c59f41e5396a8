// Registration of component classes and services: one function per source folder, each in a
// file named after its folder, so a new class is registered beside its folder's others.
#pragma once
#include "platform/World.hpp"

namespace game {

void registerPlatformComponents(eng::ComponentRegistry& registry); // RegisterPlatform.cpp
void registerFlowComponents(eng::ComponentRegistry& registry);     // RegisterFlow.cpp
void registerScreensComponents(eng::ComponentRegistry& registry);  // RegisterScreens.cpp
void registerPlayerComponents(eng::ComponentRegistry& registry);   // RegisterPlayer.cpp
void registerTrackComponents(eng::ComponentRegistry& registry);    // RegisterTrack.cpp
void registerMotionComponents(eng::ComponentRegistry& registry);   // RegisterMotion.cpp
void registerSteeringComponents(eng::ComponentRegistry& registry); // RegisterSteering.cpp
void registerFeedbackComponents(eng::ComponentRegistry& registry); // RegisterFeedback.cpp
// The engine's services, in the order they were added (each runs at its own frame phase).
void addPlatformServices(eng::World& world); // RegisterPlatform.cpp
// Sound and vibration, with the game's own clips.
void addFeedbackServices(eng::World& world); // RegisterFeedback.cpp

} // namespace game
