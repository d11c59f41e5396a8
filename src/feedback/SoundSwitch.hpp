// A switch button's state: sound (store key "soundOn") or, with vibration set, the phone's
// vibration ("vibrationOn"); 1 on, 0 off, on when never set. Applies the stored state when
// created, flips and stores it on "Toggle" (a click binding), and shows it on its label.
#pragma once
#include <string>

#include "platform/Component.hpp"
#include "platform/Text.hpp"

class SoundSwitch : public eng::Component {
    ENG_COMPONENT(SoundSwitch)
public:
    static constexpr const char* kSoundKey = "soundOn";
    static constexpr const char* kVibrationKey = "vibrationOn";

    bool vibration = false; // false: the sound switch
    eng::Ref<eng::TextComponent> label;
    std::string onText = "SOUND ON";
    std::string offText = "SOUND OFF";

    bool isBehaviour() const override { return false; }
    void fields(eng::FieldVisitor& f) override;
    std::span<const eng::Operation> operations() const override;
    void created() override;
    void Toggle();

    bool on() const;

private:
    void apply(bool on);
};
