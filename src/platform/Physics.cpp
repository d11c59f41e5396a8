// Trigger contacts: body integration, placement of new colliders, the broad phase (grid for
// static colliders, sort-and-sweep for dynamic ones), exact swept tests, and the callbacks.
#include "platform/Physics.hpp"

#include <algorithm>

#include "platform/Collider.hpp"
#include "platform/GameObject.hpp"
#include "platform/PhysicsBody.hpp"
#include "platform/Scene.hpp"
#include "platform/World.hpp"

namespace eng {

Physics::Physics(float cellSize) : grid_(cellSize) {}

Physics::~Physics() {
    // Objects normally die first; any that outlive the service must not call back into it.
    for (auto& e : entries_)
        if (e.collider) e.collider->physicsSlot_ = Collider::kNoSlot;
    for (auto* b : bodies_) b->registered_ = false;
}

std::size_t Physics::staticColliderCount() const {
    std::size_t n = 0;
    for (auto& e : entries_) n += e.collider && e.role == Role::Static;
    return n;
}

// ---- registration ----

void Physics::add(Collider& c) {
    // The slot number doubles as the registered flag, so adding a collider twice does nothing.
    if (c.physicsSlot_ != Collider::kNoSlot) return;
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(entries_.size());
        entries_.emplace_back();
    }
    entries_[slot] = Entry{};
    entries_[slot].collider = &c;
    c.physicsSlot_ = slot;
    // The collider is only queued. placePending() sorts it into static or dynamic at the next
    // step, from the components its object and ancestors have by then.
    pending_.push_back(slot);
}

void Physics::remove(Collider& c) {
    std::uint32_t slot = c.physicsSlot_;
    if (slot == Collider::kNoSlot) return;
    // This must come before the entry is reset, since unplace() needs its role and bounds to find
    // it. The contacts go too because the slot is reused: a stale key would make the next owner's
    // first contact look old, and it would not fire.
    unplace(slot);
    forgetContactsOf(slot);
    entries_[slot] = Entry{};
    freeSlots_.push_back(slot);
    c.physicsSlot_ = Collider::kNoSlot;
}

void Physics::add(PhysicsBody& body) {
    if (body.registered_) return;
    bodies_.push_back(&body);
    body.registered_ = true;
    // Colliders already placed below the new body now move with it and belong to it.
    requeueColliders(body.gameObject());
}

void Physics::remove(PhysicsBody& body) {
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &body), bodies_.end());
    body.registered_ = false;
}

void Physics::sceneUnloading(Scene& scene) {
    // One pass for the whole scene, rather than one search per collider as each one dies.
    std::vector<std::uint32_t> dropped;
    for (std::uint32_t slot = 0; slot < entries_.size(); ++slot) {
        Entry& e = entries_[slot];
        if (!e.collider || e.collider->gameObject().scene() != &scene) continue;
        // The grid needs the bounds the entry was inserted with, so this happens before the reset
        // below.
        if (e.role == Role::Static) grid_.remove(slot, e.bounds);
        // With no slot, a later remove() for this collider returns at once.
        e.collider->physicsSlot_ = Collider::kNoSlot;
        e.collider = nullptr;
        dropped.push_back(slot);
    }
    if (dropped.empty()) return;
    // A null collider marks the dropped slots for the sweeps that follow. The slots are therefore
    // reset and freed only after the lists no longer name them.
    auto gone = [this](std::uint32_t slot) { return entries_[slot].collider == nullptr; };
    std::erase_if(pending_, gone);
    std::erase_if(dynamic_, gone);
    std::erase_if(staticPairs_, [&](auto& p) {
        if (!gone(p.first) && !gone(p.second)) return false;
        // One end of the pair may belong to a collider that stays, and unplace() relies on its
        // count.
        entries_[p.first].staticPairs--;
        entries_[p.second].staticPairs--;
        return true;
    });
    std::erase_if(contacts_, [&](std::uint64_t k) {
        return gone(static_cast<std::uint32_t>(k >> 32)) || gone(static_cast<std::uint32_t>(k));
    });
    for (std::uint32_t slot : dropped) {
        entries_[slot] = Entry{};
        freeSlots_.push_back(slot);
    }
}

// Walks the object and all its descendants with an explicit stack. Colliders without a slot are
// skipped, as they are not registered.
void Physics::requeueColliders(GameObject& obj) {
    std::vector<GameObject*> stack{&obj};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        for (auto& c : o->components())
            if (auto* col = dynamic_cast<Collider*>(c.get()); col && col->physicsSlot_ != Collider::kNoSlot)
                requeue(col->physicsSlot_);
        for (auto& ch : o->children()) stack.push_back(ch.get());
    }
}

