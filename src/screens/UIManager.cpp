// Screen fades and button handlers of the main-scene layout.
#include "screens/UIManager.hpp"

#include "flow/GameEvents.hpp"
#include "flow/GameManager.hpp"
#include "platform/GameObject.hpp"
#include "platform/SceneCheck.hpp"
#include "platform/Tween.hpp"

void UIManager::fields(eng::FieldVisitor& f) {
    f("editorControlForUI", editorControlForUI);
    f("uiBackground", uiBackground);
    f("startButton", startButton);
    f("restartButton", restartButton);
    f("nextLevelButton", nextLevelButton);
    f("winImage", winImage);
    f("winImage2", winImage2);
    f("loseImage", loseImage);
    f("loseImage2", loseImage2);
    f("uITimingVariable", uITimingVariable);
}

std::span<const eng::Operation> UIManager::operations() const {
    static constexpr eng::Operation ops[] = {
        eng::op<&UIManager::StartButton>("StartButton"),
        eng::op<&UIManager::NextLevelButton>("NextLevelButton"),
        eng::op<&UIManager::FailButton>("FailButton"),
        eng::op<&UIManager::SetLevelFinishedScreen>("SetLevelFinishedScreen"),
        eng::op<&UIManager::SetLevelFailedScreen>("SetLevelFailedScreen"),
    };
    return ops;
}

void UIManager::checkScene(eng::SceneCheck& check) const {
    // Each reference is paired with its field name, so one loop can report exactly which one is
    // unset.
    const std::pair<const char*, const eng::Ref<eng::Image>*> images[] = {
        {"uiBackground", &uiBackground}, {"winImage", &winImage},     {"winImage2", &winImage2},
        {"loseImage", &loseImage},       {"loseImage2", &loseImage2},
    };
    for (auto& [name, image] : images)
        if (!*image) check.fail(std::string(name) + " is not set");
    const std::pair<const char*, const eng::Ref<eng::Button>*> buttons[] = {
        {"startButton", &startButton}, {"restartButton", &restartButton}, {"nextLevelButton", &nextLevelButton}};
    for (auto& [name, button] : buttons) {
        if (!*button) check.fail(std::string(name) + " is not set");
        // imageOf gives null for an unset button too, so a missing button reports both failures.
        if (!imageOf(*button)) check.fail(std::string(name) + " needs an Image on its object to fade");
    }
}

void UIManager::start() {
    // Comes before the events are looked up, so the home screen appears even when there is no
    // GameEvents to subscribe to.
    SetHomeScreen();
    if (GameEvents* events = GameEvents::Instance.get()) {
        events->GameFailActions.subscribe(Event::bind<&UIManager::SetLevelFailedScreen>(*this));
        events->GameWinActions.subscribe(Event::bind<&UIManager::SetLevelFinishedScreen>(*this));
    }
}

void UIManager::frame() {
    if (!editorControlForUI) return;
    GameManager* manager = GameManager::Instance.get();
    GameEvents* events = GameEvents::Instance.get();
    // With either one absent the flags are left as they are, so a finished level is still
    // announced once both exist.
    if (!manager || !events) return;
    if (manager->levelCompleted) {
        // The event is raised before the flag is cleared, so subscribers called during it can
        // still read the flag as set. Clearing it afterwards makes one completion raise one event
        // rather than one per frame. The failure below follows the same order.
        events->ActivateGameWinActions();
        manager->levelCompleted = false;
    }
    if (manager->levelFailed) {
        events->ActivateGameFailActions();
        manager->levelFailed = false;
    }
}

// ---- screens ----

void UIManager::SetHomeScreen() {
    DisplayUI(uiBackground.get());
    DisplayUI(imageOf(startButton));
    setInteractable(startButton, true);
}

void UIManager::StartButton() {
    DisappearUI(imageOf(startButton));
    DisappearUI(uiBackground.get());
    // Takes effect at once while the fade is still running, so a second press during the fade
    // can't ask for another level. The load is requested without waiting for the fade to end.
    setInteractable(startButton, false);
    if (GameManager* manager = GameManager::Instance.get()) manager->LoadNextLevel();
}

void UIManager::SetLevelFinishedScreen() {
    // Fading in reactivates the button's object, which NextLevelButton's fade-out leaves inactive.
    // Interaction is a separate switch and has to be turned back on as well.
    DisplayUI(imageOf(nextLevelButton));
    setInteractable(nextLevelButton, true);
    DisplayUI(winImage.get());
    DisplayUI(winImage2.get());
}

void UIManager::NextLevelButton() {
    DisappearUI(imageOf(nextLevelButton));
    setInteractable(nextLevelButton, false);
    DisappearUI(winImage.get());
    DisappearUI(winImage2.get());
    if (GameManager* manager = GameManager::Instance.get()) manager->LoadNextLevel();
}

void UIManager::SetLevelFailedScreen() {
    DisplayUI(loseImage.get());
    DisplayUI(loseImage2.get());
    DisplayUI(imageOf(restartButton));
    setInteractable(restartButton, true);
}

// Undoes SetLevelFailedScreen piece by piece, then asks for the same scene again, where the other
// two buttons ask for the next level.
void UIManager::FailButton() {
    DisappearUI(imageOf(restartButton));
    setInteractable(restartButton, false);
    DisappearUI(loseImage.get());
    DisappearUI(loseImage2.get());
    if (GameManager* manager = GameManager::Instance.get()) manager->ReloadScene();
}

// ---- fades ----

void UIManager::DisplayUI(eng::Image* image) {
    if (!image) return;
    // The object may have been deactivated by an earlier fade-out, so it is activated first. Alpha
    // then starts from 0 whatever it was before, which gives the same full fade each time.
    image->gameObject().setActive(true);
    image->setAlpha(0.0f);
    eng::tweenAlpha(*image, 1.0f, uITimingVariable);
}

void UIManager::DisappearUI(eng::Image* image) {
    if (!image) return;
    image->setAlpha(1.0f);
    // The object goes inactive only when the fade completes, since hiding it sooner would cut the
    // fade short. The callback captures a reference and tests it, because the object may be
    // destroyed in the meantime.
    eng::tweenAlpha(*image, 0.0f, uITimingVariable).onComplete([object = image->gameObject().ref()] {
        if (object) object->setActive(false);
    });
}

// The image sits on the button's own object, so fading it out ends by deactivating the whole
// button. Null means an unset button or an object without an Image, and both fades accept that and
// do nothing.
eng::Image* UIManager::imageOf(const eng::Ref<eng::Button>& button) {
    eng::Button* b = button.get();
    return b ? b->gameObject().getComponent<eng::Image>() : nullptr;
}

void UIManager::setInteractable(const eng::Ref<eng::Button>& button, bool on) {
    if (eng::Button* b = button.get()) b->setInteractable(on);
}
