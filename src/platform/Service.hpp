// An engine service (physics, tweens, overlay, animation, cameras) plugs into the frame at
// fixed points. Services are owned by the World and run in the order they were added.
#pragma once

namespace eng {

class World;
class Scene;

enum class FramePhase {
    AfterInput,          // after input polling, before the frame's time is taken: button clicks (Overlay)
    FixedStep,           // after the components' fixed steps: bodies, then trigger contacts (Physics)
    AfterFrameCallbacks, // after frame callbacks: animation controllers and their events (Animators)
    Tweens,              // after timed calls and routines (Tweens)
    Late,                // last before destroys: the camera brain (Cameras)
};

class Service {
public:
    virtual ~Service() = default;
    virtual void run(World& world, FramePhase phase) = 0;
    // Called before a scene's objects are destroyed.
    virtual void sceneUnloading(Scene&) {}
};

} // namespace eng
