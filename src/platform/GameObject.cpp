// Scene objects: activation through the hierarchy, reparenting, deferred destroy.
#include "platform/GameObject.hpp"

#include <algorithm>

#include "platform/Scene.hpp"
#include "platform/World.hpp"

namespace eng {

// The object takes its id from the world here but joins no scene and gets no Transform. make()
// adds the Transform, so transform() must not be used before make() has finished.
GameObject::GameObject(Key, World& world, std::string name)
    : name_(std::move(name)), id_(world.nextObjectId()), world_(&world) {}

GameObject::~GameObject() {
    // Children and components go while this object is still whole, so their destructors
    // may read it.
    children_.clear();
    while (!components_.empty()) components_.pop_back();
}

std::shared_ptr<GameObject> GameObject::make(World& world, std::string name) {
    // The Transform is put in the component list directly, not through attachComponent, because a
    // detached object has no hierarchy change to report and nothing to create. transform_ is a
    // plain pointer into that list, which owns the Transform.
    auto obj = std::make_shared<GameObject>(Key(), world, std::move(name));
    auto t = std::make_shared<Transform>();
    obj->transform_ = t.get();
    t->owner_ = obj.get();
    obj->components_.push_back(std::move(t));
    return obj;
}

void GameObject::attachComponent(std::shared_ptr<Component> c) {
    c->owner_ = this;
    // The reference is taken before the move, since c is empty afterwards. Objects that are
    // detached, inactive or in an unloaded scene skip the call below.
    Component& ref = *c;
    components_.push_back(std::move(c));
    world_->noteHierarchyChange();
    if (scene_ && scene_->isLoaded() && activeInHierarchy_ && !world_->editMode()) {
        std::vector<Component*> fresh{&ref};
        world_->callCreated(fresh);
    }
}

void GameObject::setActive(bool on) {
    if (destroyed_ || activeSelf_ == on) return;
    activeSelf_ = on;
    updateActive();
}

// A root takes its scene's loaded state in place of a parent's flag. Only a flip of this object's
// own flag triggers work: if it was hidden and stays hidden under an inactive parent, neither
// branch runs.
void GameObject::updateActive() {
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : (scene_ && scene_->isLoaded());
    bool before = activeInHierarchy_;
    refreshActive(parentActive);
    if (!before && activeInHierarchy_)
        world_->createActiveSubtree(*this);
    else if (before && !activeInHierarchy_)
        world_->stopInactiveRoutines();
}

void GameObject::refreshActive(bool parentActive) {
    // Children receive this result, not their own flag, so hiding a parent hides the whole subtree
    // while each child's activeSelf_ survives. Showing the parent again brings back just the
    // children that were not switched off themselves.
    activeInHierarchy_ = parentActive && activeSelf_ && !destroyed_;
    for (auto& ch : children_) ch->refreshActive(activeInHierarchy_);
}

void GameObject::setSceneRecursive(Scene* s) {
    scene_ = s;
    for (auto& ch : children_) ch->setSceneRecursive(s);
}

GameObject* GameObject::root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

void GameObject::setParent(GameObject* newParent, bool keepWorld) {
    if (newParent == parent_ || destroyed_ || (newParent && newParent->destroyed_)) return;
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) return; // never under its own subtree
    // The world pose has to be read before the parent changes, because afterwards the same local
    // values would give another pose.
    Vec3 worldPos = transform_->position();
    Quat worldRot = transform_->rotation();
    // Holds a share of the ownership during the move; erasing the entry from the old parent's list
    // could otherwise free this object halfway through.
    std::shared_ptr<GameObject> self;
    if (parent_) {
        auto& sib = parent_->children_;
        auto it = std::find_if(sib.begin(), sib.end(), [&](auto& p) { return p.get() == this; });
        self = *it;
        sib.erase(it);
    } else if (scene_) {
        self = scene_->removeRoot(this);
    } else {
        self = shared_from_this();
    }
    parent_ = newParent;
    transform_->dropWorldValues(); // composed from the former parent's
    world_->noteHierarchyChange();
    if (newParent) {
        // A new child goes last in child order, and its whole subtree takes over the new parent's
        // scene.
        newParent->children_.push_back(self);
        setSceneRecursive(newParent->scene_);
    } else if (scene_) {
        scene_->addRoot(self);
    }
    if (keepWorld) {
        transform_->setPosition(worldPos);
        transform_->setRotation(worldRot);
    }
    transform_->snapDrawnPose(); // the local pose now means something else
    // Runs last, so that anything created by this move already sees the new parent, scene and
    // pose.
    updateActive();
}

void GameObject::destroy() {
    if (destroyed_) return;
    markDestroyed();
    // The old state is saved before refreshActive clears it for the subtree; an object that was
    // already inactive needs no routine sweep.
    bool wasActive = activeInHierarchy_;
    refreshActive(false);
    world_->queueDestroy(*this);
    if (wasActive) world_->stopInactiveRoutines();
}

void GameObject::markDestroyed() {
    destroyed_ = true;
    for (auto& ch : children_) ch->markDestroyed();
}

std::string GameObject::path() const {
    std::string p = name_;
    // Walks upward and puts each name in front: "C", then "B/C", then "A/B/C".
    for (GameObject* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
    return p;
}

} // namespace eng
