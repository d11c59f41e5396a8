// The frame loop, scene management, timed calls, routines and deferred destroys.
#include "platform/World.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "platform/AssetRead.hpp"
#include "platform/JsonText.hpp"
#include "platform/Printable.hpp"
#include "platform/SceneData.hpp"

namespace eng {

using nlohmann::json;

namespace {
// Legal play stays far below: a 1/3 s frame of 0.02 s steps runs 17 (slow motion scales frame
// and step alike), plus 100 owed steps when the slowest slow motion starts mid-step.
constexpr int kMaxFixedStepsPerFrame = 128;

// Float sums of frame times land a hair short of an exact due time; treat that as reached.
// The fixed-step accumulator only holds a few steps, so a fixed tolerance does there.
constexpr double kTimeEpsilon = 1e-7;

// Game time sums float frame deltas, each off by up to one part in 2^24 from the value meant;
// the tolerance grows with the sum so a timer of 10 s counted in 0.02 s frames is still on time.
bool reached(double now, double due) { return now + 1e-6 * std::max(1.0, std::fabs(now)) >= due; }

bool dueBefore(const auto& a, const auto& b) {
    // std heap is a max-heap: "a after b" puts the earliest call on top.
    return a.due != b.due ? a.due > b.due : a.seq > b.seq;
}
} // namespace

World::World()
    : prefs_(std::make_unique<MemoryKeyValueStore>()),
      errorSink_([](std::string_view m) { std::fprintf(stderr, "%.*s\n", static_cast<int>(m.size()), m.data()); }),
      survivors_(std::make_shared<Scene>("DontDestroyOnLoad", -1)) {
    survivors_->loaded_ = true;
}

World::~World() {
    // Objects first, while every service and list they may touch still exists.
    routines_.clear();
    for (auto& s : scenes_) s->roots_.clear();
    scenes_.clear();
    survivors_->roots_.clear();
    sceneRequests_.clear();
    services_.clear();
}

void World::reportError(std::string_view raw) {
    // Messages quote names and text from data files; a terminal must not act on them.
    lastError_ = printable(raw);
    const std::string_view message = lastError_;
    if (errorSink_) errorSink_(message);
}

// ---- build list ----

bool World::loadBuildList(const std::string& file, std::string* error) {
    auto failWith = [&](const std::string& m) {
        if (error) *error = file + ": " + m;
        return false;
    };
    AssetText read = readAssetFrom(assets_, file, kMaxBuildListBytes);
    if (read.status != AssetReadStatus::Read) return failWith(read.problem);
    json j;
    std::string problem;
    if (!parseJsonText(read.text, j, problem))
        return failWith(problem.starts_with("malformed JSON") ? "is not valid JSON" : problem);
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array())
        return failWith("expected an object with a \"scenes\" list");
    std::string dir = file.substr(0, file.find_last_of('/') == std::string::npos ? 0 : file.find_last_of('/') + 1);
    std::vector<BuildEntry> entries;
    for (auto& e : j["scenes"]) {
        if (!e.is_string()) return failWith("each scene must be a file name");
        std::string p = e.get<std::string>();
        std::string name = p.substr(p.find_last_of('/') == std::string::npos ? 0 : p.find_last_of('/') + 1);
        if (auto dot = name.find('.'); dot != std::string::npos) name = name.substr(0, dot);
        entries.push_back({name, (!p.empty() && p[0] == '/') ? p : dir + p});
    }
    if (entries.empty()) return failWith("the build list is empty");
    buildList_ = std::move(entries);
    return true;
}

// ---- scene requests ----

bool World::loadScene(int buildIndex, LoadMode mode) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        reportError("scene load refused: build index " + std::to_string(buildIndex) + " is outside the build list (" +
                    std::to_string(sceneCountInBuildSettings()) + " scenes)");
        return false;
    }
    const BuildEntry& entry = buildList_[static_cast<size_t>(buildIndex)];
    AssetText read = readAssetFrom(assets_, entry.path, kMaxSceneBytes);
    if (read.status != AssetReadStatus::Read) {
        reportError(entry.path + ": scene file " + read.problem);
        return false;
    }
    std::string problem;
    auto data = parsedScenes_.parse(entry.path, std::move(read.text), problem);
    if (!data) {
        reportError(entry.path + ": " + problem);
        return false;
    }
    return loadSceneData(data->root(), entry.name, buildIndex, mode, entry.path);
}

