// Tween pool and update. Slots live in a deque so a callback that starts tweens never moves
// the slot being updated; retired slots go back to a free list after each update pass.
#include "platform/Tween.hpp"

#include <cmath>
#include <stdexcept>

#include "platform/GameObject.hpp"
#include "platform/Image.hpp"
#include "platform/Transform.hpp"
#include "platform/World.hpp"

namespace eng {

namespace {

// Each tween lives in a pooled slot whose index sits in order_ while it runs. The factory methods
// fill a slot through make, and run then recomputes each value from the slot's start, end and
// elapsed time, and writes it to the target. Handles find their slot by index and generation, so
// settings on a finished tween are ignored. Retiring only marks a slot; its index returns to free_
// in the sweep that ends run.
constexpr double kTimeEpsilon = 1e-7; // the same tolerance as timed calls

// Destroys are deferred to the end of the frame, so a reference can still yield a component
// already marked destroyed; the flags of both the component and its object are checked.
bool alive(const Component* c) { return c && !c->isDestroyed() && !c->gameObject().isDestroyed(); }

// Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
Vec3 snapped(Vec3 v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }

Tweens& serviceOf(Component& target) {
    Tweens* s = target.world().service<Tweens>();
    if (!s) throw std::logic_error("this world has no Tweens service");
    return *s;
}

} // namespace

// ---- handle ----

TweenHandle& TweenHandle::setEase(Ease curve) {
    // Changing the curve mid-run can make the value jump, because run applies the new curve to the
    // whole elapsed time.
    if (auto* s = tweens_ ? tweens_->slotOf(*this) : nullptr) s->curve = curve;
    return *this;
}

TweenHandle& TweenHandle::setSnapping(bool on) {
    if (auto* s = tweens_ ? tweens_->slotOf(*this) : nullptr) s->snapping = on;
    return *this;
}

TweenHandle& TweenHandle::from(Vec3 start) {
    auto* s = tweens_ ? tweens_->slotOf(*this) : nullptr;
    if (!s) return *this;
    s->start = start;
    // Goes through write, so snapping applies here only if setSnapping came earlier in the chain.
    if (Component* c = s->target.get(); alive(c)) tweens_->write(*s, *c, start);
    return *this;
}

TweenHandle& TweenHandle::from(float start) { return from(Vec3(start)); }

TweenHandle& TweenHandle::onComplete(std::function<void()> callback) {
    if (auto* s = tweens_ ? tweens_->slotOf(*this) : nullptr) s->completed = std::move(callback);
    return *this;
}

bool TweenHandle::isRunning() const { return tweens_ && tweens_->slotOf(*this) != nullptr; }

// ---- service ----

Tweens::Slot* Tweens::slotOf(const TweenHandle& h) {
    if (h.slot_ >= slots_.size()) return nullptr;
    Slot& s = slots_[h.slot_];
    // retire advances the generation, so a handle from before a slot's reuse no longer matches.
    return s.live && s.generation == h.generation_ ? &s : nullptr;
}

void Tweens::reserve(std::size_t n) {
    // n is the total number of slots, those in use included, not n extra ones.
    while (slots_.size() < n) {
        free_.push_back(static_cast<std::uint32_t>(slots_.size()));
        slots_.emplace_back();
    }
    order_.reserve(n);
    free_.reserve(n);
}

TweenHandle Tweens::make(Property property, Component& target, Vec3 start, Vec3 end, float duration) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    // set, completed and generation are not reset here: retire has already cleared the first two
    // and advanced the third.
    Slot& s = slots_[index];
    s.property = property;
    s.curve = Ease::Unset;
    s.snapping = false;
    s.live = true;
    s.target = target.ref<Component>();
    s.start = start;
    s.end = end;
    s.startTime = world_.time().time;
    s.duration = duration;
    s.createdFrame = world_.time().frameCount;
    order_.push_back(index);
    return TweenHandle(this, index, s.generation);
}

