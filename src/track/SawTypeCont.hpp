// Marker on a damaging obstacle (tag "saw"): whether it is a wall or a saw.
// A wall swaps its children 0 and 1 when hit; a saw stays as it is.
#pragma once
#include "platform/Component.hpp"
#include "track/ObstacleType.hpp"

class SawTypeCont : public eng::Component {
    ENG_COMPONENT(SawTypeCont)
public:
    ObstacleType obstacleype = ObstacleType::wall;

    bool isBehaviour() const override { return false; }
    void fields(eng::FieldVisitor& f) override { f("obstacleype", obstacleype); }
};