void markTeleported(GameObject& obj) {
    obj.transform().snapDrawnPose(); // drawn where it lands, not sliding there
    // Placing the colliders anew clears hasPrevious, so the jump is not swept and nothing between
    // the old and new place is touched. Without a physics service only the drawn pose is snapped.
    if (Physics* physics = obj.world().service<Physics>()) physics->requeueColliders(obj);
}

// Takes the entry out of the grid or the dynamic list; its contacts stay remembered.
void Physics::unplace(std::uint32_t slot) {
    Entry& e = entries_[slot];
    switch (e.role) {
        case Role::Pending:
            std::erase(pending_, slot);
            break;
        case Role::Dynamic:
            std::erase(dynamic_, slot);
            break;
        case Role::Static:
            grid_.remove(slot, e.bounds);
            // The count spares a search through staticPairs_ for a collider that is in no static
            // pair.
            if (e.staticPairs > 0) {
                std::erase_if(staticPairs_, [&](auto& p) {
                    if (p.first != slot && p.second != slot) return false;
                    entries_[p.first].staticPairs--;
                    entries_[p.second].staticPairs--;
                    return true;
                });
            }
            break;
    }
    // This sets the role but does not queue the slot; requeue() adds it to pending_ itself, and
    // remove() clears the entry.
    e.role = Role::Pending;
}

void Physics::requeue(std::uint32_t slot) {
    if (entries_[slot].role == Role::Pending) return; // already waiting to be placed
    unplace(slot);
    pending_.push_back(slot);
}

void Physics::forgetContactsOf(std::uint32_t slot) {
    std::erase_if(contacts_, [slot](std::uint64_t k) {
        return static_cast<std::uint32_t>(k >> 32) == slot || static_cast<std::uint32_t>(k) == slot;
    });
}

// Puts the smaller slot in the high half, so a pair has one key whichever way round it is found:
// (5, 2) and (2, 5) both give 2 * 2^32 + 5 = 8589934597.
std::uint64_t Physics::pairKey(std::uint32_t a, std::uint32_t b) {
    if (a > b) std::swap(a, b);
    return static_cast<std::uint64_t>(a) << 32 | b;
}

// A grid query marks the entries it has handled with its own stamp, so marks from earlier queries
// need no clearing. When the counter wraps to 0 the marks are wiped and counting restarts at 1, so
// an old mark cannot match a new stamp.
std::uint32_t Physics::nextStamp() {
    if (++stamp_ == 0) {
        for (auto& e : entries_) e.seen = 0;
        stamp_ = 1;
    }
    return stamp_;
}

// A pair counts when at least one side is a trigger, the two sit on different objects, and they do
// not belong to the same body. A body that has died reads as null, and two nulls are not taken for
// one shared body.
bool Physics::mayPair(const Entry& a, const Entry& b) const {
    const Collider& ca = *a.collider;
    const Collider& cb = *b.collider;
    if (!ca.isTrigger && !cb.isTrigger) return false;
    if (&ca.gameObject() == &cb.gameObject()) return false;
    if (a.hasBody && b.hasBody) {
        const PhysicsBody* body = a.body.get();
        if (body && body == b.body.get()) return false;
    }
    return true;
}

// ---- the step ----

void Physics::run(World& world, FramePhase phase) {
    if (phase == FramePhase::FixedStep) step(world.time().deltaTime);
}

void Physics::step(float dt) {
    // The order matters: placing gives new colliders their role, starting points are taken before
    // bodies move so that this step's move is swept, and shapes are read after it.
    placePending();
    markStartingPoints();
    integrateBodies(dt);
    updateDynamic();
    // After the swap in collectNewContacts(), found_ holds an older step's contacts, so it must be
    // emptied before the searches add to it.
    found_.clear();
    findDynamicStatic();
    findDynamicDynamic();
    findStaticStatic();
    collectNewContacts();
    dispatch();
}

void Physics::integrateBodies(float dt) {
    for (PhysicsBody* b : bodies_) {
        if (!b->isActiveAndEnabled() || b->velocity == Vec3(0.0f)) continue;
        Transform& t = b->transform();
        t.setPosition(t.position() + b->velocity * dt);
    }
}

