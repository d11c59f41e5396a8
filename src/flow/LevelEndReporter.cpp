// Level end reports: level hub first (end once), then the manager and the progress keys.
#include "flow/LevelEndReporter.hpp"

#include "flow/GameEvents.hpp"
#include "flow/GameManager.hpp"
#include "flow/LevelEvents.hpp"
#include "platform/Collider.hpp"
#include "platform/GameObject.hpp"
#include "platform/World.hpp"

void LevelEndReporter::fields(eng::FieldVisitor& f) {
    f("winAfterSeconds", winAfterSeconds);
    f("failAfterSeconds", failAfterSeconds);
    f("winTag", winTag);
    f("failTag", failTag);
}

std::span<const eng::Operation> LevelEndReporter::operations() const {
    static constexpr eng::Operation ops[] = {
        eng::op<&LevelEndReporter::ReportWin>("ReportWin"),
        eng::op<&LevelEndReporter::ReportFail>("ReportFail"),
    };
    return ops;
}

void LevelEndReporter::start() {
    if (LevelEvents* hub = LevelEvents::Instance.get()) {
        hub->LevelWinActions.subscribe(Event::bind<&LevelEndReporter::forwardWin>(*this));
        hub->LevelFailActions.subscribe(Event::bind<&LevelEndReporter::forwardFail>(*this));
        subscribed_ = true;
        if (GameEvents* game = GameEvents::Instance.get()) game->CurrentGamesLevelEvent = hub->ref<LevelEvents>();
    }
    if (winAfterSeconds > 0.0f) invoke("ReportWin", winAfterSeconds);
    if (failAfterSeconds > 0.0f) invoke("ReportFail", failAfterSeconds);
}

void LevelEndReporter::triggerEnter(eng::Collider& other) {
    const eng::GameObject& o = other.gameObject();
    if (!winTag.empty() && o.compareTag(winTag))
        ReportWin();
    else if (!failTag.empty() && o.compareTag(failTag))
        ReportFail();
}

void LevelEndReporter::ReportWin() {
    // Without a level hub in the scene the report goes straight to the manager.
    if (subscribed_ && LevelEvents::Instance)
        LevelEvents::Instance->LevelWinRequest();
    else
        forwardWin();
}

void LevelEndReporter::ReportFail() {
    if (subscribed_ && LevelEvents::Instance)
        LevelEvents::Instance->LevelFailRequest();
    else
        forwardFail();
}

void LevelEndReporter::forwardWin() {
    GameManager* manager = GameManager::Instance.get();
    if (!manager) return;
    const bool taken = !manager->gameOver;
    manager->ReportLevelWin();
    if (taken) writeProgressAfterWin();
}

void LevelEndReporter::forwardFail() {
    if (GameManager* manager = GameManager::Instance.get()) manager->ReportLevelFail();
}

// The level the win leads to, as a 1-based number within the current pass, and the passes
// completed; the manager turns them into the level number to show at the next start.
void LevelEndReporter::writeProgressAfterWin() const {
    const GameManager& m = *GameManager::Instance;
    auto& prefs = world().prefs();
    int trueLast = prefs.getInt(kPlayerTrueLastLevelKey, 0);
    int specialLast = prefs.getInt(kPlayerLastSpecialOrderLevelKey, 0);
    int loops = prefs.getInt(kPlayerLoopCountKey, 0);

    // In the special order levelWillExecute already points past the level being played.
    const int levels = m.useSpecialLevelOrder ? static_cast<int>(m.specialLevelOrder.size())
                                              : world().sceneCountInBuildSettings() - 1 - m.mainSceneAddress;
    const int current = m.useSpecialLevelOrder ? m.levelWillExecute : m.levelIdentity - m.mainSceneAddress;
    int reached = current;
    if (current < levels) {
        reached = current + 1;
    } else if (m.loopLevels) {
        reached = 1;
        ++loops;
    }
    (m.useSpecialLevelOrder ? specialLast : trueLast) = reached;

    prefs.setInt(kPlayerTrueLastLevelKey, trueLast);
    prefs.setInt(kPlayerLastSpecialOrderLevelKey, specialLast);
    prefs.setInt(kPlayerLoopCountKey, loops);
}
