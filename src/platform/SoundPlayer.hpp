// Plays a named clip once when its "Play" operation runs: a button's click binding, an
// animation event or a timed call, so a scene can put a sound on any of them.
#pragma once
#include <string>

#include "platform/Component.hpp"

namespace eng {

class SoundPlayer final : public Component {
    ENG_COMPONENT(SoundPlayer)
public:
    std::string clip;
    float volume = 1.0f;

    bool isBehaviour() const override { return false; }
    void fields(FieldVisitor& f) override;
    std::span<const Operation> operations() const override;
    void Play();
};

} // namespace eng