bool World::loadSceneData(const json& data, std::string name, int buildIndex, LoadMode mode,
                          std::string_view fileLabel) {
    const JsonTree tree = JsonTree::of(data);
    return loadSceneData(tree.root(), std::move(name), buildIndex, mode, fileLabel);
}

bool World::loadSceneData(JsonValue data, std::string name, int buildIndex, LoadMode mode, std::string_view fileLabel) {
    auto scene = std::make_shared<Scene>(std::move(name), buildIndex);
    try {
        if (!data.isObject()) throw SceneDataError(std::string(fileLabel) + ": expected a scene object");
        auto unknown = [](JsonValue member) { return member.key() != "objects" && member.key() != "name"; };
        if (JsonValue extra = firstMemberByName(data, unknown))
            throw SceneDataError(std::string(fileLabel) + ": unknown key \"" + std::string(extra.key()) + "\"");
        JsonValue objects = data.find("objects");
        if (!objects) throw SceneDataError(std::string(fileLabel) + ": missing \"objects\" list");
        SceneBuilder builder(*this, std::string(fileLabel));
        for (auto& root : builder.build(objects)) scene->addRoot(std::move(root));
    } catch (const SceneDataError& e) {
        reportError(e.what());
        return false;
    } catch (const std::exception& e) {
        // A component that throws while being built or checked must not take the game down.
        reportError(std::string(fileLabel) + ": " + e.what());
        return false;
    }
    sceneRequests_.push_back({SceneRequest::Kind::Load, mode, std::move(scene), {}});
    return true;
}

bool World::unloadSceneAsync(Scene* scene) {
    if (!scene || !scene->isLoaded() || scene == survivors_.get()) {
        reportError("scene unload refused: the scene is not loaded");
        return false;
    }
    sceneRequests_.push_back({SceneRequest::Kind::Unload, LoadMode::Replace, nullptr, scene->weak_from_this()});
    return true;
}

bool World::setActiveScene(Scene* scene) {
    if (!scene || !scene->isLoaded() || scene == survivors_.get()) return false;
    active_ = scene->weak_from_this();
    return true;
}

Scene* World::sceneByBuildIndex(int buildIndex) const {
    for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it)
        if ((*it)->buildIndex() == buildIndex) return it->get();
    return nullptr;
}

void World::dontDestroyOnLoad(GameObject& obj) {
    GameObject* root = obj.root();
    Scene* from = root->scene();
    if (from == survivors_.get()) return;
    std::shared_ptr<GameObject> keep = from ? from->removeRoot(root) : root->shared_from_this();
    survivors_->addRoot(std::move(keep));
}

void World::applySceneChanges() {
    // Requests made by callbacks during this application wait for the next frame.
    auto requests = std::move(sceneRequests_);
    sceneRequests_.clear();
    for (auto& r : requests) {
        if (r.kind == SceneRequest::Kind::Unload) {
            auto s = r.target.lock();
            if (!s || !s->isLoaded()) continue;
            destroyScene(s);
        } else {
            attachScene(std::move(r.scene), r.mode);
        }
    }
}

void World::destroyScene(const std::shared_ptr<Scene>& scene) {
    for (auto& [t, s] : services_) s->sceneUnloading(*scene);
    scene->loaded_ = false;
    bool wasActive = activeScene() == scene.get();
    scenes_.erase(std::remove(scenes_.begin(), scenes_.end(), scene), scenes_.end());
    scene->roots_.clear();
    if (wasActive) active_ = scenes_.empty() ? SceneRef{} : scenes_.front()->weak_from_this();
}

void World::attachScene(std::shared_ptr<Scene> scene, LoadMode mode) {
    if (mode == LoadMode::Replace) {
        auto old = scenes_;
        for (auto& s : old) destroyScene(s);
    }
    scene->loaded_ = true;
    scenes_.push_back(scene);
    if (mode == LoadMode::Replace || !activeScene()) active_ = scene;
    for (auto& r : scene->roots_) r->refreshActive(true);
    if (editMode_) return;
    std::vector<Component*> fresh;
    std::vector<GameObject*> stack;
    for (auto it = scene->roots_.rbegin(); it != scene->roots_.rend(); ++it) stack.push_back(it->get());
    collectActive(stack, fresh);
    callCreated(fresh);
}

