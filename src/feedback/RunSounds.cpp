// Run sounds from the run flags, checked every frame.
#include "feedback/RunSounds.hpp"

#include "platform/Vibration.hpp"
#include "platform/World.hpp"
#include "player/PlayerManager.hpp"
#include "track/GameWinPointCalculate.hpp"

// Turns the shared run flags into sounds by polling them each frame. One-off sounds are latched by
// a bool that this class doesn't reset, while the music follows the current state.
void RunSounds::fields(eng::FieldVisitor& f) {
    f("tapClip", tapClip);
    f("musicClip", musicClip);
    f("musicVolume", musicVolume);
    f("deathClip", deathClip);
    f("perfectVibration", perfectVibration);
}

void RunSounds::frame() {
    const PlayerManager* flags = PlayerManager::Instance.get();
    auto* audio = world().service<eng::Audio>();
    if (!flags || !audio) return;
    if (flags->gameStart && !_started) {
        _started = true;
        audio->play(tapClip);
    }
    if (flags->death && !_dead) {
        _dead = true;
        audio->play(deathClip);
    }
    const bool running = flags->gameStart && !flags->death && !flags->victory;
    // Checked by handle each frame, so a loop that is no longer playing is started again during
    // the run.
    if (running && !audio->playing(music_)) music_ = audio->loop(musicClip, musicVolume, *this);
    if (!running && music_) {
        audio->stop(music_);
        // An empty handle keeps later frames from stopping it again.
        music_ = {};
    }
    if (flags->victory && !_judged) judgeFinish();
}

// Returns without setting the latch while the count is pending, so frame() tries again next frame.
void RunSounds::judgeFinish() {
    const GameWinPointCalculate* points = GameWinPointCalculate::Instance.get();
    // The count is made at the fixed step after the finish start asks for it.
    if (!points || points->winPointCalculate) return;
    _judged = true;
    // An empty target list would pass as 0 >= 0, so it is ruled out first.
    const bool perfect =
        !points->targetSkinies.empty() && points->pointCount >= static_cast<int>(points->targetSkinies.size());
    if (perfect)
        if (auto* motor = world().service<eng::Vibration>()) motor->pattern(perfectVibration);
}
