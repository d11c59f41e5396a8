// Applies the stored sound and vibration switches ("soundOn", "vibrationOn"; on when never
// set) when created. On an object that lives from the game's start, so the switches hold before
// any switch button has been shown.
#pragma once
#include "platform/Component.hpp"

class SoundSettings : public eng::Component {
    ENG_COMPONENT(SoundSettings)
public:
    bool isBehaviour() const override { return false; }
    void created() override;
};
