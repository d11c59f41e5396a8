// On each outfit item of the character: every fixed step it shows itself and joins the worn
// list (if removable, tag "Untagged") while it is in a slot, and hides itself and leaves the
// list once it is in none. So the list follows the slots one fixed step late.
#pragma once
#include <string>

#include "platform/Component.hpp"

class SkinyState : public eng::Component {
    ENG_COMPONENT(SkinyState)
public:
    static constexpr std::string_view kLoadChecks = "the scene carries a `PlayerDressController`.";
    std::string type;       // the item's slot: "dress", "hair", "shose" or "skirt"
    bool setActive = false; // shown because it is in a slot; read by nobody
    bool oneTime = false;   // has shown itself (and joined the list) since it entered a slot

    void fields(eng::FieldVisitor& f) override;
    void fixedStep() override;
    void checkScene(eng::SceneCheck& check) const override;
};
