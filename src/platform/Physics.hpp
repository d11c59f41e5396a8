// The trigger service. In every fixed step, after the components' own fixed steps, it moves
// the physics bodies by their velocity, then finds the trigger contacts that began in this step
// and calls triggerEnter(other) on the active, enabled behaviours of both objects.
//
// Static and dynamic colliders. A collider is dynamic when its object or an ancestor carries a
// PhysicsBody or any behaviour (isBehaviour() true): those are the only things that move
// objects in this game (spline followers, steering, tweens started by the saw's behaviour,
// trackers). Every other collider is static: its bounds are read once, at the first step after
// it is created, and it waits in a uniform grid. A step costs the dynamic colliders and the grid
// cells their swept bounds cover, never the static colliders far away. Code that moves an
// object without a behaviour on it or above it, or reparents a collider, calls markTeleported
// (the one teleport function, below; it also snaps the drawn pose).
//
// Sweeping. Every dynamic collider remembers its world centre from the last step it took part
// in; the step tests the straight path from there to where it is now (its displacement relative
// to the other collider, orientation held), so a follower, a body or a tween cannot carry it
// through a thin trigger between two steps. Not swept: the first step of a collider (after
// creation, enabling or activation), a collider marked teleported since the last step, and a
// displacement longer than maxSweepDistance() (taken as a teleport).
//
// Contacts. A pair (two colliders on different objects, not under one body, at least one a
// trigger) fires once when it starts to touch, not again while it keeps touching, and again
// after it has been apart, or one side disabled or inactive, at a step. Enabled and active
// flags are read at each step (and after each step's callbacks, for the pairs that fired then),
// so a switch turned off and on again between two steps elsewhere is not seen.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/ColliderShape.hpp"
#include "platform/Ref.hpp"
#include "platform/Service.hpp"
#include "platform/StaticGrid.hpp"

namespace eng {

class Collider;
class GameObject;
class PhysicsBody;

class Physics final : public Service {
public:
    static constexpr float kDefaultCellSize = 4.0f;
    static constexpr float kDefaultMaxSweep = 50.0f;

    explicit Physics(float cellSize = kDefaultCellSize);
    ~Physics() override;

    void run(World& world, FramePhase phase) override;
    void sceneUnloading(Scene& scene) override;

    // A displacement within one step longer than this is taken as a teleport.
    void setMaxSweepDistance(float distance) { maxSweep_ = distance; }
    float maxSweepDistance() const { return maxSweep_; }

    std::size_t staticColliderCount() const;
    std::size_t dynamicColliderCount() const { return dynamic_.size(); }
    std::size_t contactCount() const { return contacts_.size(); }

private:
    friend class Collider;
    friend class PhysicsBody;
    friend void markTeleported(GameObject& obj);

    // Places the colliders on obj and below anew at the next step: tested where they are then,
    // without a sweep from where they were, and re-sorted into static or dynamic and by body.
    // Contacts that still touch there do not fire again. Private: a teleport also snaps the
    // drawn pose, so callers go through markTeleported(GameObject&).
    void requeueColliders(GameObject& obj);

    enum class Role : std::uint8_t { Pending, Static, Dynamic };
    struct Entry {
        Collider* collider = nullptr; // null: a free slot; the collider leaves before it dies
        Role role = Role::Pending;
        bool hasBody = false;
        bool hasPrevious = false;      // previousCenter is from the last step it took part in
        bool live = false;             // dynamic: active and enabled in this step
        std::uint32_t seen = 0;        // query stamp, to visit an entry once per query
        std::uint32_t staticPairs = 0; // entries of staticPairs_ naming this one
        Ref<PhysicsBody> body;         // the nearest body on the object or an ancestor
        Vec3 previousCenter{0.0f};
        Vec3 motion{0.0f}; // dynamic: displacement swept in this step
        ColliderShape shape;
        Aabb bounds; // static: as filed in the grid; dynamic: swept, this step
    };
    struct Firing {
        std::uint64_t key;
        Ref<Collider> a, b;
    };

    void add(Collider& c);
    void remove(Collider& c);
    void add(PhysicsBody& body);
    void remove(PhysicsBody& body);

    void step(float dt);
    void integrateBodies(float dt);
    void placePending();
    void placeStatic(std::uint32_t slot);
    void markStartingPoints();
    void updateDynamic();
    void findDynamicStatic();
    void findDynamicDynamic();
    void findStaticStatic();
    void collectNewContacts();
    void dispatch();

    void unplace(std::uint32_t slot);
    void requeue(std::uint32_t slot);
    void forgetContactsOf(std::uint32_t slot);
    bool mayPair(const Entry& a, const Entry& b) const;
    std::uint32_t nextStamp();
    static std::uint64_t pairKey(std::uint32_t a, std::uint32_t b);
    static void notify(GameObject& obj, Collider& other);

    StaticGrid grid_;
    float maxSweep_ = kDefaultMaxSweep;
    std::vector<Entry> entries_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::uint32_t> pending_; // created or teleported, placed at the next step
    std::vector<std::uint32_t> dynamic_;
    std::vector<std::uint32_t> sweepOrder_; // live dynamic colliders by swept min z, this step
    std::vector<std::pair<std::uint32_t, std::uint32_t>> staticPairs_; // static shapes that touch
    std::vector<std::uint64_t> contacts_;                              // sorted pair keys touching at the last step
    std::vector<std::uint64_t> found_;                                 // pair keys touching in this step
    std::vector<Firing> firing_;
    std::vector<PhysicsBody*> bodies_; // bodies leave before they die
    std::uint32_t stamp_ = 0;
};

// A teleport of obj (its position set directly, not moved there): obj is drawn where it lands
// rather than sliding there, and its colliders and those below it are placed anew at the next
// step, without a sweep (nothing more in a world without Physics). Call it after the move.
void markTeleported(GameObject& obj);

} // namespace eng
