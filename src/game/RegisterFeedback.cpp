// Registers the component classes of src/feedback/ (the run's sounds and their switches, the confetti) and adds
// the sound and vibration services, with the game's clips.
#include "feedback/ContactSound.hpp"
#include "feedback/GameSounds.hpp"
#include "feedback/PerfectConfetti.hpp"
#include "feedback/RunSounds.hpp"
#include "feedback/SoundSettings.hpp"
#include "feedback/SoundSwitch.hpp"
#include "game/SubsystemRegistration.hpp"
#include "platform/Audio.hpp"
#include "platform/Vibration.hpp"

namespace game {

void registerFeedbackComponents(eng::ComponentRegistry& registry) {
    registry.add<ContactSound>();
    registry.add<RunSounds>();
    registry.add<SoundSwitch>();
    registry.add<SoundSettings>();
    registry.add<PerfectConfetti>();
}

void addFeedbackServices(eng::World& world) {
    // Silent until a front end attaches a device.
    addGameSounds(world.addService<eng::Audio>());
    world.addService<eng::Vibration>();
}

} // namespace game
