// The pause button and menu of a level: the button (or Esc, or the key "pause" that the page
// sends when it comes back from a hidden tab) pauses the World and opens the menu; RESUME
// closes it, RESTART resumes and restarts the level as TRY AGAIN does, and the sound and
// vibration switches flip "soundOn" and "vibrationOn" in the key-value store.
#pragma once
#include "platform/Component.hpp"

namespace eng {
class Text;
}

class PauseMenu final : public eng::Component {
    ENG_COMPONENT(PauseMenu)
public:
    eng::Ref<eng::GameObject> menu;
    eng::Ref<eng::Text> soundLabel;
    eng::Ref<eng::Text> vibrationLabel;

    void fields(eng::FieldVisitor& f) override;
    std::span<const eng::Operation> operations() const override;
    bool runsWhilePaused() const override { return true; }
    void frame() override;

    // Button operations.
    void Pause();
    void Resume();
    void Restart();
    void ToggleSound();
    void ToggleVibration();

    // A level is being played: she has started and neither died nor reached the finish.
    static bool canPause();

private:
    void showSwitches();
};
