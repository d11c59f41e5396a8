// The level order of the main-scene layout: the main scene stays loaded and each level is a
// scene loaded on top of it, in build order or a special order, looping. It records level ends
// for the screens, reads the progress keys at start, and makes one level change per level end.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Routine.hpp"
#include "platform/Scene.hpp"

// Store keys of the progress counters; LevelEndReporter writes them, GameManager reads them.
inline constexpr std::string_view kPlayerTrueLastLevelKey = "playerTrueLastLevel";
inline constexpr std::string_view kPlayerLastSpecialOrderLevelKey = "playerLastSpecialOrderLevel";
inline constexpr std::string_view kPlayerLoopCountKey = "playerLoopCount";

class GameManager : public eng::Component {
    ENG_COMPONENT(GameManager)
public:
    int numberOfLevelsActivelyExist = 0;
    bool continueToPlayerLastLevel = false;
    int playerTrueLastLevel = 0;
    int playerLastSpecialOrderLevel = 0;
    int playerLoopCount = 0;
    int fakeReachedLevelNo = 0;
    int mainSceneAddress = 0;
    int levelIdentity = 0;
    int levelWillExecute = 0;
    bool loopLevels = true;
    bool useSpecialLevelOrder = false;
    int specialOrderCounter = 0;
    std::vector<int> specialLevelOrder;
    float levelRestartLoadingTime = 2.0f;
    float nextLevelLoadingTime = 5.0f;
    bool failConditionActive = false;
    bool gameOver = false;
    bool levelFailed = false;
    bool levelCompleted = false;

    static inline eng::Ref<GameManager> Instance;

    // Schedule the timed calls "_LoadNextLevel" / "_reloadScene" after timer scaled seconds.
    // Each request answers the latest level end (the game's start counts as the first); only
    // the first level change that runs for an end happens, later ones for it are dropped.
    void LoadNextLevel() { LoadNextLevel(0.0f); }
    void LoadNextLevel(float timer);
    void ReloadScene() { ReloadScene(0.0f); }
    void ReloadScene(float timer);
    // Makes the loaded scene at levelIdentity active; nothing when it is not loaded yet.
    void SetActiveScene();
    // Waits ten frames, then makes scene active (if it is still loaded).
    eng::Routine SetActive(eng::SceneRef scene);

    // For level content (LevelEndReporter): a reported win or fail, under the rules of
    // LevelComplete and LevelFail.
    void ReportLevelWin() { LevelComplete(); }
    void ReportLevelFail() { LevelFail(); }

    void fields(eng::FieldVisitor& f) override;
    std::span<const eng::Operation> operations() const override;
    void created() override;
    void start() override;

private:
    std::string playerTrueLastLevel_N{kPlayerTrueLastLevelKey};
    std::string playerLastSpecialOrderLevel_N{kPlayerLastSpecialOrderLevelKey};
    std::string playerLoopCount_N{kPlayerLoopCountKey};
    std::string savedLevelCountSlot = "savedLevelCountSlot";
    std::string savedListTypeSlot = "savedListTypeSlot";
    bool newInitializationProccess = false;

    void LevelComplete();
    void LevelFail();
    void loadNextLevelNow(); // the timed call "_LoadNextLevel"
    void _reloadScene();
    void Adjustments();
    void SpecialOrderOperations();
    void LevelIdentityOperations();

    void loadNextInSpecialOrder();
    void loadNextInBuildOrder();
    void unloadLevel(int buildIndex);
    void loadLevel(); // loads levelIdentity additively; the end it answers is served

    // A scheduled level change: when it falls due (the same arithmetic as the engine's timed
    // calls, which run in order of due time, then of scheduling) and the level end it answers.
    struct PendingChange {
        double due;
        std::uint64_t seq;
        int answersEnd;
    };
    void schedule(std::vector<PendingChange>& pending, std::string_view operation, float timer);
    // The end answered by the change now running: the earliest pending one, since every call of
    // that operation is scheduled here. -1 when none is pending (a direct call).
    int takeDue(std::vector<PendingChange>& pending);
    bool stale(int answersEnd) const { return answersEnd >= 0 && answersEnd <= servedEnd_; }

    std::vector<PendingChange> pendingLoads_;
    std::vector<PendingChange> pendingReloads_;
    std::uint64_t changeSeq_ = 0;
    int levelEnds_ = 0;  // level ends reported so far; 0 is the game's start
    int servedEnd_ = -1; // the latest end a level change has answered
};
