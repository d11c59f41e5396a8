// Scene management: replacing and additive loads, unloads in the order asked, the active scene,
// survivors of replacing loads, refused requests, and the scene singleton rule.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/EngineProbes.hpp"
#include "platform/Singleton.hpp"
#include "support/TestWorld.hpp"

namespace {

using probes::Probe;
using probes::probeOn;
using Lines = std::vector<std::string>;

// A manager with the game's singleton rule.
class Manager final : public eng::Component {
    ENG_COMPONENT(Manager)
public:
    // Static, so it outlives each test's world. The reference reads empty once the component it
    // names is destroyed, which leaves the seat free for the next claimant.
    static inline eng::Ref<Manager> Instance;
    // Stays false until created() has run and the claim has succeeded, so reading true proves
    // both.
    bool won = false;
    // The claim is made at creation, so an old Manager has to be destroyed before its successor is
    // created, or the successor loses.
    void created() override { won = eng::claimSingleton(*this, Instance); }
};

// The extra text is pasted in right after the Probe's object inside the array, so it must bring
// its own leading comma, as in `, {"class": "Manager"}`. With frame and step logging off, the
// created and start lines stay easy to compare.
std::string sceneWith(const std::string& name, const std::string& extraComponents = "") {
    return R"({"objects": [{"name": ")" + name +
        R"(", "components": [{"class": "Probe", "logFrames": false, "logSteps": false})" + extraComponents + "]}]}";
}

struct SceneManagement : ::testing::Test {
    testing_support::TestWorld tw;
    // Scenes name their components by class, so both classes have to be registered before a test
    // loads anything.
    SceneManagement() {
        probes::addProbes(tw.world);
        tw.world.registry().add<Manager>();
    }
    // Keeps the order of loadedScenes(), and a scene loaded twice appears twice. The survivors
    // scene, whose index is -1, is not in that list.
    std::vector<int> loadedIndices() {
        std::vector<int> out;
        for (auto& s : tw.world.loadedScenes()) out.push_back(s->buildIndex());
        return out;
    }
};

TEST_F(SceneManagement, ReplacingLoadTakesEffectAfterTheFrameAndKeepsSurvivors) {
    tw.setBuildScenes({
        R"({"objects": [
            {"name": "Keeper", "children": [{"name": "KeeperKid"}]},
            {"name": "Old", "components": [{"class": "Probe", "logSteps": false}, {"class": "Manager"}]},
            {"name": "Late", "components": [{"class": "Probe", "logSteps": false}]}]})",
        R"({"objects": [{"name": "New", "components": [{"class": "Probe", "logFrames": false, "logSteps": false}, {"class": "Manager"}]}]})",
    });
    ASSERT_TRUE(tw.loadBuildIndex(0));
    tw.world.dontDestroyOnLoad(*tw.find("KeeperKid")); // keeps its root, and so the whole tree
    tw.frames(1);
    // Held as a reference because the object is destroyed later in the test: the reference then
    // reads empty, where a plain pointer would dangle.
    eng::Ref<eng::GameObject> old = tw.find("Old")->ref();
    bool asked = false;
    probeOn(old.get())->onFrame = [&](Probe& p) {
        if (asked) return;
        asked = true;
        // True means only that the request was accepted. The active index is still 0 on the next
        // line, because the swap waits for the following frame.
        EXPECT_TRUE(p.world().loadScene(1));
        EXPECT_EQ(p.world().activeBuildIndex(), 0);
    };
    // Drops the lines logged while the first scene was created and started, so the comparison
    // below sees one frame alone.
    tw.world.log().clearLines();
    tw.frames(1);
    EXPECT_EQ(tw.lines(), (Lines{"Old frame", "Late frame"})); // the rest of the frame is the old scene's
    EXPECT_TRUE(old);
    EXPECT_EQ(tw.world.activeBuildIndex(), 0);

    tw.world.log().clearLines();
    tw.frames(1);
    EXPECT_FALSE(old);
    EXPECT_EQ(tw.world.activeBuildIndex(), 1);
    EXPECT_EQ(loadedIndices(), (std::vector<int>{1}));
    EXPECT_EQ(tw.lines(), (Lines{"New created", "New start"})); // the old Manager was gone first: no EXTRA line
    ASSERT_NE(tw.find("KeeperKid"), nullptr);
    eng::GameObject* keeper = tw.find("Keeper");
    ASSERT_NE(keeper, nullptr);
    // Only the child was passed to dontDestroyOnLoad, yet its root moved to the survivors scene.
    EXPECT_EQ(keeper->scene(), &tw.world.survivorsScene());
    EXPECT_EQ(tw.world.survivorsScene().buildIndex(), -1);
    EXPECT_NE(tw.world.activeScene(), &tw.world.survivorsScene());
    // The survivors scene can hold objects but cannot be made active, so a replacing load never
    // leaves it as the home of new objects here.
    EXPECT_FALSE(tw.world.setActiveScene(&tw.world.survivorsScene()));
    EXPECT_EQ(Manager::Instance.get(), tw.find("New")->getComponent<Manager>());
}

