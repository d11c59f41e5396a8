// Level order, loads and unloads of the main-scene layout, and the one change per level end.
#include "flow/GameManager.hpp"

#include <algorithm>
#include <string>

#include "platform/Singleton.hpp"
#include "platform/World.hpp"

namespace {
// Runs the level cycle: start settles the order and reads the counters, a level end or a request
// schedules a timed call, and that call swaps the level scene. Each scheduled change has a
// PendingChange record naming the level end it answers; takeDue and serve use it when the call
// fires to drop a second change for the same end. levelIdentity holds the current level's build
// index, or the main scene's before the first load, and loadLevel clears gameOver so the next end
// can be taken.
constexpr float kActivateDelay = 0.1f;
constexpr int kActivateAfterFrames = 10;
} // namespace

void GameManager::fields(eng::FieldVisitor& f) {
    f("numberOfLevelsActivelyExist", numberOfLevelsActivelyExist);
    f("continueToPlayerLastLevel", continueToPlayerLastLevel);
    f("playerTrueLastLevel", playerTrueLastLevel);
    f("playerLastSpecialOrderLevel", playerLastSpecialOrderLevel);
    f("playerLoopCount", playerLoopCount);
    f("fakeReachedLevelNo", fakeReachedLevelNo);
    f("mainSceneAddress", mainSceneAddress);
    f("levelIdentity", levelIdentity);
    f("levelWillExecute", levelWillExecute);
    f("loopLevels", loopLevels);
    f("useSpecialLevelOrder", useSpecialLevelOrder);
    f("specialOrderCounter", specialOrderCounter);
    f("specialLevelOrder", specialLevelOrder);
    f("levelRestartLoadingTime", levelRestartLoadingTime);
    f("nextLevelLoadingTime", nextLevelLoadingTime);
    f("failConditionActive", failConditionActive);
    f("gameOver", gameOver);
    f("levelFailed", levelFailed);
    f("levelCompleted", levelCompleted);
}

// The timed calls in schedule and loadLevel use these names, so a name must change in both places.
// "_LoadNextLevel" makes the change, while "LoadNextLevel" only schedules it.
std::span<const eng::Operation> GameManager::operations() const {
    static constexpr eng::Operation ops[] = {
        eng::op<&GameManager::loadNextLevelNow>("_LoadNextLevel"),
        eng::op<&GameManager::_reloadScene>("_reloadScene"),
        eng::op<&GameManager::SetActiveScene>("SetActiveScene"),
        eng::op<static_cast<void (GameManager::*)()>(&GameManager::LoadNextLevel)>("LoadNextLevel"),
        eng::op<static_cast<void (GameManager::*)()>(&GameManager::ReloadScene)>("ReloadScene"),
        eng::op<&GameManager::ReportLevelWin>("ReportLevelWin"),
        eng::op<&GameManager::ReportLevelFail>("ReportLevelFail"),
    };
    return ops;
}

void GameManager::created() { eng::claimSingleton(*this, Instance); }

// The order of the two calls matters: the first may shorten specialLevelOrder or switch it off,
// and the second counts levels from the result.
void GameManager::start() {
    SpecialOrderOperations();
    LevelIdentityOperations();
}

void GameManager::Adjustments() {
    SpecialOrderOperations();
    LevelIdentityOperations();
}

// ---- start-up ----

void GameManager::SpecialOrderOperations() {
    const int sceneCount = world().sceneCountInBuildSettings();
    if (useSpecialLevelOrder) {
        // With mainSceneAddress 0 and 4 scenes, an order of 0, 2, 7, 3 is cut to 2, 3. If nothing
        // is left, build order takes over.
        std::vector<int> valid;
        valid.reserve(specialLevelOrder.size());
        for (int index : specialLevelOrder)
            if (index != mainSceneAddress && index >= 0 && index < sceneCount) valid.push_back(index);
        specialLevelOrder = std::move(valid);
        if (specialLevelOrder.empty()) {
            useSpecialLevelOrder = false;
        } else {
            // The counter is a position in the order; one outside it starts at the beginning.
            const int size = static_cast<int>(specialLevelOrder.size());
            levelWillExecute = specialOrderCounter >= 0 && specialOrderCounter < size ? specialOrderCounter : 0;
            return;
        }
    }
    if (levelWillExecute >= sceneCount || levelWillExecute <= 0) levelWillExecute = 1;
}

