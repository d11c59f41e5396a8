// Carries the player from level to level: level number and tap-to-start panels until the
// first press (latched in mouseDown), return and next-level panels on request, and the two
// buttons that reload or advance. Survives scene loads. Children: 0 return, 1 next-level,
// 2 level panel (2/0 its scaled body, 2/0/0/0 its text), 3 tap-to-start.
#pragma once
#include <string>

#include "platform/Component.hpp"

class LevelSystem : public eng::Component {
    ENG_COMPONENT(LevelSystem)
public:
    static constexpr std::string_view kLoadChecks =
        "four children (return, next-level, level and tap-to-start panels); the level panel's body at 2/0 and a text "
        "component at 2/0/0/0 for the level number.";
    bool DidYouReturnPanel = false;
    bool DidYouNextLevelPanel = false;

private:
    int levelsIndexCount = 0;
    bool levelIndexWork = true;
    float _previousTimeScale = 0.0f;

public:
    bool mouseDown = false;

    static inline eng::Ref<LevelSystem> Instance;

    void ReturnPanelOpen();
    void ReturnPanelClosed();
    void NextLevelPanelOpen();
    void NextLevelPanelClosed();
    void TapToPanelOpen();
    void TapToPanelClosed();
    // Shows the level panel and grows its body toward full size.
    void LevelPanelOpen();
    // Shrinks the level panel's body at once and hides the panel when that completes.
    void LevelPanelClosed();
    // Return button: restarts the current level at normal speed.
    void ReturnBtnClick();
    // Next-level button: stores and loads the next level, or the first after the last.
    void NextBtnClick();

    void fields(eng::FieldVisitor& f) override;
    std::span<const eng::Operation> operations() const override;
    void created() override;
    void start() override;
    void frame() override;
    void checkScene(eng::SceneCheck& check) const override;

private:
    void showChild(std::size_t index, bool visible);
    void showLevelNumber(int buildIndex);
    std::string line_; // reused for the per-frame log lines
};
