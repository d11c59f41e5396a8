// The World owns everything that runs: scenes, time, input, log, services, and the frame loop.
// One frame, in order (World::frame labels the same stages):
//   1. scene changes requested during the previous frame (replacing load, additive load, unload)
//   2. input poll (in edit mode the frame then only runs editorDraw() and destroys)
//   3. services at AfterInput (the Overlay's button clicks), before the frame's time is taken
//   4. frame time = min(real delta, maximum delta) x time scale, added to the fixed-step
//      accumulator; while paused no time passes, only the frame() of components that run
//      while paused, then destroys
//   5. each whole fixed step: pending starts, fixedStep() of every behaviour, services at
//      FixedStep (Physics: bodies, then trigger contacts)
//   6. pending starts, frame(), services at AfterFrameCallbacks (Animators), due timed calls,
//      routines, services at Tweens (Tweens), then Late (Cameras: the camera brain)
//   7. deferred destroys; the front end draws after frame() returns
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/AssetSource.hpp"
#include "platform/ComponentRegistry.hpp"
#include "platform/GameObject.hpp"
#include "platform/Input.hpp"
#include "platform/KeyValueStore.hpp"
#include "platform/Log.hpp"
#include "platform/ParsedScenes.hpp"
#include "platform/Random.hpp"
#include "platform/Routine.hpp"
#include "platform/Scene.hpp"
#include "platform/Service.hpp"
#include "platform/Time.hpp"

namespace eng {

enum class LoadMode { Replace, Additive };

// One entry of the build list: a scene's name and the file that holds it.
struct BuildEntry {
    std::string name;
    std::string path;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    ComponentRegistry& registry() { return registry_; }
    Log& log() { return log_; }
    const Log& log() const { return log_; }
    Input& input() { return input_; }
    const Input& input() const { return input_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    // How far the game clock has gone past the latest fixed step, in steps (0..1): drawing
    // uses it to place what fixed steps move (Transform::drawnLocalMatrix).
    float drawAlpha() const;
    Random& random() { return random_; }
    KeyValueStore& prefs() { return *prefs_; }
    void setPrefs(std::unique_ptr<KeyValueStore> store) { prefs_ = std::move(store); }

    // Engine errors (bad scene data, refused loads): one line each, to standard error by default.
    void reportError(std::string_view message);
    void setErrorSink(std::function<void(std::string_view)> sink) { errorSink_ = std::move(sink); }
    const std::string& lastError() const { return lastError_; }

    // Seed for "seeded from the clock": derived from the run's seed and the step count, so a
    // replay with the same seed draws the same numbers.
    void setSeed(std::uint64_t seed) { seed_ = seed; }
    std::uint64_t clockSeed() const {
        return seed_ * 6364136223846793005ull + time_.fixedStepCount * 1442695040888963407ull + time_.frameCount;
    }

    // Where assets are read by name (build lists, scenes; front ends also read input scripts
    // and the font through it): files unless the front end sets another source.
    void setAssetSource(AssetSource source) { assets_ = std::move(source); }
    const AssetSource& assetSource() const { return assets_; }

    // ---- build list and scenes ----
    void setBuildList(std::vector<BuildEntry> entries) { buildList_ = std::move(entries); }
    // Reads a build list file ({"scenes": ["start.json", ...]}, paths relative to the file).
    bool loadBuildList(const std::string& file, std::string* error);
    const std::vector<BuildEntry>& buildList() const { return buildList_; }
    int sceneCountInBuildSettings() const { return static_cast<int>(buildList_.size()); }

    // Requests a load; it takes effect at the start of the next frame. Returns false, with a
    // message to the error sink, for an index outside the build list or a file that fails to
    // load; the loaded scenes then stay as they are.
    bool loadScene(int buildIndex, LoadMode mode = LoadMode::Replace);
    // The same from scene data in memory (tests, tools).
    bool loadSceneData(const nlohmann::json& data, std::string name, int buildIndex, LoadMode mode,
                       std::string_view fileLabel = "<memory>");
    bool loadSceneData(JsonValue data, std::string name, int buildIndex, LoadMode mode, std::string_view fileLabel);
    // Requests the unload of a loaded scene; refused with a message when it is not loaded.
    bool unloadSceneAsync(Scene* scene);
    bool unloadSceneAsync(int buildIndex) { return unloadSceneAsync(sceneByBuildIndex(buildIndex)); }
    // Makes a loaded scene the active one; false when it is not loaded.
    bool setActiveScene(Scene* scene);
    Scene* activeScene() const { return active_.lock().get(); }
    int activeBuildIndex() const {
        auto* s = activeScene();
        return s ? s->buildIndex() : -1;
    }
    // The newest loaded scene with that build index, or null.
    Scene* sceneByBuildIndex(int buildIndex) const;
    const std::vector<std::shared_ptr<Scene>>& loadedScenes() const { return scenes_; }
    Scene& survivorsScene() { return *survivors_; }
    const Scene& survivorsScene() const { return *survivors_; }
    // Keeps the object's root (and so its subtree) alive across replacing loads.
    void dontDestroyOnLoad(GameObject& obj);
    // Applies pending scene changes now (the frame does this first; tests may call it).
    void applySceneChanges();

    // ---- objects ----
    // First active object with that name / tag: scenes in load order, depth-first.
    GameObject* find(std::string_view name) const;
    GameObject* findWithTag(std::string_view tag) const;
    // First active object that matches, in the same order.
    GameObject* findFirst(const std::function<bool(const GameObject&)>& match) const;
    // Calls visit for every active object, in the same order.
    void forEachActiveObject(const std::function<void(const GameObject&)>& visit) const;
    // Counts changes of shape: a reparenting, a component added or destroyed. Whatever caches
    // what it found by walking parents or components redoes it when this moves.
    std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }
    // A copy of original's subtree under parent (or a root of the active scene), made through
    // the components' field declarations; transforms are copied exactly. References inside the
    // copy point into the copy, others stay. Active parts are created at once. Throws
    // SceneDataError if the subtree holds a component class the registry does not know.
    GameObject& instantiate(const GameObject& original, GameObject* parent);
    // A new empty object in the active scene (or under parent).
    GameObject& createObject(std::string name, GameObject* parent = nullptr);

