// The sound service on OpenAL: one buffer per clip, a few sources per clip bound to it once.
#include "platform/Audio.hpp"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>

#include "platform/Component.hpp"

namespace eng {

namespace {

// A handle packs two numbers: the voice index plus one in the low 16 bits and the low 16 bits of
// that voice's generation above them.
constexpr std::uint32_t kIndexBits = 16;
constexpr std::uint32_t kIndexMask = (1u << kIndexBits) - 1u;

// NaN and infinities become silence, since clamp would let a NaN through to OpenAL.
float gain(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

} // namespace

Audio::~Audio() {
    // Sources go before buffers, because OpenAL refuses to delete a buffer still bound to a
    // source. The device_ member outlives this body, so its context is still there for these
    // calls.
    if (!device_) return;
    device_->makeCurrent();
    for (auto& v : voices_) alDeleteSources(1, &v.source);
    for (auto& c : clips_) alDeleteBuffers(1, &c.buffer);
}

void Audio::run(World&, FramePhase phase) {
    if (phase != FramePhase::Late || !device_) return;
    for (auto& v : voices_) {
        if (!v.wanted) continue;
        Component* owner = v.owner.get();
        if (owner && !owner->isDestroyed() && owner->isActiveAndEnabled()) continue;
        v.wanted = false;
        // Raising the generation makes handles to the ended loop stale, so they cannot touch the
        // sound that uses this voice next.
        ++v.generation;
        alSourceStop(v.source);
    }
}

void Audio::addClip(std::string name, ClipMaker make, int sampleRate, int voices) {
    Clip c;
    c.name = std::move(name);
    c.make = std::move(make);
    c.sampleRate = sampleRate;
    // At least one voice, so start() always finds one to pick.
    c.voices = std::max(voices, 1);
    clips_.push_back(std::move(c));
    if (device_) upload(clips_.back());
}

bool Audio::hasClip(std::string_view name) const { return findClip(name) != nullptr; }

const Audio::Clip* Audio::findClip(std::string_view name) const {
    for (const auto& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}

void Audio::attach(std::unique_ptr<AudioDevice> device) {
    // Replacing the device closes the old one, so the old voices' source names mean nothing
    // afterwards; the list is emptied and upload() rebuilds it for the new device.
    device_ = std::move(device);
    voices_.clear();
    if (!device_) return;
    device_->makeCurrent();
    for (auto& c : clips_) upload(c);
    setMasterVolume(master_);
}

void Audio::upload(Clip& clip) {
    device_->makeCurrent();
    std::vector<std::int16_t> pcm;
    // Clamping first keeps the scaled value within 16 bits: 1.0 gives 32767, and 1.5 gives the
    // same instead of overflowing.
    for (float s : clip.make()) pcm.push_back(static_cast<std::int16_t>(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    alGenBuffers(1, &clip.buffer);
    alBufferData(clip.buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * 2), clip.sampleRate);
    // Voices of one clip lie side by side in voices_: with two clips of four voices, the first
    // owns 0 to 3 and the second 4 to 7.
    clip.firstVoice = voices_.size();
    for (int i = 0; i < clip.voices; ++i) {
        Voice v;
        alGenSources(1, &v.source);
        // Binding the buffer once here: rebinding on each play would allocate inside OpenAL.
        alSourcei(v.source, AL_BUFFER, static_cast<ALint>(clip.buffer));
        // At the listener: heard alike wherever the game is, with no distance fall-off.
        alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
        voices_.push_back(v);
    }
}

SoundHandle Audio::start(const Clip& clip, float volume, bool looped) {
    device_->makeCurrent();
    // A free voice of this clip, else the one that started first.
    Voice* pick = nullptr;
    for (std::size_t i = clip.firstVoice; i < clip.firstVoice + static_cast<std::size_t>(clip.voices); ++i) {
        Voice& v = voices_[i];
        ALint state = AL_STOPPED;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        // wanted counts as busy by itself, because a loop started while muted has never been
        // played and its source reports neither playing nor paused.
        bool busy = v.wanted || state == AL_PLAYING || state == AL_PAUSED;
        if (!busy) {
            pick = &v;
            break;
        }
        if (!pick || v.startedAt < pick->startedAt) pick = &v;
    }
    Voice& v = *pick;
    alSourceStop(v.source);
    // The voice may be cut from an earlier sound, whose handle must stop matching before the new
    // one is made.
    ++v.generation;
    v.startedAt = ++plays_;
    v.looped = looped;
    v.wanted = looped;
    // Clears the owner left by an earlier loop; loop() sets the new one after this returns.
    v.owner = {};
    alSourcei(v.source, AL_LOOPING, looped ? AL_TRUE : AL_FALSE);
    alSourcef(v.source, AL_GAIN, gain(volume));
    if (!muted_) alSourcePlay(v.source);
    auto index = static_cast<std::uint32_t>(&v - voices_.data());
    // Voice index 2 at generation 3 gives 3 + 3 * 65536 = 196611. The added one keeps voice 0 from
    // producing the zero that means no sound.
    return SoundHandle{(index + 1) | ((v.generation & kIndexMask) << kIndexBits)};
}

SoundHandle Audio::play(std::string_view clip, float volume) {
    // A one-shot asked for while muted is dropped, not delayed, whereas loop() still claims a
    // voice.
    const Clip* c = device_ && !muted_ ? findClip(clip) : nullptr;
    return c ? start(*c, volume, false) : SoundHandle{};
}

SoundHandle Audio::loop(std::string_view clip, float volume, Component& owner) {
    const Clip* c = device_ ? findClip(clip) : nullptr;
    if (!c) return {};
    SoundHandle h = start(*c, volume, true);
    // The handle was made just now, so voiceOf() finds its voice.
    voiceOf(h)->owner = owner.ref<Component>();
    return h;
}

Audio::Voice* Audio::voiceOf(SoundHandle sound) {
    return const_cast<Voice*>(static_cast<const Audio*>(this)->voiceOf(sound));
}

const Audio::Voice* Audio::voiceOf(SoundHandle sound) const {
    if (!sound) return nullptr;
    // If the low bits are zero, the subtraction wraps to the largest index and the range check
    // below rejects it.
    std::uint32_t index = (sound.value & kIndexMask) - 1u;
    if (index >= voices_.size()) return nullptr;
    const Voice& v = voices_[index];
    // Only 16 generation bits fit in a handle, so the voice's counter is masked the same way
    // before comparing.
    return (v.generation & kIndexMask) == (sound.value >> kIndexBits) ? &v : nullptr;
}

void Audio::stop(SoundHandle sound) {
    Voice* v = voiceOf(sound);
    if (!v) return;
    device_->makeCurrent();
    v->wanted = false;
    ++v->generation;
    alSourceStop(v->source);
}

bool Audio::playing(SoundHandle sound) const {
    const Voice* v = voiceOf(sound);
    if (!v) return false;
    // A loop paused by mute still counts as playing, as it will sound again when unmuted.
    if (v->wanted) return true;
    device_->makeCurrent();
    ALint state = AL_STOPPED;
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void Audio::setVolume(SoundHandle sound, float volume) {
    if (Voice* v = voiceOf(sound)) {
        device_->makeCurrent();
        alSourcef(v->source, AL_GAIN, gain(volume));
    }
}

void Audio::stopAll() {
    if (!device_) return;
    device_->makeCurrent();
    for (auto& v : voices_) {
        v.wanted = false;
        ++v.generation;
        alSourceStop(v.source);
    }
}

void Audio::setMasterVolume(float volume) {
    // Kept even without a device; attach() applies it later.
    master_ = gain(volume);
    if (!device_) return;
    device_->makeCurrent();
    alListenerf(AL_GAIN, master_);
}

void Audio::setMuted(bool muted) {
    // Repeating the current state must do nothing: a second unmute would call alSourcePlay on
    // loops already playing, which restarts them from the beginning.
    if (muted == muted_) return;
    muted_ = muted;
    if (!device_) return;
    device_->makeCurrent();
    for (auto& v : voices_) {
        if (muted && v.wanted)
            alSourcePause(v.source);
        else if (muted)
            alSourceStop(v.source);
        else if (v.wanted)
            alSourcePlay(v.source);
    }
}

void Audio::setListener(Vec3 position, Vec3 forward, Vec3 up) {
    if (!device_) return;
    device_->makeCurrent();
    alListener3f(AL_POSITION, position.x, position.y, position.z);
    const float orientation[] = {forward.x, forward.y, forward.z, up.x, up.y, up.z};
    alListenerfv(AL_ORIENTATION, orientation);
}

} // namespace eng
