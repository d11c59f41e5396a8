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
    // A reported level end schedules its own change; the first request of the same kind after
    // it (the screen's button) is for that end too, and of the two only the first to run makes
    // the change. Every other request makes its own.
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
    [[maybe_unused]] bool newInitializationProccess = false; // the game's field; nothing reads it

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
    void loadLevel(); // loads levelIdentity additively

    // A scheduled level change: when it falls due (the same arithmetic as the engine's timed
    // calls, which run in order of due time, then of scheduling) and the level end it answers.
    struct PendingChange {
        double due;
        std::uint64_t seq;
        int answersEnd;
    };
    enum class EndKind { None, Win, Fail };
    // A request from outside: for the latest end if it is that end's first of its kind.
    void request(std::vector<PendingChange>& pending, EndKind kind, std::string_view operation, float timer);
    void reportEnd(EndKind kind);
    void schedule(std::vector<PendingChange>& pending, std::string_view operation, float timer, int answersEnd);
    // The end answered by the change now running: the earliest pending one, since every call of
    // that operation is scheduled here. -1 when none is pending (a direct call) or it answers none.
    int takeDue(std::vector<PendingChange>& pending);
    // False when the change's end has had its change already; otherwise the end is now served.
    bool serve(int answersEnd);

    std::vector<PendingChange> pendingLoads_;
    std::vector<PendingChange> pendingReloads_;
    std::uint64_t changeSeq_ = 0;
    int levelEnds_ = 0; // level ends reported so far
    int servedEnd_ = 0; // the latest end a level change has answered
    EndKind latestEnd_ = EndKind::None;
    bool latestEndRequested_ = false; // a request from outside has been matched to the latest end
};
