// Component base: enabled flag, identity text, and the doors to timed calls and routines.
#include "platform/Component.hpp"

#include <stdexcept>

#include "platform/GameObject.hpp"
#include "platform/Transform.hpp"
#include "platform/World.hpp"

namespace eng {

Component::~Component() {
    // An index of -1 marks a component that holds no place among the World's behaviours, so there
    // is nothing to take out.
    if (owner_ && behaviourIndex_ != static_cast<std::size_t>(-1)) owner_->world_->unregisterBehaviour(*this);
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Start is queued here only for a component already created, on an active object, that has not
    // started yet. Turning it off and on again after its start does not start it a second time.
    if (on && owner_ && owner_->activeInHierarchy_ && createdCalled_ && !started_) owner_->world_->queueStart(*this);
}

void Component::destroy() {
    if (destroyed_ || dynamic_cast<Transform*>(this)) return; // an object keeps its transform
    // The flag is set at once while the removal itself is queued, so a second destroy() returns
    // early and isDestroyed() is true in the meantime.
    destroyed_ = true;
    if (owner_) {
        owner_->world_->noteHierarchyChange(); // lookups skip it from now on
        owner_->world_->queueDestroy(*this);
    }
}

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return *owner_->world_; }
Time& Component::time() const { return owner_->world_->time(); }

std::string Component::displayText() const {
    std::string out = owner_ ? owner_->name() : std::string();
    out += " (";
    out += className();
    out += ")";
    return out;
}

void Component::debugLog(std::string_view line) const { owner_->world_->log().write(line); }

void Component::invoke(std::string_view operation, float delay) {
    const Operation* o = findOperation(operations(), operation);
    // The name is resolved now, not when the delay runs out, so a wrong one throws at the call
    // that used it.
    if (!o) throw std::logic_error(std::string(className()) + " has no operation \"" + std::string(operation) + "\"");
    world().invoke(*this, *o, delay);
}

void Component::startRoutine(Routine routine) { world().startRoutine(*this, std::move(routine)); }

} // namespace eng
