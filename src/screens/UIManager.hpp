// The home, win and fail screens of the main-scene layout: screens fade in and out, their
// buttons ask GameManager for the next level or a reload, and the win and fail screens open
// on GameEvents' events (raised from GameManager's flags when editorControlForUI is set).
#pragma once
#include "platform/Button.hpp"
#include "platform/Component.hpp"
#include "platform/Image.hpp"

class UIManager : public eng::Component {
    ENG_COMPONENT(UIManager)
public:
    static constexpr std::string_view kLoadChecks =
        "`uiBackground`, `winImage`, `winImage2`, `loseImage`, `loseImage2`, `startButton`, `restartButton` and "
        "`nextLevelButton` are set, and each button's object has an `Image` to fade.";
    bool editorControlForUI = false;

    // Button handlers, bound to the buttons in the scene.
    void StartButton();
    void NextLevelButton();
    void FailButton();
    // Subscribed to GameEvents' win and fail events.
    void SetLevelFinishedScreen();
    void SetLevelFailedScreen();

    void fields(eng::FieldVisitor& f) override;
    std::span<const eng::Operation> operations() const override;
    void checkScene(eng::SceneCheck& check) const override;
    void start() override;
    void frame() override;

private:
    eng::Ref<eng::Image> uiBackground;
    eng::Ref<eng::Button> startButton;
    eng::Ref<eng::Button> restartButton;
    eng::Ref<eng::Button> nextLevelButton;
    eng::Ref<eng::Image> winImage;
    eng::Ref<eng::Image> winImage2;
    eng::Ref<eng::Image> loseImage;
    eng::Ref<eng::Image> loseImage2;
    float uITimingVariable = 0.6f;

    void SetHomeScreen();
    void DisplayUI(eng::Image* image);
    void DisappearUI(eng::Image* image);
    static eng::Image* imageOf(const eng::Ref<eng::Button>& button);
    static void setInteractable(const eng::Ref<eng::Button>& button, bool on);
};
