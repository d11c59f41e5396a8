// The state probe reads the world only; tests assert on it instead of reading pixels.
#include "app/web/Probe.hpp"

#include <nlohmann/json.hpp>

#include "platform/Text.hpp"
#include "player/PlayerStateControl.hpp"
#include "screens/LevelSystem.hpp"
#include "track/GameWinPointCalculate.hpp"

namespace app {

// Builds a new JSON object on each call from the world and three singletons. A singleton that
// isn't there leaves its keys out, so a reader has to test for a key before using it.
std::string probeState(eng::World& world) {
    nlohmann::json j;
    j["scene"] = world.activeBuildIndex();
    j["frame"] = world.time().frameCount;
    if (LevelSystem* ls = LevelSystem::Instance.get()) {
        j["mouseDown"] = ls->mouseDown;
        j["returnPanelRequested"] = ls->DidYouReturnPanel;
        j["nextPanelRequested"] = ls->DidYouNextLevelPanel;
        nlohmann::json panels = nlohmann::json::array();
        for (std::size_t i = 0; i < ls->gameObject().childCount(); ++i)
            panels.push_back(ls->gameObject().child(i)->activeInHierarchy());
        j["panels"] = panels; // return, next level, level number, tap to start
        // The level number's text sits three first-children below the third panel. The walk stops
        // at a null, and "levelText" is then left out.
        eng::GameObject* label = ls->gameObject().child(2);
        for (int depth = 0; label && depth < 3; ++depth) label = label->child(0);
        if (label)
            if (auto* text = label->getComponent<eng::TextComponent>()) j["levelText"] = text->text();
    }
    if (PlayerStateControl* p = PlayerStateControl::Instance.get()) {
        eng::Vec3 pos = p->transform().position();
        eng::Vec3 local = p->transform().localPosition();
        // Three plain numbers in braces become a JSON array, [x, y, z], not an object.
        j["player"] = {pos.x, pos.y, pos.z};
        j["playerLocal"] = {local.x, local.y, local.z};
    }
    if (GameWinPointCalculate* score = GameWinPointCalculate::Instance.get()) {
        nlohmann::json labels = nlohmann::json::array();
        // A missing label gives an empty string, so the array keeps three entries and an index
        // still means the same label.
        for (auto* t : {score->textOne.get(), score->textTwo.get(), score->textTree.get()})
            labels.push_back(t ? t->text() : std::string());
        j["scores"] = labels; // the three score labels as shown
    }
    return j.dump();
}

} // namespace app