void World::createActiveSubtree(GameObject& root) {
    if (editMode_) return;
    std::vector<Component*> fresh;
    std::vector<GameObject*> stack{&root};
    collectActive(stack, fresh);
    callCreated(fresh);
}

void World::collectActive(std::vector<GameObject*>& stack, std::vector<Component*>& out) {
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (!o->activeInHierarchy_) continue;
        for (auto& c : o->components_) out.push_back(c.get());
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
    }
}

// ---- lifecycle ----

void World::callCreated(std::vector<Component*>& fresh) {
    // Hold every component, so one that destroys another's object mid-way cannot free it here.
    std::vector<std::shared_ptr<Component>> hold;
    hold.reserve(fresh.size());
    for (auto* c : fresh) hold.push_back(c->shared_from_this());
    for (auto& c : hold) {
        if (c->createdCalled_ || c->destroyed_ || !c->owner_->activeInHierarchy_) continue;
        c->createdCalled_ = true;
        if (c->isBehaviour()) registerBehaviour(*c);
        c->created();
        if (!c->destroyed_ && c->owner_->activeInHierarchy_ && c->enabled_) queueStart(*c);
    }
    // Components of objects that were activated again after creation need their start too.
    for (auto& c : hold)
        if (c->createdCalled_ && !c->started_ && !c->startQueued_ && c->isActiveAndEnabled()) queueStart(*c);
}

void World::registerBehaviour(Component& c) {
    c.behaviourIndex_ = behaviours_.size();
    behaviours_.push_back(&c);
}

void World::unregisterBehaviour(Component& c) {
    if (c.behaviourIndex_ < behaviours_.size() && behaviours_[c.behaviourIndex_] == &c) {
        behaviours_[c.behaviourIndex_] = nullptr;
        behavioursHaveHoles_ = true;
    }
    c.behaviourIndex_ = static_cast<std::size_t>(-1);
}

void World::queueStart(Component& c) {
    if (c.started_ || c.startQueued_ || !c.isBehaviour()) return;
    c.startQueued_ = true;
    pendingStarts_.push_back(c.ref<Component>());
}

void World::runPendingStarts() {
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* c = pendingStarts_[i].get();
        if (!c) continue;
        c->startQueued_ = false;
        if (c->started_ || !c->isActiveAndEnabled()) continue; // re-queued when enabled or activated
        c->started_ = true;
        c->start();
    }
    pendingStarts_.clear();
}

// ---- destroy ----

void World::queueDestroy(GameObject& obj) { destroyObjects_.push_back(obj.ref()); }

void World::queueDestroy(Component& c) { destroyComponents_.push_back(c.ref<Component>()); }

void World::flushDestroys() {
    for (auto& r : destroyComponents_) {
        Component* c = r.get();
        if (!c || !c->owner_) continue;
        auto& list = c->owner_->components_;
        list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; }), list.end());
    }
    destroyComponents_.clear();
    for (auto& r : destroyObjects_) {
        GameObject* o = r.get();
        if (!o) continue;
        if (o->parent_) {
            auto& sib = o->parent_->children_;
            sib.erase(std::remove_if(sib.begin(), sib.end(), [&](auto& p) { return p.get() == o; }), sib.end());
        } else if (o->scene_) {
            o->scene_->removeRoot(o);
        }
    }
    destroyObjects_.clear();
    if (behavioursHaveHoles_) {
        std::size_t w = 0;
        for (auto* c : behaviours_)
            if (c) {
                c->behaviourIndex_ = w;
                behaviours_[w++] = c;
            }
        behaviours_.resize(w);
        behavioursHaveHoles_ = false;
    }
}

// ---- objects ----

GameObject* World::findFirst(const std::function<bool(const GameObject&)>& match) const {
    auto search = [&](auto& self, GameObject* o) -> GameObject* {
        if (!o->activeInHierarchy_) return nullptr;
        if (match(*o)) return o;
        for (auto& c : o->children_)
            if (auto* f = self(self, c.get())) return f;
        return nullptr;
    };
    for (auto& s : scenes_)
        for (auto& r : s->roots_)
            if (auto* f = search(search, r.get())) return f;
    for (auto& r : survivors_->roots_)
        if (auto* f = search(search, r.get())) return f;
    return nullptr;
}

