// Empty marker a level may put on a heart pickup; nothing looks it up.
#pragma once
#include "platform/Component.hpp"

class HeartPos : public eng::Component {
    ENG_COMPONENT(HeartPos)
public:
    bool isBehaviour() const override { return false; }
};
