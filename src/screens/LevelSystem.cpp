// Level panels, tap-to-start and the return / next-level buttons. The rules are applied
// again every frame rather than on changes, so panels follow the flags whoever set them.
#include "screens/LevelSystem.hpp"

#include "platform/GameObject.hpp"
#include "platform/SceneCheck.hpp"
#include "platform/Singleton.hpp"
#include "platform/Text.hpp"
#include "platform/Tween.hpp"
#include "platform/World.hpp"

namespace {
// Holds the build index of the level to load, written by NextBtnClick.
constexpr const char* kLevelKey = "kacincilevel";
constexpr std::size_t kReturnPanel = 0;
constexpr std::size_t kNextLevelPanel = 1;
constexpr std::size_t kLevelPanel = 2;
constexpr std::size_t kTapToPanel = 3;
constexpr float kOpenDelay = 0.01f; // seconds before each frame's re-open
constexpr float kOpenDuration = 0.3f;
constexpr float kCloseDuration = 0.001f;
const eng::Vec3 kOpenScale{0.74f, 0.91f, 1.0f};
const eng::Vec3 kClosedScale{0.0f, 0.0f, 0.0f};

eng::GameObject* levelPanelBody(const eng::GameObject& owner) {
    eng::GameObject* panel = owner.child(kLevelPanel);
    return panel ? panel->child(0) : nullptr;
}

// Follows 2/0/0/0 and passes a null on from any step, so an incomplete panel gives null and
// showLevelNumber then does nothing.
eng::TextComponent* levelText(const eng::GameObject& owner) {
    eng::GameObject* o = levelPanelBody(owner);
    o = o ? o->child(0) : nullptr;
    o = o ? o->child(0) : nullptr;
    return o ? o->getComponent<eng::TextComponent>() : nullptr;
}
} // namespace

void LevelSystem::fields(eng::FieldVisitor& f) {
    f("DidYouReturnPanel", DidYouReturnPanel);
    f("DidYouNextLevelPanel", DidYouNextLevelPanel);
    f("levelsIndexCount", levelsIndexCount);
    f("levelIndexWork", levelIndexWork);
    f("_previousTimeScale", _previousTimeScale);
    f("mouseDown", mouseDown);
}

std::span<const eng::Operation> LevelSystem::operations() const {
    static constexpr eng::Operation ops[] = {
        eng::op<&LevelSystem::ReturnPanelOpen>("ReturnPanelOpen"),
        eng::op<&LevelSystem::ReturnPanelClosed>("ReturnPanelClosed"),
        eng::op<&LevelSystem::NextLevelPanelOpen>("NextLevelPanelOpen"),
        eng::op<&LevelSystem::NextLevelPanelClosed>("NextLevelPanelClosed"),
        eng::op<&LevelSystem::TapToPanelOpen>("TapToPanelOpen"),
        eng::op<&LevelSystem::TapToPanelClosed>("TapToPanelClosed"),
        eng::op<&LevelSystem::LevelPanelOpen>("LevelPanelOpen"),
        eng::op<&LevelSystem::LevelPanelClosed>("LevelPanelClosed"),
        eng::op<&LevelSystem::ReturnBtnClick>("ReturnBtnClick"),
        eng::op<&LevelSystem::NextBtnClick>("NextBtnClick"),
    };
    return ops;
}

void LevelSystem::checkScene(eng::SceneCheck& check) const {
    if (gameObject().childCount() < 4)
        check.fail("needs four children: return, next-level, level and tap-to-start panels");
    // levelText goes through the same body, so a missing body reports both this failure and the
    // next one.
    if (!levelPanelBody(gameObject())) check.fail("the level panel (child 2) needs its body at 2/0");
    if (!levelText(gameObject())) check.fail("needs a text component at 2/0/0/0 for the level number");
}

void LevelSystem::created() { eng::claimSingleton(*this, Instance); }

void LevelSystem::start() {
    eng::World& w = world();
    debugLog("kayıtlı olan level" + std::to_string(w.prefs().getInt(kLevelKey, 0)));
    w.dontDestroyOnLoad(gameObject());
    // Build indexes count from 0, so this is the last one: six scenes give 5. NextBtnClick
    // compares against it to know when to wrap.
    levelsIndexCount = w.sceneCountInBuildSettings() - 1;
    debugLog(std::to_string(levelsIndexCount));
}