void World::forEachActiveObject(const std::function<void(const GameObject&)>& visit) const {
    findFirst([&](const GameObject& o) {
        visit(o);
        return false;
    });
}

GameObject* World::find(std::string_view name) const {
    return findFirst([&](const GameObject& o) { return o.name_ == name; });
}

GameObject* World::findWithTag(std::string_view tag) const {
    return findFirst([&](const GameObject& o) { return o.tag_ == tag; });
}

GameObject& World::createObject(std::string name, GameObject* parent) {
    auto obj = GameObject::make(*this, std::move(name));
    GameObject& ref = *obj;
    if (parent) {
        obj->parent_ = parent;
        obj->setSceneRecursive(parent->scene_);
        parent->children_.push_back(std::move(obj));
        ref.refreshActive(parent->activeInHierarchy_);
    } else {
        Scene* s = activeScene();
        if (!s) s = survivors_.get();
        s->addRoot(std::move(obj));
        ref.refreshActive(s->isLoaded());
    }
    return ref;
}

GameObject& World::instantiate(const GameObject& original, GameObject* parent) {
    // Copy through the scene format: ids "#o:k" for objects inside the copy, "#c:k" for
    // components inside it, "#x:k" for targets outside it (which stay shared).
    std::map<const GameObject*, size_t> objIndex;
    std::map<const Component*, size_t> compIndex;
    std::vector<const GameObject*> order; // the original's objects, depth-first as built
    {
        std::vector<const GameObject*> stack{&original};
        size_t ck = 0;
        while (!stack.empty()) {
            const GameObject* o = stack.back();
            stack.pop_back();
            objIndex[o] = order.size();
            order.push_back(o);
            for (auto& c : o->components_)
                if (c.get() != o->transform_ && !c->isDestroyed()) compIndex[c.get()] = ck++;
            for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
                if (!(*it)->isDestroyed()) stack.push_back(it->get());
        }
    }
    std::vector<std::pair<GameObject*, Component*>> external;
    RefEncoder enc = [&](GameObject* o, Component* c) -> json {
        if (c && compIndex.count(c)) return "#c:" + std::to_string(compIndex[c]);
        if (!c && objIndex.count(o)) return "#o:" + std::to_string(objIndex[o]);
        if (c && dynamic_cast<Transform*>(c) && objIndex.count(o)) return "#o:" + std::to_string(objIndex[o]);
        external.push_back({o, c});
        return "#x:" + std::to_string(external.size() - 1);
    };
    const JsonTree data = JsonTree::of(json::array({saveObject(original, enc)}));

    SceneBuilder builder(*this, "<copy of " + original.name() + ">");
    builder.setCheckContracts(false);
    builder.setLimitNumbers(false);
    std::vector<std::pair<std::string, RefSlot>> internal;
    builder.setExternalResolver([&](std::string_view token, const RefSlot& slot) {
        if (token.starts_with("#x:")) {
            auto& [o, c] = external[std::stoul(std::string(token.substr(3)))];
            if (c)
                slot.assignComponent(slot.ref, c);
            else
                slot.assignObject(slot.ref, o, 0);
            return true;
        }
        internal.push_back({std::string(token), slot});
        return true;
    });
    auto roots = builder.build(data.root()); // our own output: cannot fail short of a bug
    for (auto& [token, slot] : internal) {
        size_t k = std::stoul(token.substr(3));
        if (token.starts_with("#c:"))
            slot.assignComponent(slot.ref, builder.builtComponents()[k]);
        else
            slot.assignObject(slot.ref, builder.builtObjects()[k], 0);
    }
    // Transforms exactly as they are: the file form's Euler angles would round the rotation.
    for (size_t k = 0; k < order.size(); ++k) {
        Transform& to = builder.builtObjects()[k]->transform();
        const Transform& from = order[k]->transform();
        to.setLocalPosition(from.localPosition());
        to.setLocalRotation(from.localRotation());
        to.setLocalScale(from.localScale());
    }
    auto obj = roots.front();
    GameObject& ref = *obj;
    if (parent) {
        obj->parent_ = parent;
        obj->setSceneRecursive(parent->scene_);
        parent->children_.push_back(std::move(obj));
    } else {
        Scene* s = activeScene() ? activeScene() : survivors_.get();
        s->addRoot(std::move(obj));
    }
    bool parentActive = parent ? parent->activeInHierarchy_ : (ref.scene_ && ref.scene_->isLoaded());
    ref.refreshActive(parentActive);
    if (ref.activeInHierarchy_ && !editMode_) {
        std::vector<Component*> fresh;
        for (auto* c : builder.builtComponents()) fresh.push_back(c);
        callCreated(fresh);
    }
    return ref;
}

