// On the object that carries the character's trigger: when it touches an object with this tag,
// plays a clip and gives the phone a pulse. Walls (a "saw" whose marker says wall) can add a
// clip of their own, their breaking. Several of these on one object cover several tags.
#pragma once
#include <string>

#include "platform/Component.hpp"

class ContactSound : public eng::Component {
    ENG_COMPONENT(ContactSound)
public:
    std::string tag;
    std::string clip;
    float volume = 1.0f;
    int vibrateMs = 0;    // 0: no pulse
    std::string wallClip; // also played when the touched object is a wall; empty: none

    void fields(eng::FieldVisitor& f) override;
    void triggerEnter(eng::Collider& other) override;
};
