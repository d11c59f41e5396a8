// Scene text for the main-scene layout tests: a main scene with GameManager (and, when asked,
// the hubs), level scenes that announce each fresh load with a log line.
#pragma once
#include <concepts>
#include <string>
#include <vector>

#include "flow/GameManager.hpp"
#include "platform/Component.hpp"
#include "platform/Operations.hpp"
#include "support/TestWorld.hpp"

namespace main_layout {

// Logs "up <object name>" when created, so each load of a level shows once in the log.
class LoadMarker final : public eng::Component {
    ENG_COMPONENT(LoadMarker)
public:
    void created() override;
};

inline void LoadMarker::created() { debugLog("up " + gameObject().name()); }

inline std::string managerScene(const std::string& managerFields = "", const std::string& moreObjects = "") {
    return R"({"objects":[{"name":"Main","components":[{"class":"GameManager")" +
        (managerFields.empty() ? "" : "," + managerFields) + "}]}" + (moreObjects.empty() ? "" : "," + moreObjects) +
        "]}";
}

inline std::string levelScene(int index, const std::string& moreObjects = "") {
    return R"({"objects":[{"name":"L)" + std::to_string(index) + R"(","components":[{"class":"LoadMarker"}]})" +
        (moreObjects.empty() ? "" : "," + moreObjects) + "]}";
}

// A build list of `count` scenes with the main scene at `mainIndex`, loaded and started.
struct Layout {
    testing_support::TestWorld tw;
    GameManager* gm = nullptr;

    template <class BeforeStart>
    requires std::invocable<BeforeStart, eng::World&> Layout(int mainIndex, int count, const std::string& managerFields,
                                                             BeforeStart beforeStart,
                                                             const std::string& mainObjects = "",
                                                             const std::string& levelObjects = "") {
        tw.world.registry().add<LoadMarker>();
        std::vector<std::string> scenes;
        for (int i = 0; i < count; ++i)
            scenes.push_back(i == mainIndex ? managerScene(managerFields, mainObjects) : levelScene(i, levelObjects));
        tw.setBuildScenes(scenes);
        beforeStart(tw.world);
        EXPECT_TRUE(tw.loadBuildIndex(mainIndex)) << (tw.errors.empty() ? "" : tw.errors.back());
        tw.frames(1);
        gm = GameManager::Instance.get();
    }
    Layout(int mainIndex, int count, const std::string& managerFields = "", const std::string& mainObjects = "",
           const std::string& levelObjects = "")
        : Layout(
              mainIndex, count, managerFields, [](eng::World&) {}, mainObjects, levelObjects) {}

    // Runs one of the manager's operations by its published name, as a timed call would.
    void run(std::string_view operation) {
        const eng::Operation* op = eng::findOperation(gm->operations(), operation);
        ASSERT_NE(op, nullptr) << operation;
        op->run(*gm);
    }
    // Frames enough for a request made now to run and its scene change to apply.
    void settle() { tw.frames(2); }
    // Build indices of the loaded scenes other than the main one, in load order.
    std::vector<int> levels() const {
        std::vector<int> out;
        for (auto& s : tw.world.loadedScenes())
            if (s->buildIndex() != gm->mainSceneAddress) out.push_back(s->buildIndex());
        return out;
    }
    size_t loadsOf(int index) const { return tw.count("up L" + std::to_string(index)); }
};

} // namespace main_layout