void Physics::placePending() {
    for (std::uint32_t slot : pending_) {
        Entry& e = entries_[slot];
        // A collider is dynamic when a behaviour or a body sits on its object or on an ancestor,
        // as these are taken to be able to move it. The walk goes upward and keeps the first body
        // it meets, so the nearest one owns the collider.
        bool movable = false;
        e.hasBody = false;
        e.body.reset();
        for (GameObject* o = &e.collider->gameObject(); o; o = o->parent()) {
            for (auto& c : o->components()) {
                if (c->isDestroyed()) continue;
                if (c->isBehaviour()) movable = true;
                if (auto* body = dynamic_cast<PhysicsBody*>(c.get()); body && !e.hasBody) {
                    e.body = body->ref<PhysicsBody>();
                    e.hasBody = true;
                }
            }
        }
        // Forgets the old centre, so markStartingPoints() begins a fresh sweep from where the
        // collider is now.
        e.hasPrevious = false;
        if (movable || e.hasBody) {
            e.role = Role::Dynamic;
            dynamic_.push_back(slot);
        } else {
            placeStatic(slot);
        }
    }
    pending_.clear();
}

void Physics::placeStatic(std::uint32_t slot) {
    entries_[slot].role = Role::Static;
    entries_[slot].shape = entries_[slot].collider->worldShape();
    entries_[slot].bounds = entries_[slot].shape.bounds();
    // The stored bounds must stay as they are while the entry is static, because grid_.remove() is
    // later given the same ones.
    grid_.insert(slot, entries_[slot].bounds);
    // Static pairs never change shape, so find them once; whether they count is read per step.
    std::uint32_t stamp = nextStamp();
    // The entry is already in the grid, so marking it as seen keeps the query from pairing it with
    // itself.
    entries_[slot].seen = stamp;
    // The query meets only the static colliders placed so far, so a pair is recorded once, by
    // whichever of the two is placed later.
    grid_.query(entries_[slot].bounds, [&](std::uint32_t other) {
        Entry& o = entries_[other];
        Entry& e = entries_[slot];
        if (o.seen == stamp) return;
        o.seen = stamp;
        if (!o.bounds.overlaps(e.bounds) || &o.collider->gameObject() == &e.collider->gameObject()) return;
        // Zero motion makes this a plain overlap test of two resting shapes.
        if (!sweptOverlap(e.shape, o.shape, Vec3(0.0f))) return;
        staticPairs_.emplace_back(slot, other);
        e.staticPairs++;
        o.staticPairs++;
    });
}

void Physics::markStartingPoints() {
    // A collider that is new, teleported or back from being off starts its sweep here, so the
    // body's move in this step is swept but nothing that happened before is.
    for (std::uint32_t slot : dynamic_) {
        Entry& e = entries_[slot];
        e.live = e.collider->isActiveAndEnabled();
        if (!e.live) {
            // Switching a collider off drops its last centre, so movement made while it was off is
            // not swept when it returns.
            e.hasPrevious = false;
        } else if (!e.hasPrevious) {
            e.previousCenter = e.collider->worldShape().center;
            e.hasPrevious = true;
        }
    }
}

void Physics::updateDynamic() {
    // Body integration runs no callbacks, so the live flags read just before still hold.
    sweepOrder_.clear();
    for (std::uint32_t slot : dynamic_) {
        Entry& e = entries_[slot];
        if (!e.live) continue;
        e.shape = e.collider->worldShape();
        // Measured from the centre kept at the last step, so it holds moves made by game code
        // between steps as well as the body's own.
        Vec3 motion = e.shape.center - e.previousCenter;
        // A move longer than maxSweep_ is treated as a jump: the collider is tested only where it
        // ends up. Comparing squares avoids a square root.
        if (glm::dot(motion, motion) > maxSweep_ * maxSweep_) motion = Vec3(0.0f);
        e.motion = motion;
        // The bounds are stretched back along the move to cover the whole path. With the centre
        // going from z = 1 to z = 3, the motion is +2 and the box is swept by -2.
        e.bounds = e.collider->worldBounds().sweptBy(-motion);
        e.previousCenter = e.shape.center;
        sweepOrder_.push_back(slot);
    }
}

void Physics::findDynamicStatic() {
    for (std::uint32_t slot : sweepOrder_) {
        std::uint32_t stamp = nextStamp();
        grid_.query(entries_[slot].bounds, [&](std::uint32_t other) {
            Entry& s = entries_[other];
            const Entry& d = entries_[slot];
            if (s.seen == stamp) return;
            s.seen = stamp;
            // Disabled static colliders stay in the grid, so whether one is enabled is read here
            // in each step.
            if (!s.bounds.overlaps(d.bounds) || !mayPair(d, s) || !s.collider->isActiveAndEnabled()) return;
            if (sweptOverlap(d.shape, s.shape, d.motion)) found_.push_back(pairKey(slot, other));
        });
    }
}