    // ---- time-based calls ----
    void invoke(Component& target, const Operation& op, float delay);
    std::size_t pendingTimedCalls() const { return timed_.size(); }
    void startRoutine(Component& owner, Routine routine);

    // ---- the frame ----
    void frame(float realDelta);
    // Edit mode: scenes load without playing; each frame only runs editorDraw().
    void setEditMode(bool on) { editMode_ = on; }
    bool editMode() const { return editMode_; }
    // Pause stops game time apart from the time scale, which keeps its value: a paused frame
    // polls input, clicks buttons and runs only the frame() of components that run while
    // paused, with a frame time of 0. Nothing but setPaused(false) ends it.
    void setPaused(bool on) { paused_ = on; }
    bool paused() const { return paused_; }

    // ---- services ----
    template <class S, class... Args>
    S& addService(Args&&... args) {
        auto s = std::make_unique<S>(std::forward<Args>(args)...);
        S& ref = *s;
        services_.push_back({std::type_index(typeid(S)), std::move(s)});
        return ref;
    }
    template <class S>
    S* service() const {
        for (auto& [t, s] : services_)
            if (t == std::type_index(typeid(S))) return static_cast<S*>(s.get());
        return nullptr;
    }

    // Calls f(Component&) for every live behaviour that is active and enabled and started.
    template <class F>
    void forEachRunningBehaviour(F&& f) {
        for (std::size_t i = 0, n = behaviours_.size(); i < n; ++i) {
            Component* c = behaviours_[i];
            if (c && c->started_ && !c->destroyed_ && c->isActiveAndEnabled()) f(*c);
        }
    }

    // The state of all loaded scenes as JSON, fields included.
    nlohmann::json dump() const;

private:
    friend class GameObject;
    friend class Component;
    friend class SceneBuilder;

    struct SceneRequest {
        enum class Kind { Load, Unload } kind;
        LoadMode mode = LoadMode::Replace;
        std::shared_ptr<Scene> scene; // built at request time for loads
        SceneRef target;              // for unloads
    };
    struct TimedCall {
        double due;
        std::uint64_t seq;
        Ref<Component> target;
        void (*run)(Component&);
    };
    struct RunningRoutine {
        Ref<Component> owner;
        Routine routine;
        double resumeAt;
        std::uint64_t resumeFrame;
        bool stopped = false; // its object went inactive; freed at the next routine pass
    };

    std::uint64_t nextObjectId() { return ++objectIds_; }
    void noteHierarchyChange() { ++hierarchyVersion_; }
    void registerBehaviour(Component& c);
    void unregisterBehaviour(Component& c);
    void queueStart(Component& c);
    void runPendingStarts();
    void callCreated(std::vector<Component*>& newlyActive);
    // created() for every not yet created component of root's active subtree, depth-first.
    void createActiveSubtree(GameObject& root);
    // Marks the routines of components that are no longer active as stopped.
    void stopInactiveRoutines();
    // Pops the stack depth-first, gathering the components of active objects.
    static void collectActive(std::vector<GameObject*>& stack, std::vector<Component*>& out);
    void queueDestroy(GameObject& obj);
    void queueDestroy(Component& c);
    void flushDestroys();
    // The frame of edit mode: editorDraw() of every active component, then destroys.
    void runEditFrame();
    void runTimedCalls();
    void runRoutines();
    void runServices(FramePhase phase);
    void attachScene(std::shared_ptr<Scene> scene, LoadMode mode);
    void destroyScene(const std::shared_ptr<Scene>& scene);
    void applyWait(RunningRoutine& r, const RoutineWait& w);

    ComponentRegistry registry_;
    Log log_;
    Input input_;
    Time time_;
    Random random_;
    std::unique_ptr<KeyValueStore> prefs_;
    std::function<void(std::string_view)> errorSink_;
    AssetSource assets_ = fileAssets();
    std::string lastError_;
    std::uint64_t seed_ = 0;
    std::uint64_t objectIds_ = 0;
    std::uint64_t hierarchyVersion_ = 0;

    std::vector<BuildEntry> buildList_;
    ParsedScenes parsedScenes_;
    std::vector<std::shared_ptr<Scene>> scenes_; // in load order
    std::shared_ptr<Scene> survivors_;
    SceneRef active_;
    std::vector<SceneRequest> sceneRequests_;

    std::vector<Component*> behaviours_; // registered behaviours in creation order; null = removed
    bool behavioursHaveHoles_ = false;
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<TimedCall> timed_; // min-heap on (due, seq)
    std::uint64_t timedSeq_ = 0;
    std::vector<RunningRoutine> routines_;
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    double accumulator_ = 0.0;
    bool editMode_ = false;
    bool paused_ = false;

    std::vector<std::pair<std::type_index, std::unique_ptr<Service>>> services_;
};

} // namespace eng
