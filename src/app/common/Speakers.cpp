// The speakers for the window and the page.
#include "app/common/Speakers.hpp"

#include <cstdio>

#include "platform/Audio.hpp"

namespace app {

bool attachSpeakers(eng::World& world) {
    auto* audio = world.service<eng::Audio>();
    if (!audio) return false;
    std::string error;
    auto device = eng::AudioDevice::openSpeakers(&error);
    if (!device) {
        std::fprintf(stderr, "runway: %s, playing silent\n", error.c_str());
        return false;
    }
    audio->attach(std::move(device));
    return true;
}

} // namespace app
