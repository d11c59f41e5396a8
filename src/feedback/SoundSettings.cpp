// The stored switches, applied at start.
#include "feedback/SoundSettings.hpp"

#include "feedback/SoundSwitch.hpp"
#include "platform/Audio.hpp"
#include "platform/Vibration.hpp"
#include "platform/World.hpp"

// An unset key reads as 1, so both switches start on. Only a stored 0 mutes the sound or disables
// the motor.
void SoundSettings::created() {
    eng::World& w = world();
    if (auto* audio = w.service<eng::Audio>()) audio->setMuted(w.prefs().getInt(SoundSwitch::kSoundKey, 1) == 0);
    if (auto* motor = w.service<eng::Vibration>())
        motor->setEnabled(w.prefs().getInt(SoundSwitch::kVibrationKey, 1) != 0);
}