void GameManager::LevelIdentityOperations() {
    const int b = world().activeBuildIndex();
    mainSceneAddress = b;
    levelIdentity = b;
    numberOfLevelsActivelyExist =
        useSpecialLevelOrder ? static_cast<int>(specialLevelOrder.size()) : world().sceneCountInBuildSettings() - 1;
    auto& prefs = world().prefs();
    playerTrueLastLevel = prefs.getInt(playerTrueLastLevel_N, 0);
    playerLastSpecialOrderLevel = prefs.getInt(playerLastSpecialOrderLevel_N, 0);
    playerLoopCount = prefs.getInt(playerLoopCount_N, 0);
    const int reached = useSpecialLevelOrder ? playerLastSpecialOrderLevel : playerTrueLastLevel;
    // Continues the numbering across passes: with 5 levels, 2 completed passes and 3 reached, the
    // number is 3 + 5 * 2 = 13.
    fakeReachedLevelNo = reached + numberOfLevelsActivelyExist * playerLoopCount;
}

// ---- level ends ----

void GameManager::LevelComplete() {
    if (gameOver) return;
    levelCompleted = true;
    gameOver = true;
    reportEnd(EndKind::Win);
    schedule(pendingLoads_, "_LoadNextLevel", nextLevelLoadingTime, levelEnds_);
}

void GameManager::LevelFail() {
    // With failConditionActive set, a fail still counts after the level has ended, even after a
    // win. It then becomes a new end with its own number.
    if (gameOver && !failConditionActive) return;
    gameOver = true;
    levelFailed = true;
    reportEnd(EndKind::Fail);
    schedule(pendingReloads_, "_reloadScene", levelRestartLoadingTime, levelEnds_);
}

// Must run before schedule, which is passed the new levelEnds_. Clearing latestEndRequested_ lets
// one later request answer this end.
void GameManager::reportEnd(EndKind kind) {
    ++levelEnds_;
    latestEnd_ = kind;
    latestEndRequested_ = false;
}

// ---- requests and their matching ----

void GameManager::LoadNextLevel(float timer) { request(pendingLoads_, EndKind::Win, "_LoadNextLevel", timer); }

void GameManager::ReloadScene(float timer) { request(pendingReloads_, EndKind::Fail, "_reloadScene", timer); }

void GameManager::request(std::vector<PendingChange>& pending, EndKind kind, std::string_view operation, float timer) {
    // The win screen's button after a win, the retry button after a fail: one click per end,
    // before or after the end's own change. Anything else is a change of its own.
    int answers = -1;
    if (latestEnd_ == kind && !latestEndRequested_) {
        answers = levelEnds_;
        latestEndRequested_ = true;
    }
    schedule(pending, operation, timer, answers);
}

void GameManager::schedule(std::vector<PendingChange>& pending, std::string_view operation, float timer,
                           int answersEnd) {
    // One record goes with each invoke, since takeDue removes one per call. The sequence number
    // orders changes that fall due at the same time.
    pending.push_back({time().time + static_cast<double>(timer), changeSeq_++, answersEnd});
    invoke(operation, timer);
}

// A win as end 1 at 0 s loads at 5 s by default. A button request at 3 s also answers 1 and runs
// first, setting servedEnd_ to 1; the load at 5 s finds 1 <= 1 and is dropped. An older end is
// dropped too once a newer one has been served. A change with -1 answers no end and goes through.
bool GameManager::serve(int answersEnd) {
    if (answersEnd < 0) return true;
    if (answersEnd <= servedEnd_) return false;
    servedEnd_ = answersEnd;
    return true;
}

