// The sound and vibration switches, kept in the key-value store.
#include "feedback/SoundSwitch.hpp"

#include "platform/Audio.hpp"
#include "platform/Vibration.hpp"
#include "platform/World.hpp"

// Keeps the switch's state in the key-value store alone: on() reads it afresh, Toggle writes the
// opposite value, and apply passes the result to the engine service and the label.
void SoundSwitch::fields(eng::FieldVisitor& f) {
    f("vibration", vibration);
    f("label", label);
    f("onText", onText);
    f("offText", offText);
}

std::span<const eng::Operation> SoundSwitch::operations() const {
    static constexpr eng::Operation ops[] = {eng::op<&SoundSwitch::Toggle>("Toggle")};
    return ops;
}

bool SoundSwitch::on() const { return world().prefs().getInt(vibration ? kVibrationKey : kSoundKey, 1) != 0; }

void SoundSwitch::created() { apply(on()); }

void SoundSwitch::Toggle() {
    const bool next = !on();
    world().prefs().setInt(vibration ? kVibrationKey : kSoundKey, next ? 1 : 0);
    apply(next);
}

void SoundSwitch::apply(bool onNow) {
    eng::World& w = world();
    if (vibration) {
        if (auto* motor = w.service<eng::Vibration>()) motor->setEnabled(onNow);
    } else if (auto* audio = w.service<eng::Audio>()) {
        // Muting is the inverse of the switch: a stored 1 gives setMuted(false), while the
        // vibration motor takes onNow as it is.
        audio->setMuted(!onNow);
    }
    if (auto* text = label.get()) text->setText(onNow ? onText : offText);
}