// Second carries a Manager followed by a Probe. The Manager loses the claim in created() and its
// object goes at once, so the Probe behind it never logs "Second created".
TEST_F(SceneManagement, DuplicateSingletonLogsTheLineDestroysItselfAndADestroyedInstanceReadsEmpty) {
    ASSERT_TRUE(tw.load(R"({"objects": [{"name": "First", "components": [{"class": "Manager"}]},
                                        {"name": "Second", "components": [{"class": "Manager"}, {"class": "Probe"}]}]})"));
    // The loser's object is gone before its other components are created.
    EXPECT_EQ(tw.lines(), (Lines{"EXTRA : Second (Manager)  SCRIPT DETECTED RELATED GAME OBJ DESTROYED"}));
    eng::GameObject* first = tw.find("First");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Manager::Instance.get(), first->getComponent<Manager>());
    EXPECT_EQ(tw.find("Second"), nullptr);
    // Gives a leftover Probe the chance to start. Without these frames the check for a missing
    // "Second start" would prove nothing.
    tw.frames(2);
    EXPECT_EQ(tw.at("Second"), nullptr);
    EXPECT_FALSE(tw.logged("Second start"));

    first->destroy();
    tw.frames(1);
    EXPECT_FALSE(Manager::Instance);
    EXPECT_EQ(Manager::Instance.get(), nullptr);

    // A newcomer claims the empty seat without a complaint.
    Manager& third = tw.world.createObject("Third").addComponent<Manager>();
    EXPECT_TRUE(third.won);
    EXPECT_EQ(Manager::Instance.get(), &third);
    // The log is not cleared in this test, so the one line is still Second's complaint. A
    // complaint about Third would make it two.
    EXPECT_EQ(tw.lines().size(), 1u);
}

// Traced through the queue, the loaded list goes from {0} to {0, 1}, then {1}, then {1, 2}. Scene
// 1 arrives before scene 0 leaves, so one scene is loaded at every step.
TEST_F(SceneManagement, AdditiveLoadsAndUnloadsRunAtTheNextFrameInTheOrderAsked) {
    tw.setBuildScenes({sceneWith("S0"), sceneWith("S1"), sceneWith("S2")});
    ASSERT_TRUE(tw.loadBuildIndex(0));
    tw.frames(1);
    tw.world.log().clearLines();
    EXPECT_TRUE(tw.world.loadScene(1, eng::LoadMode::Additive));
    EXPECT_TRUE(tw.world.unloadSceneAsync(0));
    EXPECT_TRUE(tw.world.loadScene(2, eng::LoadMode::Additive));
    // All three requests were accepted, but none has run yet.
    EXPECT_EQ(loadedIndices(), (std::vector<int>{0}));
    tw.frames(1);
    EXPECT_EQ(loadedIndices(), (std::vector<int>{1, 2}));
    EXPECT_EQ(tw.find("S0"), nullptr);
    // Both created lines come before either start line: the whole queue is worked off first, and
    // only then do the new objects start.
    EXPECT_EQ(tw.lines(), (Lines{"S1 created", "S2 created", "S1 start", "S2 start"}));
    // The active scene was unloaded: the first remaining loaded scene took its place.
    EXPECT_EQ(tw.world.activeBuildIndex(), 1);
}