void Physics::findDynamicDynamic() {
    // Sorted by the near z edge, with the slot number breaking ties so that the order does not
    // depend on the sort.
    std::sort(sweepOrder_.begin(), sweepOrder_.end(), [this](std::uint32_t a, std::uint32_t b) {
        float za = entries_[a].bounds.min.z, zb = entries_[b].bounds.min.z;
        return za != zb ? za < zb : a < b;
    });
    for (std::size_t i = 0; i < sweepOrder_.size(); ++i) {
        const Entry& a = entries_[sweepOrder_[i]];
        for (std::size_t j = i + 1; j < sweepOrder_.size(); ++j) {
            const Entry& b = entries_[sweepOrder_[j]];
            // Later entries start at the same z or further on, so none of them can reach a either.
            // If a spans z 0 to 2 and b starts at 2.5, the search for a ends there.
            if (b.bounds.min.z > a.bounds.max.z) break;
            if (!a.bounds.overlaps(b.bounds) || !mayPair(a, b)) continue;
            // Uses the motion of a relative to b, as if b stood still: +1 against -1 along one
            // axis gives a sweep of 2.
            if (sweptOverlap(a.shape, b.shape, a.motion - b.motion))
                found_.push_back(pairKey(sweepOrder_[i], sweepOrder_[j]));
        }
    }
}

void Physics::findStaticStatic() {
    for (auto [a, b] : staticPairs_) {
        const Entry& ea = entries_[a];
        const Entry& eb = entries_[b];
        // The overlap was settled at placement, but isTrigger and the enabled state can change
        // later, so both are read again here.
        if (mayPair(ea, eb) && ea.collider->isActiveAndEnabled() && eb.collider->isActiveAndEnabled())
            found_.push_back(pairKey(a, b));
    }
}

void Physics::collectNewContacts() {
    // Both lists are sorted, so a single walk through them tells new pairs from old. With
    // contacts_ {3, 7} and found_ {3, 5, 7}, only 5 fires.
    std::sort(found_.begin(), found_.end());
    firing_.clear();
    auto old = contacts_.begin();
    for (std::uint64_t key : found_) {
        while (old != contacts_.end() && *old < key) ++old;
        if (old != contacts_.end() && *old == key) continue;
        Collider* a = entries_[static_cast<std::uint32_t>(key >> 32)].collider;
        Collider* b = entries_[static_cast<std::uint32_t>(key)].collider;
        firing_.push_back({key, a->ref<Collider>(), b->ref<Collider>()});
    }
    // contacts_ now holds just the pairs touching in this step, in sorted order. A pair that
    // parted drops out and fires again when it next meets. The swap comes before dispatch(), so a
    // callback that removes a collider prunes the current list.
    contacts_.swap(found_);
}

void Physics::dispatch() {
    // Callbacks may disable, deactivate, destroy or create colliders: the pairs are held by
    // handle and checked again before each call.
    for (std::size_t i = 0; i < firing_.size(); ++i) {
        Collider* a = firing_[i].a.get();
        Collider* b = firing_[i].b.get();
        // Switched off by an earlier callback: it does not fire now, and is forgotten below.
        if (!a || !b || !a->isActiveAndEnabled() || !b->isActiveAndEnabled()) continue;
        notify(a->gameObject(), *b);
        notify(b->gameObject(), *a);
    }
    // A pair switched off by its own callbacks (a pickup disabling what it touched) is over:
    // switched on again, even before the next step, it fires again.
    for (const Firing& f : firing_) {
        Collider* a = f.a.get();
        Collider* b = f.b.get();
        if (a && b && a->isActiveAndEnabled() && b->isActiveAndEnabled()) continue;
        // The binary search relies on contacts_ being sorted. The key may already be gone, since
        // remove() forgets a collider's contacts, hence the second test.
        auto it = std::lower_bound(contacts_.begin(), contacts_.end(), f.key);
        if (it != contacts_.end() && *it == f.key) contacts_.erase(it);
    }
    firing_.clear();
}

void Physics::notify(GameObject& obj, Collider& other) {
    const auto& components = obj.components(); // may grow while we call
    // The size is read again on each pass, so a component added by a callback is reached in the
    // same loop.
    for (std::size_t i = 0; i < components.size(); ++i) {
        // The copied pointer keeps the component alive through its own callback, even if the
        // callback takes it out of the list or makes the list reallocate.
        std::shared_ptr<Component> c = components[i];
        if (c->isBehaviour() && c->isActiveAndEnabled()) c->triggerEnter(other);
    }
}

} // namespace eng
