// Small components for the engine-semantics tests: a probe that logs each callback as
// "<object name> <callback>" so a test reads the order back from the log, and hooks that let
// one test run code inside a callback.
#pragma once
#include <functional>
#include <string>

#include "platform/GameObject.hpp"
#include "platform/Routine.hpp"
#include "platform/Time.hpp"
#include "platform/World.hpp"

namespace probes {

class Probe : public eng::Component {
    ENG_COMPONENT(Probe)
public:
    bool logFrames = true;
    bool logSteps = true;
    bool destroyInCreated = false;
    std::function<void(Probe&)> onCreated, onStart, onFrame, onStep;

    void fields(eng::FieldVisitor& f) override {
        f("logFrames", logFrames);
        f("logSteps", logSteps);
        f("destroyInCreated", destroyInCreated);
    }
    std::span<const eng::Operation> operations() const override {
        static constexpr eng::Operation ops[] = {eng::op<&Probe::Ping>("Ping"), eng::op<&Probe::Pong>("Pong")};
        return ops;
    }
    void created() override {
        say("created");
        if (destroyInCreated) gameObject().destroy();
        if (onCreated) onCreated(*this);
    }
    void start() override {
        say("start");
        if (onStart) onStart(*this);
    }
    void frame() override {
        if (logFrames) say("frame");
        if (onFrame) onFrame(*this);
    }
    void fixedStep() override {
        if (logSteps) say("step");
        if (onStep) onStep(*this);
    }
    void editorDraw() override { say("editorDraw"); }
    void Ping() { say("Ping"); }
    void Pong() { say("Pong"); }
    void say(std::string_view what) { debugLog(gameObject().name() + " " + std::string(what)); }
};

inline void addProbes(eng::World& world) { world.registry().add<Probe>(); }

// The probe on the object of that name (searched in every loaded scene, active or not).
inline Probe* probeOn(eng::GameObject* obj) { return obj ? obj->getComponent<Probe>() : nullptr; }

} // namespace probes
