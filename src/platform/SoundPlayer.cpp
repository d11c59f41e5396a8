// A clip played on an operation.
#include "platform/SoundPlayer.hpp"

#include "platform/Audio.hpp"
#include "platform/World.hpp"

namespace eng {

// Play looks up the world's Audio service on each call and does nothing when there is none;
// operations() publishes it under the name "Play".
void SoundPlayer::fields(FieldVisitor& f) {
    f("clip", clip);
    f("volume", volume);
}

std::span<const Operation> SoundPlayer::operations() const {
    static constexpr Operation ops[] = {op<&SoundPlayer::Play>("Play")};
    return ops;
}

void SoundPlayer::Play() {
    if (auto* audio = world().service<Audio>()) audio->play(clip, volume);
}

} // namespace eng