void LevelSystem::frame() {
    eng::World& w = world();
    // A stopped clock is skipped, so the field keeps the last non-zero scale through a freeze.
    if (time().timeScale != 0.0f) _previousTimeScale = time().timeScale;
    line_.assign("scale");
    line_ += eng::formatFloat(_previousTimeScale);
    debugLog(line_);
    const int buildIndex = w.activeBuildIndex();
    line_.assign(std::to_string(w.prefs().getInt(kLevelKey, buildIndex)));
    debugLog(line_);

    // Latched, not copied: letting go of the pointer must not bring the tap-to-start panel back.
    // The two button handlers clear it for the next attempt.
    if (w.input().pointerHeld()) mouseDown = true;

    // Build index 0 gets no level or tap-to-start handling; the levels begin at 1, which is also
    // where NextBtnClick wraps to.
    if (buildIndex >= 1 && levelIndexWork) {
        if (mouseDown) {
            // Repeated on every frame after the press. An open that was queued just before the
            // press may still run after the first close, and the close on a later frame then hides
            // the panel again.
            TapToPanelClosed();
            LevelPanelClosed();
        } else {
            TapToPanelOpen();
            showLevelNumber(buildIndex);
            invoke("LevelPanelOpen", kOpenDelay);
        }
    }
    // Runs after the tap block, so a requested return panel also closes a level panel that was
    // opened or queued above. Clearing the flag is enough to hide the return panel on the next
    // frame.
    if (DidYouReturnPanel) {
        LevelPanelClosed();
        ReturnPanelOpen();
    } else {
        ReturnPanelClosed();
    }
    if (DidYouNextLevelPanel) {
        NextLevelPanelOpen();
        LevelPanelClosed();
    } else {
        NextLevelPanelClosed();
    }
}

void LevelSystem::showChild(std::size_t index, bool visible) {
    if (eng::GameObject* c = gameObject().child(index)) c->setActive(visible);
}

// The number shown is the build index itself, so the scene at index 1 reads "LEVEL 1".
void LevelSystem::showLevelNumber(int buildIndex) {
    if (eng::TextComponent* text = levelText(gameObject())) text->setText("LEVEL " + std::to_string(buildIndex));
}

void LevelSystem::ReturnPanelOpen() { showChild(kReturnPanel, true); }
void LevelSystem::ReturnPanelClosed() { showChild(kReturnPanel, false); }
void LevelSystem::NextLevelPanelOpen() { showChild(kNextLevelPanel, true); }
void LevelSystem::NextLevelPanelClosed() { showChild(kNextLevelPanel, false); }
void LevelSystem::TapToPanelOpen() { showChild(kTapToPanel, true); }
void LevelSystem::TapToPanelClosed() { showChild(kTapToPanel, false); }

void LevelSystem::LevelPanelOpen() {
    // The panel has to be active before its body grows, because LevelPanelClosed leaves it
    // inactive.
    showChild(kLevelPanel, true);
    if (eng::GameObject* body = levelPanelBody(gameObject()))
        eng::tweenLocalScale(body->transform(), kOpenScale, kOpenDuration);
}

void LevelSystem::LevelPanelClosed() {
    eng::GameObject* panel = gameObject().child(kLevelPanel);
    eng::GameObject* body = levelPanelBody(gameObject());
    if (!body) return;
    if (!panel) return;
    // The panel is hidden only once the shrink ends. The callback holds a reference rather than
    // the raw pointer and tests it, since the panel may be gone by then.
    eng::tweenLocalScale(body->transform(), kClosedScale, kCloseDuration).onComplete([closing = panel->ref()] {
        if (closing) closing->setActive(false);
    });
}

void LevelSystem::ReturnBtnClick() {
    eng::World& w = world();
    // This object outlives the scene load, so nothing resets its state for it: the press, the
    // panel flag and the time scale are all put back by hand here. If mouseDown stayed set, the
    // restarted level would skip its tap-to-start panel.
    mouseDown = false;
    w.loadScene(w.activeBuildIndex(), eng::LoadMode::Replace);
    DidYouReturnPanel = false;
    ReturnPanelClosed();
    time().timeScale = 1.0f;
}

void LevelSystem::NextBtnClick() {
    eng::World& w = world();
    mouseDown = false;
    const int b = w.activeBuildIndex();
    // With levelsIndexCount 5, level 5 wraps to scene 1 and the stored level is left as it was,
    // while level 3 stores 4 and loads 4.
    if (b == levelsIndexCount) {
        w.loadScene(1, eng::LoadMode::Replace);
        DidYouNextLevelPanel = false;
        NextLevelPanelClosed();
        time().timeScale = 1.0f;
        return;
    }
    // Stored before the load, which reads the value back, so the scene that opens is the one the
    // preferences name.
    w.prefs().setInt(kLevelKey, b + 1);
    w.loadScene(w.prefs().getInt(kLevelKey, 0), eng::LoadMode::Replace);
    DidYouNextLevelPanel = false;
    NextLevelPanelClosed();
}
