// Base of every component. The World calls these hooks, each only while the component exists:
//   created()      once, when its object is first active in a loaded scene (all of a scene's
//                  components are created before any of them starts); also for clones.
//   start()        once, before the first frame or fixed step after it is active and enabled.
//   fixedStep()    every fixed step while active and enabled (Time::deltaTime = step length).
//   frame()        every frame while active and enabled, after button clicks.
//   triggerEnter() when another collider starts to overlap a trigger on this object.
//   editorDraw()   every frame of the runner's edit mode only (it may change state).
//   debugDraw()    while the debug view is on, as the frame is drawn: adds lines to a buffer,
//                  const, so it can change nothing.
// While the World is paused only button clicks and the frame() of components that say
// runsWhilePaused() happen: no steps, timed calls, routines, tweens or camera moves.
// Timed calls run while the component exists, even disabled; routines stop when the object
// is deactivated. Order between components within one phase is load order; rely on none.
#pragma once
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/Fields.hpp"
#include "platform/Operations.hpp"
#include "platform/Ref.hpp"

namespace eng {

class GameObject;
class Transform;
class World;
class Collider;
class Routine;
class SceneCheck;
class DebugDraw;
struct Time;

class Component : public std::enable_shared_from_this<Component> {
public:
    virtual ~Component();
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual std::string_view className() const = 0;
    virtual void fields(FieldVisitor&) {}
    virtual std::span<const Operation> operations() const { return {}; }
    // Game behaviours get frame and step callbacks; engine parts (transforms, colliders,
    // renderers, overlay pieces) are driven by their services and say false.
    virtual bool isBehaviour() const { return true; }
    // A pause menu keeps its frame() while the World is paused (World::setPaused).
    virtual bool runsWhilePaused() const { return false; }

    virtual void created() {}
    virtual void start() {}
    virtual void frame() {}
    virtual void fixedStep() {}
    virtual void triggerEnter(Collider& /*other*/) {}
    virtual void editorDraw() {}
    virtual void debugDraw(DebugDraw& /*out*/) const {}
    // A component that turns its object every frame toward something fixed steps move may
    // give the rotation to draw it with between steps (the same aim, taken from drawn poses),
    // so the turn keeps pace with the drawn motion instead of jumping at each step.
    virtual bool drawnAim(float /*alpha*/, Quat& /*rotation*/) const { return false; }
    // Checks this component's scene contract when its scene loads; see SceneCheck.hpp.
    virtual void checkScene(SceneCheck& /*check*/) const {}

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;
    bool isDestroyed() const { return destroyed_; }
    // Removes this component alone at the end of the frame; it gets no further callbacks.
    void destroy();

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    World& world() const;
    Time& time() const;

    // "Name (ClassName)": the object's name and the class, as logs show a component.
    std::string displayText() const;
    // Writes one line to the debug log.
    void debugLog(std::string_view line) const;

    // Runs the named operation of this component after delay scaled seconds. Throws
    // std::logic_error for a name the class does not publish (a programming error).
    void invoke(std::string_view operation, float delay);
    // Starts a stepwise routine owned by this component; it runs at once up to its first wait.
    void startRoutine(Routine routine);

    template <class T>
    Ref<T> ref() {
        return Ref<T>(std::static_pointer_cast<T>(shared_from_this()));
    }

private:
    friend class GameObject;
    friend class World;
    friend class SceneBuilder;
    GameObject* owner_ = nullptr; // the owner outlives its components
    bool enabled_ = true;
    bool createdCalled_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;
    std::size_t behaviourIndex_ = static_cast<std::size_t>(-1);
};

// A reference field that may name a component of any class: Ref<AnyComponent>.
using AnyComponent = Component;

// Declares the class name of a component; put it first in the class body.
#define ENG_COMPONENT(Name)                                                                                            \
public:                                                                                                                \
    static constexpr std::string_view kClassName = #Name;                                                              \
    std::string_view className() const override { return kClassName; }                                                 \
                                                                                                                       \
private:

} // namespace eng

// Field declarations of references need GameObject complete (FieldVisitor::makeRefSlot).
#include "platform/GameObject.hpp"