// ---- timed calls and routines ----

void World::invoke(Component& target, const Operation& op, float delay) {
    timed_.push_back({time_.time + static_cast<double>(delay), timedSeq_++, target.ref<Component>(), op.run});
    std::push_heap(timed_.begin(), timed_.end(), [](auto& a, auto& b) { return dueBefore(a, b); });
}

void World::runTimedCalls() {
    // Calls scheduled while these run wait for the next frame, even with a zero delay.
    std::uint64_t limit = timedSeq_;
    auto cmp = [](auto& a, auto& b) { return dueBefore(a, b); };
    std::vector<TimedCall> later;
    while (!timed_.empty() && reached(time_.time, timed_.front().due)) {
        std::pop_heap(timed_.begin(), timed_.end(), cmp);
        TimedCall call = std::move(timed_.back());
        timed_.pop_back();
        if (call.seq >= limit) {
            later.push_back(std::move(call));
            continue;
        }
        // Disabled components and inactive objects still get their calls; destroyed ones not.
        if (Component* c = call.target.get(); c && !c->destroyed_ && !c->owner_->destroyed_) call.run(*c);
    }
    for (auto& c : later) {
        timed_.push_back(std::move(c));
        std::push_heap(timed_.begin(), timed_.end(), cmp);
    }
}

void World::applyWait(RunningRoutine& r, const RoutineWait& w) {
    r.resumeFrame = time_.frameCount + 1;
    r.resumeAt = w.kind == RoutineWait::Kind::Seconds ? time_.time + static_cast<double>(w.seconds) : 0.0;
}

void World::startRoutine(Component& owner, Routine routine) {
    if (owner.destroyed_ || !owner.owner_->activeInHierarchy_) {
        reportError("routine not started: " + owner.displayText() + " is inactive");
        return;
    }
    RunningRoutine r{owner.ref<Component>(), std::move(routine), 0.0, 0};
    RoutineWait w = r.routine.resume();
    if (r.routine.done()) return;
    applyWait(r, w);
    routines_.push_back(std::move(r));
}

void World::runRoutines() {
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        auto& r = routines_[i];
        Component* c = r.owner.get();
        if (r.stopped || !c || c->destroyed_ || !c->owner_->activeInHierarchy_) {
            r.routine.reset();
            continue;
        }
        if (time_.frameCount < r.resumeFrame || !reached(time_.time, r.resumeAt)) continue;
        RoutineWait w = r.routine.resume(); // may start routines: routines_ may grow
        auto& again = routines_[i];
        if (!again.routine.done()) applyWait(again, w);
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](auto& r) { return r.routine.done(); }),
                    routines_.end());
}

void World::stopInactiveRoutines() {
    // Only marks them: the routine being resumed may be the one that deactivated its object.
    for (auto& r : routines_) {
        Component* c = r.owner.get();
        if (!c || c->destroyed_ || !c->owner_->activeInHierarchy_) r.stopped = true;
    }
}

// ---- the frame ----

void World::runServices(FramePhase phase) {
    for (auto& [t, s] : services_) s->run(*this, phase);
}

float World::drawAlpha() const {
    if (time_.fixedDeltaTime <= 0.0f) return 1.0f;
    return std::clamp(static_cast<float>(accumulator_) / time_.fixedDeltaTime, 0.0f, 1.0f);
}