// Asks for an unload and a load of the same build index in one go. The indices read {0, 1} before
// and after, so the reference to the old Level and the count of created lines have to show that
// the scene was really replaced.
TEST_F(SceneManagement, UnloadBindsToTheSceneAsAskedAndAReloadIsFresh) {
    tw.setBuildScenes({sceneWith("Base"), sceneWith("Level", R"(, {"class": "Manager"})")});
    ASSERT_TRUE(tw.loadBuildIndex(0));
    ASSERT_TRUE(tw.world.loadScene(1, eng::LoadMode::Additive));
    tw.frames(1);
    eng::Ref<eng::GameObject> before = tw.find("Level")->ref();
    EXPECT_TRUE(tw.world.unloadSceneAsync(1));
    EXPECT_TRUE(tw.world.loadScene(1, eng::LoadMode::Additive));
    tw.frames(1);
    EXPECT_FALSE(before);
    ASSERT_NE(tw.find("Level"), nullptr);
    EXPECT_EQ(loadedIndices(), (std::vector<int>{0, 1}));
    // One line from each load, since the log is not cleared in between.
    EXPECT_EQ(tw.count("Level created"), 2u);
    EXPECT_TRUE(tw.find("Level")->getComponent<Manager>()->won); // the old one was gone first
    EXPECT_EQ(tw.world.activeBuildIndex(), 0);
}

// Covers three kinds of scene that cannot be unloaded: one in the build list but not loaded, a
// null scene, and the survivors scene. Each refusal adds one message.
TEST_F(SceneManagement, UnloadingWhatIsNotLoadedIsRefusedWithAMessage) {
    tw.setBuildScenes({sceneWith("Base"), sceneWith("Other")});
    ASSERT_TRUE(tw.loadBuildIndex(0));
    EXPECT_FALSE(tw.world.unloadSceneAsync(1));
    EXPECT_FALSE(tw.world.unloadSceneAsync(nullptr));
    EXPECT_FALSE(tw.world.unloadSceneAsync(&tw.world.survivorsScene()));
    ASSERT_EQ(tw.errors.size(), 3u);
    EXPECT_EQ(tw.errors[0], "scene unload refused: the scene is not loaded");
    // A refused request must not be left in the queue. If it were, it would take effect in this
    // frame.
    tw.frames(1);
    EXPECT_EQ(loadedIndices(), (std::vector<int>{0}));
}

TEST_F(SceneManagement, BuildIndexOutsideTheListIsRefusedAndNothingChanges) {
    tw.setBuildScenes({sceneWith("Base"), sceneWith("Other")});
    ASSERT_TRUE(tw.loadBuildIndex(0));
    tw.frames(1);
    eng::Ref<eng::GameObject> base = tw.find("Base")->ref();
    // With two scenes the valid indices are 0 and 1, so 2 is the first one past the end. The index
    // -1 is also what the survivors scene reports, and it must not be accepted for that reason.
    for (int bad : {2, -1, 99}) {
        SCOPED_TRACE(bad);
        // Cleared for each index, so the count of two below is one message per load mode.
        tw.errors.clear();
        EXPECT_FALSE(tw.world.loadScene(bad));
        EXPECT_FALSE(tw.world.loadScene(bad, eng::LoadMode::Additive));
        ASSERT_EQ(tw.errors.size(), 2u);
        EXPECT_EQ(tw.errors[0],
                  "scene load refused: build index " + std::to_string(bad) + " is outside the build list (2 scenes)");
    }
    tw.frames(2);
    EXPECT_TRUE(base);
    EXPECT_EQ(loadedIndices(), (std::vector<int>{0}));
    EXPECT_EQ(tw.world.activeBuildIndex(), 0);
}