TweenHandle Tweens::position(Transform& target, Vec3 to, float duration) {
    return make(Property::Position, target, target.position(), to, duration);
}

TweenHandle Tweens::localScale(Transform& target, Vec3 to, float duration) {
    return make(Property::LocalScale, target, target.localScale(), to, duration);
}

TweenHandle Tweens::alpha(Image& target, float to, float duration) {
    return make(Property::Alpha, target, Vec3(target.alpha()), Vec3(to), duration);
}

TweenHandle Tweens::value(Component& owner, const std::function<float()>& get, std::function<void(float)> set, float to,
                          float duration) {
    // An empty getter starts the tween from 0.
    TweenHandle h = make(Property::Float, owner, Vec3(get ? get() : 0.0f), Vec3(to), duration);
    slots_[h.slot_].set = std::move(set);
    return h;
}

// The casts rely on the factory methods pairing each property with its target type.
void Tweens::write(Slot& s, Component& target, Vec3 value) {
    if (s.snapping) value = snapped(value);
    switch (s.property) {
        case Property::Position:
            static_cast<Transform&>(target).setPosition(value);
            break;
        case Property::LocalScale:
            static_cast<Transform&>(target).setLocalScale(value);
            break;
        case Property::Alpha:
            static_cast<Image&>(target).setAlpha(value.x);
            break;
        case Property::Float:
            if (s.set) s.set(value.x);
            break;
    }
}

void Tweens::retire(Slot& s) {
    s.live = false;
    s.generation++;
    s.target.reset();
    s.set = nullptr;
    s.completed = nullptr;
}

void Tweens::run(World& world, FramePhase phase) {
    if (phase != FramePhase::Tweens) return;
    const double now = world.time().time;
    const std::uint64_t frame = world.time().frameCount;

    // Tweens started by callbacks during this pass are appended and wait for the next frame.
    const std::size_t count = order_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Slot& s = slots_[order_[i]];
        if (!s.live) continue;
        Component* target = s.target.get();
        if (!alive(target)) {
            retire(s);
            continue;
        }
        // Tested after the alive check, so a tween whose target dies in its creation frame is
        // still retired in that frame.
        if (s.createdFrame == frame) continue;
        double elapsed = now - s.startTime;
        bool done = elapsed + kTimeEpsilon >= static_cast<double>(s.duration);
        // With duration 0.5 and start time 2.0, a frame at 2.25 evaluates the curve at 0.5, and
        // one at 2.5 writes the exact end. A zero duration is done at once, so it never reaches
        // the division.
        Vec3 v = done ? s.end : s.start + (s.end - s.start) * ease(s.curve, static_cast<float>(elapsed / s.duration));
        write(s, *target, v);
        if (!done || !s.live) continue;
        // The slot stays reserved until after the callback, so nothing new reuses it meanwhile.
        std::function<void()> callback = std::move(s.completed);
        // Retiring first means isRunning is already false inside the callback; the callback was
        // moved out because retire clears it.
        retire(s);
        if (callback) callback();
    }

    // Compacts in place and keeps creation order: if slot 7 of 4, 7, 2 has finished, order_
    // becomes 4, 2 and 7 goes to free_.
    std::size_t kept = 0;
    for (std::uint32_t index : order_) {
        if (slots_[index].live)
            order_[kept++] = index;
        else
            free_.push_back(index);
    }
    order_.resize(kept);
}

// ---- free functions ----

TweenHandle tweenPosition(Transform& target, Vec3 to, float duration) {
    return serviceOf(target).position(target, to, duration);
}

TweenHandle tweenLocalScale(Transform& target, Vec3 to, float duration) {
    return serviceOf(target).localScale(target, to, duration);
}

TweenHandle tweenAlpha(Image& target, float to, float duration) {
    return serviceOf(target).alpha(target, to, duration);
}

TweenHandle tweenFloat(Component& owner, std::function<float()> get, std::function<void(float)> set, float to,
                       float duration) {
    return serviceOf(owner).value(owner, get, std::move(set), to, duration);
}

} // namespace eng
