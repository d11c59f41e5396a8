// Animation controller: named bool and float parameters choose one of a list of procedural
// clips; clip time advances after the frame callbacks in scaled time times the "speed" float,
// and clip events call a named operation on every component of the animated object.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Service.hpp"

namespace eng {

// A named moment of a clip that calls an operation of the animated object's components.
struct AnimationEvent {
    float time = 0.0f; // seconds into the clip
    std::string operation;
    void fields(FieldVisitor& f) {
        f("time", time);
        f("operation", operation);
    }
};

// How a clip moves its object when drawn, on top of the object's own transform (the world's
// state is never touched). Scene names: "" (none), "sway" (a stepping bob and rock), "turn" (one
// full turn about y over the clip), "bounce" (hops while turning), "fall" (tips over forwards).
enum class ClipPose { None, Sway, Turn, Bounce, Fall };
// The pose a scene name stands for; false for a name that is none of them.
bool clipPoseFromName(std::string_view name, ClipPose& out);

// A procedural motion the renderer poses from its pose and time.
struct AnimationClip {
    std::string name;
    std::string whileBool; // the bool parameter that selects this clip; empty: the default clip
    float duration = 1.0f;
    bool loop = false;
    std::string pose; // see ClipPose
    std::vector<AnimationEvent> events;
    void fields(FieldVisitor& f) {
        f("name", name);
        f("whileBool", whileBool);
        f("duration", duration);
        f("loop", loop);
        f("pose", pose);
        f("events", events);
    }
};

// Scene fields: `bools` and `floats` name the parameters (bools start false; floats start 0,
// except "speed", which starts 1); `clips` in priority order. The playing clip is the first
// whose whileBool is true, else the first with an empty whileBool, else none. A change of
// clip restarts it at time 0. A looping clip wraps; any other holds at its end. Each event
// fires once per pass of the clip's time over it (every cycle when looping), an event at 0
// included, and calls its operation on every component of this object that publishes it
// (enabled or not); an event that changes which clip plays ends that clip's events.
// Reading or writing an undeclared parameter does nothing (reads give false / 0) and logs
// nothing, since a controller without a parameter is legal animation data. A negative
// "speed" counts as 0: clips never play backwards.
class Animator final : public Component {
    ENG_COMPONENT(Animator)
public:
    static constexpr std::string_view kLoadChecks =
        "each clip's `duration` above 0, its `whileBool` one of `bools`, its event times in order and within the clip, "
        "and each event's operation published by a component of this object.";
    std::vector<std::string> bools;
    std::vector<std::string> floats;
    std::vector<AnimationClip> clips;

    void fields(FieldVisitor& f) override {
        f("bools", bools);
        f("floats", floats);
        f("clips", clips);
    }
    bool isBehaviour() const override { return false; }
    void created() override;
    // Clips need a positive duration, a known pose, a whileBool among the bools, and events in time order
    // within the clip whose operation a component of this object publishes.
    void checkScene(SceneCheck& check) const override;

    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;

    // The clip chosen at the last update (null when none applies) and its time in seconds.
    const AnimationClip* currentClip() const;
    std::string_view currentClipName() const;
    float clipTime() const { return clipTime_; }
    // The playing clip's pose (None without a clip).
    ClipPose currentPose() const;

    // Advances by dt scaled seconds (before the "speed" factor) and fires due events.
    void advance(float dt);

private:
    // Every read checks that the values follow the names lists, which almost never change.
    void syncParameters() const {
        if (boolValues_.size() != bools.size() || floatValues_.size() != floats.size()) resizeParameters();
    }
    void resizeParameters() const;
    int selectClip() const;
    // Fires the playing clip's events in (from, to] ([from, to] when inclusiveFrom); false when
    // an event changed which clip plays (or destroyed this animator).
    bool fireEvents(float from, float to, bool inclusiveFrom);

    // Values beside the declared names; mutable so reads can follow a names list edited at run time.
    mutable std::vector<std::uint8_t> boolValues_;
    mutable std::vector<float> floatValues_;
    int current_ = -1;
    float clipTime_ = 0.0f;
    bool clipFresh_ = true; // the current clip has not advanced yet: events at time 0 are due
};

// Advances every live, active and enabled Animator in FramePhase::AfterFrameCallbacks.
class Animators final : public Service {
public:
    void add(Animator& animator);
    void run(World& world, FramePhase phase) override;
    std::size_t count() const { return animators_.size(); }

private:
    std::vector<Ref<Animator>> animators_; // in order of creation
};

} // namespace eng
