// The start scene's delay: holds the start scene on screen for 2.2 s of game time, then loads
// the level stored under "kacincilevel" (the first level on the very first start).
#pragma once
#include "platform/Component.hpp"
#include "platform/Routine.hpp"

class startGame : public eng::Component {
    ENG_COMPONENT(startGame)
public:
    void start() override;

private:
    eng::Routine waitThenLoad();
    void loadFirstLevelInstead(int stored, const char* why);
};
