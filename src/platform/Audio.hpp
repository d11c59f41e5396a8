// The sound service: clips by name, played once or looped on a fixed set of voices, each with a
// volume; a master volume and mute; a listener. Without a device it stays silent and every call
// is cheap. Voices are made when a device is attached, so playing allocates nothing.
// Nothing runs per frame beyond stopping loops whose owner has gone.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AudioDevice.hpp"
#include "platform/Math.hpp"
#include "platform/Ref.hpp"
#include "platform/Service.hpp"

namespace eng {

class Component;

// A playing sound: a voice and its generation, so a stale handle never reaches a reused voice.
// Zero is no sound.
struct SoundHandle {
    std::uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
};

class Audio final : public Service {
public:
    ~Audio() override;
    void run(World& world, FramePhase phase) override;

    // A mono clip of float samples in [-1, 1], made by make() when a device is attached (a silent
    // world never pays for it); voices is how many of it can sound at once (a new one cuts the
    // oldest). Clips added after attach() are made and uploaded at once.
    using ClipMaker = std::function<std::vector<float>()>;
    void addClip(std::string name, ClipMaker make, int sampleRate, int voices = 4);
    bool hasClip(std::string_view name) const;
    // Takes the device (null: silent) and uploads every clip to it.
    void attach(std::unique_ptr<AudioDevice> device);
    AudioDevice* device() const { return device_.get(); }

    // Plays the clip once at volume (0..1); no sound when muted, without a device or for an
    // unknown clip.
    SoundHandle play(std::string_view clip, float volume = 1.0f);
    // Plays the clip looped until stop(), or until owner is destroyed or inactive. Muted, it
    // waits silent and sounds when unmuted.
    SoundHandle loop(std::string_view clip, float volume, Component& owner);
    void stop(SoundHandle sound);
    bool playing(SoundHandle sound) const;
    void setVolume(SoundHandle sound, float volume);
    void stopAll();

    void setMasterVolume(float volume);
    // Muted is silent and still: one-shots stop, loops pause, nothing new starts.
    void setMuted(bool muted);
    bool muted() const { return muted_; }
    void setListener(Vec3 position, Vec3 forward, Vec3 up);

private:
    struct Clip {
        std::string name;
        ClipMaker make;
        int sampleRate = 0;
        int voices = 0;
        unsigned buffer = 0;
        std::size_t firstVoice = 0; // its voices are [firstVoice, firstVoice + voices)
    };
    struct Voice {
        unsigned source = 0;
        std::uint32_t generation = 1;
        std::uint64_t startedAt = 0; // play order, to cut the oldest
        bool looped = false;
        bool wanted = false; // a loop that should sound (paused while muted)
        Ref<Component> owner;
    };
    const Clip* findClip(std::string_view name) const;
    void upload(Clip& clip);
    Voice* voiceOf(SoundHandle sound);
    const Voice* voiceOf(SoundHandle sound) const;
    SoundHandle start(const Clip& clip, float volume, bool looped);

    std::unique_ptr<AudioDevice> device_;
    std::vector<Clip> clips_;
    std::vector<Voice> voices_;
    std::uint64_t plays_ = 0;
    float master_ = 1.0f;
    bool muted_ = false;
};

} // namespace eng
