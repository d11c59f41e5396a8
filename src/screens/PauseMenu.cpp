// Pause: the World stops game time; the menu stays live through runsWhilePaused.
#include "screens/PauseMenu.hpp"

#include "platform/GameObject.hpp"
#include "platform/Input.hpp"
#include "platform/World.hpp"
#include "player/PlayerManager.hpp"
#include "screens/LevelSystem.hpp"

void PauseMenu::fields(eng::FieldVisitor& f) { f("menu", menu); }

std::span<const eng::Operation> PauseMenu::operations() const {
    static const eng::Operation ops[] = {
        eng::op<&PauseMenu::Pause>("Pause"),
        eng::op<&PauseMenu::Resume>("Resume"),
        eng::op<&PauseMenu::Restart>("Restart"),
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
