// Animator parameters, clip selection, clip time and events, and the service that advances
// every animator after the frame callbacks.
#include "platform/Animator.hpp"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.hpp"
#include "platform/SceneCheck.hpp"
#include "platform/World.hpp"

namespace eng {

namespace {

// Picks a clip from named parameters, moves its time forward and runs the operations its events
// name. After the frame callbacks, Animators::run calls advance on the registered animators;
// advance selects the clip, steps its time and passes the covered interval to fireEvents.
// Parameter values sit in arrays parallel to the name lists, and the accessors bring the sizes
// into line before using an index.
constexpr std::string_view kSpeed = "speed";
// Cycles of a looping clip whose events fire in one update; a clip far shorter than a frame
// skips the rest instead of spinning.
constexpr int kMaxCyclesPerUpdate = 64;

int indexOf(const std::vector<std::string>& names, std::string_view name) {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

} // namespace

void Animator::created() {
    syncParameters();
    // In a world without the Animators service the animator stays unregistered, so its parameters
    // work but no service advances it.
    if (auto* s = world().service<Animators>()) s->add(*this);
}

bool clipPoseFromName(std::string_view name, ClipPose& out) {
    struct Entry {
        std::string_view name;
        ClipPose pose;
    };
    static constexpr Entry kPoses[] = {{"", ClipPose::None},
                                       {"sway", ClipPose::Sway},
                                       {"turn", ClipPose::Turn},
                                       {"bounce", ClipPose::Bounce},
                                       {"fall", ClipPose::Fall}};
    for (const Entry& e : kPoses)
        if (e.name == name) {
            out = e.pose;
            return true;
        }
    return false;
}

ClipPose Animator::currentPose() const {
    ClipPose pose = ClipPose::None;
    // An unknown name leaves pose untouched, so a clip with an unrecognised pose also yields None.
    if (const AnimationClip* clip = currentClip()) clipPoseFromName(clip->pose, pose);
    return pose;
}

void Animator::checkScene(SceneCheck& check) const {
    for (const auto& clip : clips) {
        std::string where = "clip \"" + clip.name + "\": ";
        // The negated comparison also rejects NaN.
        if (!(clip.duration > 0.0f)) check.fail(where + "duration must be positive");
        if (ClipPose pose; !clipPoseFromName(clip.pose, pose))
            check.fail(where + "unknown pose \"" + clip.pose + "\" (sway, turn, bounce, fall or none)");
        if (!clip.whileBool.empty() && indexOf(bools, clip.whileBool) < 0)
            check.fail(where + "whileBool \"" + clip.whileBool + "\" is not one of the bools");
        float last = 0.0f;
        for (const auto& e : clip.events) {
            // Starting from 0 makes a negative time fail too, while equal times pass: 0.5, 0.5, 2
            // is valid in a clip of 2 seconds.
            if (e.time < last || e.time > clip.duration)
                check.fail(where + "event times must be in order and within the clip");
            last = e.time;
            bool published = false;
            for (const auto& c : gameObject().components())
                if (findOperation(c->operations(), e.operation)) published = true;
            if (!published) check.fail(where + "no component of this object publishes \"" + e.operation + "\"");
        }
    }
}

void Animator::resizeParameters() const {
    // Values are kept by position, not by name, so removing a name from the middle of a list hands
    // its value to the name that moves into its place.
    if (boolValues_.size() != bools.size()) boolValues_.resize(bools.size(), 0);
    // Floats are appended one at a time because the starting value depends on the name at that
    // index; the resize below only trims a list that became shorter.
    while (floatValues_.size() < floats.size())
        floatValues_.push_back(floats[floatValues_.size()] == kSpeed ? 1.0f : 0.0f);
    floatValues_.resize(floats.size());
}

void Animator::setBool(std::string_view name, bool value) {
    syncParameters();
    if (int i = indexOf(bools, name); i >= 0) boolValues_[static_cast<std::size_t>(i)] = value ? 1 : 0;
}

bool Animator::getBool(std::string_view name) const {
    syncParameters();
    int i = indexOf(bools, name);
    return i >= 0 && boolValues_[static_cast<std::size_t>(i)] != 0;
}

void Animator::setFloat(std::string_view name, float value) {
    syncParameters();
    if (int i = indexOf(floats, name); i >= 0) floatValues_[static_cast<std::size_t>(i)] = value;
}

float Animator::getFloat(std::string_view name) const {
    syncParameters();
    int i = indexOf(floats, name);
    return i >= 0 ? floatValues_[static_cast<std::size_t>(i)] : 0.0f;
}

const AnimationClip* Animator::currentClip() const {
    // The bounds test covers a clips list that was shortened after the clip was chosen.
    return current_ >= 0 && static_cast<std::size_t>(current_) < clips.size()
        ? &clips[static_cast<std::size_t>(current_)]
        : nullptr;
}

std::string_view Animator::currentClipName() const {
    const AnimationClip* c = currentClip();
    return c ? std::string_view(c->name) : std::string_view();
}

int Animator::selectClip() const {
    int fallback = -1;
    for (std::size_t i = 0; i < clips.size(); ++i) {
        const auto& c = clips[i];
        if (c.whileBool.empty()) {
            // The scan continues past a default clip, since a later clip with a true bool still
            // wins: with idle as default at 0 and run at 1, run is returned while its bool is set.
            if (fallback < 0) fallback = static_cast<int>(i);
        } else if (getBool(c.whileBool)) {
            return static_cast<int>(i);
        }
    }
    return fallback;
}

bool Animator::fireEvents(float from, float to, bool inclusiveFrom) {
    const int playing = current_;
    for (std::size_t i = 0;; ++i) {
        // Looked up again for each event, because an operation may have changed current_ or the
        // clips list.
        const AnimationClip* clip = currentClip();
        if (current_ != playing || !clip || i >= clip->events.size()) break;
        const AnimationEvent& e = clip->events[i];
        // Leaving out the start keeps an event on the border of two updates from firing twice: at
        // 0.5 it fires in the update that ends there, not in the one that begins there.
        bool due = (inclusiveFrom ? e.time >= from : e.time > from) && e.time <= to;
        if (!due) continue;
        const std::string& name = e.operation;
        const auto& comps = gameObject().components();
        // The size is read on every turn, so components added by an operation are visited too.
        for (std::size_t k = 0; k < comps.size(); ++k) {
            Component* c = comps[k].get();
            if (c->isDestroyed()) continue;
            if (const Operation* o = findOperation(c->operations(), name)) o->run(*c);
        }
        // An event that changes the parameters ends this clip's events; the switch happens
        // on the next update.
        if (isDestroyed() || selectClip() != playing) return false;
    }
    return true;
}

void Animator::advance(float dt) {
    syncParameters();
    int selected = selectClip();
    if (selected != current_) {
        current_ = selected;
        clipTime_ = 0.0f;
        clipFresh_ = true;
    }
    if (current_ < 0) return;

    int speedIndex = indexOf(floats, kSpeed);
    float speed = speedIndex >= 0 ? floatValues_[static_cast<std::size_t>(speedIndex)] : 1.0f;
    float step = dt * std::max(speed, 0.0f); // no reverse playback
    // With time paused the step is 0 and this returns before clipFresh_ is cleared, so events at
    // time 0 still fire once time moves.
    if (!(step > 0.0f)) return;

    const float duration = clips[static_cast<std::size_t>(current_)].duration;
    // A looping clip without a positive duration takes the non-looping path, since the cycle loop
    // could not progress and fmod would divide by zero.
    const bool loop = clips[static_cast<std::size_t>(current_)].loop && duration > 0.0f;
    bool fresh = clipFresh_;
    clipFresh_ = false;

    if (!loop) {
        // Once the end is reached, from equals to and the interval is empty, so a held clip does
        // not repeat its last event.
        float to = std::min(clipTime_ + step, std::max(duration, 0.0f));
        float from = clipTime_;
        clipTime_ = to;
        fireEvents(from, to, fresh);
        return;
    }

    float t = clipTime_;
    float remaining = step;
    // With duration 1, time 0.8 and step 2.5, the passes cover 0.8 to 1, then 0 to 1 twice, and
    // the last stops at 0.3. Landing exactly on the end wraps as well, and events at 0 fire in
    // that same update.
    for (int cycle = 0; cycle < kMaxCyclesPerUpdate; ++cycle) {
        float end = t + remaining;
        if (end < duration) {
            clipTime_ = end;
            fireEvents(t, end, fresh);
            return;
        }
        remaining -= duration - t;
        // Time is reset before the events run, so if one of them changes the clip, the rest of the
        // step is dropped and the time stays at 0.
        clipTime_ = 0.0f;
        if (!fireEvents(t, duration, fresh)) return;
        t = 0.0f;
        fresh = true;
    }
    // Past the cycle limit, the remaining time is folded into one pass without firing its events.
    clipTime_ = std::fmod(remaining, duration);
}

// ---- service ----

void Animators::add(Animator& animator) { animators_.push_back(animator.ref<Animator>()); }

void Animators::run(World& world, FramePhase phase) {
    if (phase != FramePhase::AfterFrameCallbacks) return;
    const float dt = world.time().deltaTime;
    // Animators made by events during this pass start on the next frame.
    const std::size_t count = animators_.size();
    // Indexing rather than iterating matters here: an event may add an animator and make the
    // vector reallocate.
    for (std::size_t i = 0; i < count; ++i) {
        Animator* a = animators_[i].get();
        if (a && a->isActiveAndEnabled()) a->advance(dt);
    }
    // Dead entries go only after the pass, so the indices above stay valid while events run.
    std::erase_if(animators_, [](const Ref<Animator>& r) { return !r || r->isDestroyed(); });
}

} // namespace eng
