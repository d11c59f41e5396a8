// The pause button and menu of a level: the button (or Esc, or the key "pause" that the page
// sends when it comes back from a hidden tab) pauses the World and opens the menu; RESUME
// closes it, RESTART resumes and restarts the level as TRY AGAIN does; the menu's sound and
// vibration switches are SoundSwitch buttons.
#pragma once
#include "platform/Component.hpp"

class PauseMenu final : public eng::Component {
    ENG_COMPONENT(PauseMenu)
public:
    eng::Ref<eng::GameObject> menu;

    void fields(eng::FieldVisitor& f) override;
    std::span<const eng::Operation> operations() const override;
    bool runsWhilePaused() const override { return true; }
    void frame() override;

    // Button operations.
    void Pause();
    void Resume();
    void Restart();

    // A level is being played: she has started and neither died nor reached the finish.
    static bool canPause();
};