// Loads build index 1 twice, which gives two separate scenes. Lookup by index returns the newer
// one, while lookup by object name finds the older one.
TEST_F(SceneManagement, SceneByBuildIndexAndSetActivePickTheNewest) {
    tw.setBuildScenes({sceneWith("Base"), sceneWith("Twin")});
    ASSERT_TRUE(tw.loadBuildIndex(0));
    ASSERT_TRUE(tw.world.loadScene(1, eng::LoadMode::Additive));
    ASSERT_TRUE(tw.world.loadScene(1, eng::LoadMode::Additive));
    tw.frames(1);
    ASSERT_EQ(loadedIndices(), (std::vector<int>{0, 1, 1}));
    eng::Scene* newest = tw.world.loadedScenes().back().get();
    EXPECT_EQ(tw.world.sceneByBuildIndex(1), newest);
    EXPECT_EQ(tw.world.sceneByBuildIndex(3), nullptr);
    EXPECT_EQ(tw.world.sceneCountInBuildSettings(), 2);
    EXPECT_EQ(tw.world.activeBuildIndex(), 0); // additive loads leave the active scene alone
    EXPECT_TRUE(tw.world.setActiveScene(tw.world.sceneByBuildIndex(1)));
    EXPECT_EQ(tw.world.activeScene(), newest);
    // New objects go to the active scene.
    eng::GameObject& made = tw.world.createObject("Made");
    EXPECT_EQ(made.scene(), newest);
    EXPECT_TRUE(made.activeInHierarchy());
    // Find by name searches scenes in load order: the older twin wins.
    EXPECT_EQ(tw.find("Twin")->scene(), tw.world.loadedScenes()[1].get());
}

TEST_F(SceneManagement, BuildListFileNamesScenesAfterTheirFiles) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    std::string dir = std::filesystem::temp_directory_path() / ("runner-buildlist-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir + "/levels");
    // Each stream is a temporary that closes at the end of its statement, so the text is on disk
    // before the list is read. The scene files named here are not created, and loading the list
    // does not need them.
    std::ofstream(dir + "/build.json") << R"({"scenes": ["start.json", "levels/level1.json"]})";
    std::ofstream(dir + "/empty.json") << R"({"scenes": []})";
    std::ofstream(dir + "/bad.json") << R"({"scenes": ["a.json", 3]})";
    std::ofstream(dir + "/text.json") << R"(scenes: start)";
    std::string error;
    ASSERT_TRUE(tw.world.loadBuildList(dir + "/build.json", &error)) << error;
    ASSERT_EQ(tw.world.buildList().size(), 2u);
    EXPECT_EQ(tw.world.buildList()[0].name, "start");
    // The name drops both folder and extension, while the path below is the entry joined to the
    // build list's own folder.
    EXPECT_EQ(tw.world.buildList()[1].name, "level1");
    EXPECT_EQ(tw.world.buildList()[1].path, dir + "/levels/level1.json");
    const std::pair<std::string, std::string> bad[] = {
        {"missing.json", "cannot be read"},
        {"empty.json", "the build list is empty"},
        {"bad.json", "each scene must be a file name"},
        {"text.json", "is not valid JSON"},
    };
    for (auto& [file, message] : bad) {
        EXPECT_FALSE(tw.world.loadBuildList(dir + "/" + file, &error));
        // A message starts with the full path of the list file, then a colon and the reason.
        EXPECT_EQ(error, dir + "/" + file + ": " + message);
    }
    EXPECT_EQ(tw.world.buildList().size(), 2u); // a refused list leaves the old one
    std::filesystem::remove_all(dir);
}

} // namespace
