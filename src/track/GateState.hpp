// Marker on an outfit gate (tag "gate"): the item this gate puts on. Level data only;
// the character's outfit controller reads it on contact.
#pragma once
#include "platform/Component.hpp"
#include "track/DressType.hpp"
#include "track/SawType.hpp"

class GateState : public eng::Component {
    ENG_COMPONENT(GateState)
public:
    DressType type = DressType::c1Dress;
    SawType sawType = SawType::dress; // carried with the level data, read by nothing

    bool isBehaviour() const override { return false; }
    void fields(eng::FieldVisitor& f) override {
        f("type", type);
        f("sawType", sawType);
    }
};
