// The run's own sounds, from the shared run flags: a tap when the run starts, the music loop
// while she runs (not before the tap, after a death or past the finish start), a death sound,
// and a vibration pattern when the finish scores a perfect look. Listens only; changes nothing.
#pragma once
#include <string>
#include <vector>

#include "platform/Audio.hpp"
#include "platform/Component.hpp"

class RunSounds : public eng::Component {
    ENG_COMPONENT(RunSounds)
public:
    std::string tapClip = "tap";
    std::string musicClip = "music";
    float musicVolume = 0.45f;
    std::string deathClip = "death";
    std::vector<int> perfectVibration{60, 50, 60, 50, 180}; // on, off, on, ... in milliseconds

    bool _started = false;
    bool _dead = false;
    bool _judged = false;

    void fields(eng::FieldVisitor& f) override;
    void frame() override;

private:
    void judgeFinish();
    eng::SoundHandle music_;
};