void World::frame(float realDelta) {
    // 1. Scene changes asked for during the previous frame.
    applySceneChanges();
    // 2. Input.
    input_.poll();
    time_.frameCount++;
    if (editMode_) {
        runEditFrame();
        return;
    }

    // 3. Button clicks, before the frame's time is taken, so a time scale a click sets governs
    // the click's own frame, and what it schedules counts from the time this frame starts at.
    runServices(FramePhase::AfterInput); // Overlay: button clicks

    // 4. Frame time, scaled, into the fixed-step accumulator; none passes while paused.
    float real = paused_ ? 0.0f : std::max(0.0f, std::min(realDelta, time_.maximumDeltaTime));
    time_.unscaledDeltaTime = real;
    time_.realTime += real;
    float dt = real * std::max(0.0f, time_.timeScale);
    time_.deltaTime = dt;
    time_.time += dt;
    accumulator_ += dt;
    if (paused_) {
        // Paused: only the components that run while paused, then destroys.
        forEachRunningBehaviour([](Component& c) {
            if (c.runsWhilePaused()) c.frame();
        });
        flushDestroys();
        return;
    }

    // 5. Fixed steps. The step length may change inside a step (slow motion); the next step
    // uses the new length.
    const double carried = accumulator_ - dt; // game time owed from before this frame
    double stepsEnd = 0.0;
    int steps = 0;
    // The tolerance stays below half a step, or a tiny step would run with nothing owed.
    while (time_.fixedDeltaTime > 0.0f &&
           accumulator_ + std::min(kTimeEpsilon, 0.5 * time_.fixedDeltaTime) >= time_.fixedDeltaTime) {
        // A step that shrank while time was owed (slow motion from an odd state) must not turn
        // one frame into millions of steps: the rest is dropped, as the maximum delta drops it.
        if (steps++ == kMaxFixedStepsPerFrame) {
            accumulator_ = 0.0;
            break;
        }
        float step = time_.fixedDeltaTime;
        accumulator_ -= step;
        stepsEnd += step;
        input_.setStepSample(dt > 0.0f ? static_cast<float>(std::clamp((stepsEnd - carried) / dt, 0.0, 1.0)) : 1.0f);
        time_.inFixedStep = true;
        time_.deltaTime = step;
        runPendingStarts();
        forEachRunningBehaviour([](Component& c) { c.fixedStep(); });
        runServices(FramePhase::FixedStep); // Physics: bodies move, then trigger contacts
        time_.fixedStepCount++;
        time_.inFixedStep = false;
        time_.deltaTime = dt;
    }
    input_.setStepSample(1.0f);
    if (accumulator_ < 0.0) accumulator_ = 0.0;

    // 6. The frame's callbacks, then what follows them.
    runPendingStarts();
    forEachRunningBehaviour([](Component& c) { c.frame(); });
    runServices(FramePhase::AfterFrameCallbacks); // Animators: clip time and clip events
    runTimedCalls();
    runRoutines();
    runServices(FramePhase::Tweens); // Tweens
    runServices(FramePhase::Late);   // Cameras: the camera brain follows this frame's positions

    // 7. Deferred destroys. (8. Drawing is the front end's, after this returns.)
    flushDestroys();
}

void World::runEditFrame() {
    // Only editorDraw(), depth-first through the loaded scenes; nothing else runs.
    std::vector<GameObject*> stack;
    auto visit = [&](Scene& s) {
        for (auto it = s.roots_.rbegin(); it != s.roots_.rend(); ++it) stack.push_back(it->get());
    };
    for (auto& s : scenes_) visit(*s);
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (!o->activeInHierarchy_) continue;
        // By index and held: an editor callback may add or remove components here.
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            std::shared_ptr<Component> c = o->components_[i];
            if (c->enabled_ && !c->destroyed_) c->editorDraw();
        }
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
    }
    flushDestroys();
}

// ---- dump ----

json World::dump() const {
    RefEncoder enc = [](GameObject* o, Component* c) -> json {
        std::string s = (o->scene() ? o->scene()->name() + ":" : std::string()) + o->path();
        if (c && !dynamic_cast<Transform*>(c)) s += "#" + std::string(c->className());
        return s;
    };
    json out = json::object();
    out["time"] = {{"timeScale", floatJson(time_.timeScale)},
                   {"fixedDeltaTime", floatJson(time_.fixedDeltaTime)},
                   {"frames", time_.frameCount},
                   {"fixedSteps", time_.fixedStepCount}};
    out["activeScene"] = activeBuildIndex();
    json scenes = json::array();
    auto one = [&](const Scene& s) {
        json objs = json::array();
        for (auto& r : s.roots()) objs.push_back(saveObject(*r, enc));
        return json{{"name", s.name()}, {"buildIndex", s.buildIndex()}, {"objects", std::move(objs)}};
    };
    for (auto& s : scenes_) scenes.push_back(one(*s));
    if (!survivors_->roots().empty()) scenes.push_back(one(*survivors_));
    out["scenes"] = std::move(scenes);
    return out;
}

} // namespace eng
