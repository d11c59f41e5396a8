// Pause: the World stops game time; the menu stays live through runsWhilePaused.
#include "screens/PauseMenu.hpp"

#include "platform/GameObject.hpp"
#include "platform/Input.hpp"
#include "platform/KeyValueStore.hpp"
#include "platform/Text.hpp"
#include "platform/World.hpp"
#include "player/PlayerManager.hpp"
#include "screens/LevelSystem.hpp"

namespace {

constexpr const char* kSoundKey = "soundOn";
constexpr const char* kVibrationKey = "vibrationOn";

void setLabel(eng::Text* label, const char* on, const char* off, bool value) {
    const char* want = value ? on : off;
    if (label && label->text() != want) label->setText(want);
}

} // namespace

void PauseMenu::fields(eng::FieldVisitor& f) {
    f("menu", menu);
    f("soundLabel", soundLabel);
    f("vibrationLabel", vibrationLabel);
}

std::span<const eng::Operation> PauseMenu::operations() const {
    static const eng::Operation ops[] = {
        eng::op<&PauseMenu::Pause>("Pause"),
        eng::op<&PauseMenu::Resume>("Resume"),
        eng::op<&PauseMenu::Restart>("Restart"),
        eng::op<&PauseMenu::ToggleSound>("ToggleSound"),
        eng::op<&PauseMenu::ToggleVibration>("ToggleVibration"),
    };
    return ops;
}

bool PauseMenu::canPause() {
    const auto* flags = PlayerManager::Instance.get();
    return flags && flags->gameStart && !flags->death && !flags->victory;
}

void PauseMenu::frame() {
    const eng::Input& input = world().input();
    // "pause" (the page back from a hidden tab) only ever pauses; Esc toggles.
    if (input.keyReleased("pause")) Pause();
    if (!input.keyReleased("escape")) return;
    if (world().paused())
        Resume();
    else
        Pause();
}

void PauseMenu::Pause() {
    if (world().paused() || !canPause()) return;
    world().setPaused(true);
    showSwitches();
    if (auto* shown = menu.get()) shown->setActive(true);
}

void PauseMenu::Resume() {
    if (auto* shown = menu.get()) shown->setActive(false);
    world().setPaused(false);
}

void PauseMenu::Restart() {
    // Unpause first: the reload and everything after it runs in game time.
    Resume();
    if (auto* panels = LevelSystem::Instance.get()) panels->ReturnBtnClick();
}

void PauseMenu::ToggleSound() {
    auto& prefs = world().prefs();
    prefs.setInt(kSoundKey, prefs.getInt(kSoundKey, 1) != 0 ? 0 : 1);
    showSwitches();
}

void PauseMenu::ToggleVibration() {
    auto& prefs = world().prefs();
    prefs.setInt(kVibrationKey, prefs.getInt(kVibrationKey, 1) != 0 ? 0 : 1);
    showSwitches();
}

void PauseMenu::showSwitches() {
    auto& prefs = world().prefs();
    setLabel(soundLabel.get(), "SOUND: ON", "SOUND: OFF", prefs.getInt(kSoundKey, 1) != 0);
    setLabel(vibrationLabel.get(), "VIBRATION: ON", "VIBRATION: OFF", prefs.getInt(kVibrationKey, 1) != 0);
}