int GameManager::takeDue(std::vector<PendingChange>& pending) {
    auto first = std::min_element(pending.begin(), pending.end(), [](const PendingChange& a, const PendingChange& b) {
        return a.due < b.due || (a.due == b.due && a.seq < b.seq);
    });
    // The record is removed even if serve then refuses the change; otherwise later calls would be
    // matched to the wrong record.
    if (first == pending.end()) return -1;
    const int end = first->answersEnd;
    pending.erase(first);
    return end;
}

// ---- level changes ----

void GameManager::loadNextLevelNow() {
    if (!serve(takeDue(pendingLoads_))) return;
    if (useSpecialLevelOrder)
        loadNextInSpecialOrder();
    else
        loadNextInBuildOrder();
}

// Leaves levelIdentity and levelWillExecute alone, so a retry loads the same level and uses up no
// place in the special order.
void GameManager::_reloadScene() {
    if (!serve(takeDue(pendingReloads_))) return;
    unloadLevel(levelIdentity);
    loadLevel();
}

// levelWillExecute is the position to load next and moves on after each load. With the order 2, 3
// and position 2, a looping game wraps to 0, loads scene 2 and leaves position 1. Without looping
// it returns before unloading, so the last level stays.
void GameManager::loadNextInSpecialOrder() {
    int k = levelWillExecute;
    if (levelWillExecute < static_cast<int>(specialLevelOrder.size())) {
        // Before the first load levelIdentity is the main scene itself, which must stay loaded.
        if (levelIdentity != mainSceneAddress) unloadLevel(levelIdentity);
    } else {
        if (!loopLevels) {
            debugLog("ALL LEVELS ENDED");
            return;
        }
        levelWillExecute = 0;
        if (levelIdentity != mainSceneAddress) unloadLevel(levelIdentity);
        k = 0;
    }
    levelIdentity = specialLevelOrder[static_cast<std::size_t>(k)];
    debugLog("SCENE WILL LOAD  NUMBER : " + std::to_string(levelIdentity));
    loadLevel();
    ++levelWillExecute;
}

// Steps through the build indices after the main scene. With 4 scenes and the main scene at 0,
// level 3 is followed by level 1. The old level is unloaded before levelIdentity changes, because
// that index is what finds it.
void GameManager::loadNextInBuildOrder() {
    const int n = world().sceneCountInBuildSettings();
    if (levelIdentity + 1 < n) {
        if (levelIdentity != mainSceneAddress) unloadLevel(levelIdentity);
        ++levelIdentity;
    } else {
        if (!loopLevels) {
            debugLog("ALL LEVELS ENDED");
            return;
        }
        // No scene follows the main one, so wrapping would give an index outside the build list.
        if (n - mainSceneAddress <= 1) {
            debugLog(" ERROR BUILD INDEX YET NOT SET");
            return;
        }
        if (levelIdentity != mainSceneAddress) unloadLevel(levelIdentity);
        levelIdentity = mainSceneAddress + 1;
    }
    debugLog("SCENE WILL LOAD  NUMBER : " + std::to_string(levelIdentity));
    loadLevel();
}

void GameManager::unloadLevel(int buildIndex) { world().unloadSceneAsync(world().sceneByBuildIndex(buildIndex)); }

// Expects levelIdentity to hold the new index already. The delayed SetActiveScene reads it again
// when it fires, so it acts on whichever level is current by then.
void GameManager::loadLevel() {
    world().loadScene(levelIdentity, eng::LoadMode::Additive);
    invoke("SetActiveScene", kActivateDelay);
    gameOver = false; // the new level starts unfinished
}

void GameManager::SetActiveScene() {
    if (eng::Scene* scene = world().sceneByBuildIndex(levelIdentity)) world().setActiveScene(scene);
}

eng::Routine GameManager::SetActive(eng::SceneRef scene) {
    for (int i = 0; i < kActivateAfterFrames; ++i) co_await eng::nextFrame();
    // Locked only after the wait, as the scene may have been unloaded in the meantime.
    if (auto s = scene.lock()) world().setActiveScene(s.get());
}
