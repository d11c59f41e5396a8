// Tweens: a world position, a local scale, an image's alpha or a float (getter and setter)
// moved to an end value over a duration in scaled time, with an easing, optional snapping, a
// "from" start and a completion callback. The Tweens service updates them in FramePhase::Tweens
// from pooled slots, so thousands run without allocating per frame.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "platform/Easing.hpp"
#include "platform/Math.hpp"
#include "platform/Ref.hpp"
#include "platform/Service.hpp"

namespace eng {

class Component;
class Image;
class Transform;
class Tweens;

// Chainable settings of one tween. A handle to a tween that has finished (or died with its
// target) ignores every setting; it stays safe to use while the World lives.
class TweenHandle {
public:
    TweenHandle() = default;
    // Easing curve of the whole tween; Unset means the default (OutQuad).
    TweenHandle& setEase(Ease curve);
    // Rounds every written value to whole units.
    TweenHandle& setSnapping(bool on);
    // Starts from this value instead of the one read at creation; the target takes it at once.
    // A float or alpha tween uses the x of a vector; a vector tween reads a float as (v, v, v).
    TweenHandle& from(Vec3 start);
    TweenHandle& from(float start);
    // Runs once, right after the end value is written; it may start new tweens.
    TweenHandle& onComplete(std::function<void()> callback);
    // True until the tween has completed or died.
    bool isRunning() const;

private:
    friend class Tweens;
    TweenHandle(Tweens* tweens, std::uint32_t slot, std::uint32_t generation)
        : tweens_(tweens), slot_(slot), generation_(generation) {}
    Tweens* tweens_ = nullptr; // the World's service: use handles while the World runs, not from destructors
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

// The service that owns and updates every tween. A tween made during frame N (any phase)
// first moves in frame N + 1 and reaches its end value in the first Tweens phase whose scaled
// time has reached its creation time plus its duration: the same rule as timed calls. Tweens
// update in creation order, keep running while their target is inactive or its scene changes,
// and stop quietly, without their callback, once the target (or a float tween's owner) is
// destroyed.
class Tweens final : public Service {
public:
    explicit Tweens(World& world) : world_(world) {}

    TweenHandle position(Transform& target, Vec3 to, float duration);
    TweenHandle localScale(Transform& target, Vec3 to, float duration);
    TweenHandle alpha(Image& target, float to, float duration);
    // get is called once, now, for the start value; set on every update.
    TweenHandle value(Component& owner, const std::function<float()>& get, std::function<void(float)> set, float to,
                      float duration);

    // Tweens still running (finished slots are counted until the end of their update).
    std::size_t running() const { return order_.size(); }
    // Makes room for n tweens at once, so none of them allocates slots later.
    void reserve(std::size_t n);

    void run(World& world, FramePhase phase) override;

private:
    friend class TweenHandle;
    enum class Property : std::uint8_t { Position, LocalScale, Alpha, Float };
    struct Slot {
        Property property = Property::Float;
        Ease curve = Ease::Unset;
        bool snapping = false;
        bool live = false;
        std::uint32_t generation = 0;
        Ref<Component> target;
        Vec3 start{0.0f};
        Vec3 end{0.0f};
        double startTime = 0.0;
        float duration = 0.0f;
        std::uint64_t createdFrame = 0;
        std::function<void(float)> set;
        std::function<void()> completed;
    };

    TweenHandle make(Property property, Component& target, Vec3 start, Vec3 end, float duration);
    Slot* slotOf(const TweenHandle& h);
    void write(Slot& s, Component& target, Vec3 value);
    void retire(Slot& s);

    World& world_;
    std::deque<Slot> slots_;           // a deque keeps slots in place while callbacks add more
    std::vector<std::uint32_t> order_; // running slots in creation order
    std::vector<std::uint32_t> free_;  // retired slots, reused by later tweens
};

// Free functions that reach the Tweens service of the target's world (std::logic_error when
// that world has none).
TweenHandle tweenPosition(Transform& target, Vec3 to, float duration); // world position
TweenHandle tweenLocalScale(Transform& target, Vec3 to, float duration);
TweenHandle tweenAlpha(Image& target, float to, float duration);
TweenHandle tweenFloat(Component& owner, std::function<float()> get, std::function<void(float)> set, float to,
                       float duration);

} // namespace eng
