// An outfit item following the slots of the character's outfit controller.
#include "player/SkinyState.hpp"

#include <algorithm>

#include "platform/GameObject.hpp"
#include "platform/SceneCheck.hpp"
#include "player/PlayerDressController.hpp"
#include "player/SceneContract.hpp"

void SkinyState::fields(eng::FieldVisitor& f) {
    f("type", type);
    f("setActive", setActive);
    f("oneTime", oneTime);
}

void SkinyState::checkScene(eng::SceneCheck& check) const {
    if (!sceneCarries<PlayerDressController>(check)) check.fail("needs a PlayerDressController");
}

// The slots decide and the list follows. Without a controller the item stays as it is, shown or
// hidden.
void SkinyState::fixedStep() {
    PlayerDressController* outfit = PlayerDressController::Instance.get();
    if (!outfit) return;
    eng::GameObject& self = gameObject();
    auto& worn = outfit->activeDress;
    if (outfit->wears(self)) {
        // Joining happens only on the step the item enters a slot; without this test it would be
        // added again every step.
        if (oneTime) return;
        self.setActive(true);
        setActive = true;
        if (self.compareTag("Untagged")) worn.push_back(self.ref());
        oneTime = true;
        return;
    }
    // Cleared so that the item can show itself and join again when it next enters a slot.
    oneTime = false;
    self.setActive(false);
    setActive = false;
    auto it =
        std::find_if(worn.begin(), worn.end(), [&](const eng::Ref<eng::GameObject>& r) { return r.get() == &self; });
    // No entry is normal: a hit may have erased it already, or the item was never removable.
    if (it != worn.end()) worn.erase(it);
}
