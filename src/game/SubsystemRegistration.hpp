// Registration of component classes and services, one function per group of classes,
// each defined in its own file in this folder so groups can grow independently.
#pragma once
#include "platform/World.hpp"

namespace game {

// Engine parts.
void registerPhysicsComponents(eng::ComponentRegistry& registry);   // RegisterPhysics.cpp
void registerAnimationComponents(eng::ComponentRegistry& registry); // RegisterAnimation.cpp
void registerOverlayComponents(eng::ComponentRegistry& registry);   // RegisterOverlay.cpp
void addPhysicsService(eng::World& world);                          // RegisterPhysics.cpp
void addAnimationServices(eng::World& world);                       // RegisterAnimation.cpp
void addOverlayService(eng::World& world);                          // RegisterOverlay.cpp
void addFeedbackServices(eng::World& world);                        // RegisterFeedback.cpp

// The game's classes.
void registerRunComponents(eng::ComponentRegistry& registry);        // RegisterRun.cpp
void registerOutfitComponents(eng::ComponentRegistry& registry);     // RegisterOutfit.cpp
void registerMotionComponents(eng::ComponentRegistry& registry);     // RegisterMotion.cpp
void registerMainLayoutComponents(eng::ComponentRegistry& registry); // RegisterMainLayout.cpp
void registerFeedbackComponents(eng::ComponentRegistry& registry);   // RegisterFeedback.cpp
void registerFeelComponents(eng::ComponentRegistry& registry);       // RegisterFeel.cpp

} // namespace game
