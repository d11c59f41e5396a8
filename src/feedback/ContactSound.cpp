// Sound and pulse on a tagged contact.
#include "feedback/ContactSound.hpp"

#include "platform/Audio.hpp"
#include "platform/Collider.hpp"
#include "platform/GameObject.hpp"
#include "platform/Vibration.hpp"
#include "platform/World.hpp"
#include "track/SawTypeCont.hpp"

// Filters trigger contacts by tag, then plays through the audio service and pulses through the
// vibration service. Either service may be absent without stopping the other.
void ContactSound::fields(eng::FieldVisitor& f) {
    f("tag", tag);
    f("clip", clip);
    f("volume", volume);
    f("vibrateMs", vibrateMs);
    f("wallClip", wallClip);
}

void ContactSound::triggerEnter(eng::Collider& other) {
    const eng::GameObject& touched = other.gameObject();
    if (!touched.compareTag(tag)) return;
    eng::World& w = world();
    if (auto* audio = w.service<eng::Audio>()) {
        audio->play(clip, volume);
        const auto* marker = touched.getComponent<SawTypeCont>();
        // Added on top of the normal clip, at the same volume. Touched objects without a
        // SawTypeCont have no marker, hence the null test.
        if (!wallClip.empty() && marker && marker->obstacleype == ObstacleType::wall) audio->play(wallClip, volume);
    }
    if (vibrateMs > 0)
        if (auto* motor = w.service<eng::Vibration>()) motor->pulse(vibrateMs);
}
