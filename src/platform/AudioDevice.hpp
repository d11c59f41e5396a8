// An open OpenAL device and its one context: the speakers (OpenAL Soft on the desktop, Web
// Audio on the page), which mix on their own thread, or a loopback device (desktop only) that
// mixes only when render() asks, so a test hears a run in exact game frames.
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace eng {

class AudioDevice {
public:
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // The system's default output; null with a message when there is none.
    static std::unique_ptr<AudioDevice> openSpeakers(std::string* error);
    // A loopback device of float stereo at sampleRate (ALC_SOFT_loopback; float, as OpenAL Soft
    // dithers integer output); null with a message where the extension is missing (the page).
    static std::unique_ptr<AudioDevice> openLoopback(int sampleRate, std::string* error);

    bool loopback() const { return loopback_; }
    int sampleRate() const { return sampleRate_; } // the loopback's; 0 for the speakers
    // Loopback only: mixes frames.size() / 2 stereo frames into frames now.
    void render(std::span<float> frames);
    // Stops and restarts the device's mixing (a hidden page); no-ops where unsupported.
    void pause();
    void resume();
    // Makes this device's context the current one for the calls that follow.
    void makeCurrent();

private:
    AudioDevice() = default;
    void* device_ = nullptr;  // ALCdevice
    void* context_ = nullptr; // ALCcontext
    bool loopback_ = false;
    int sampleRate_ = 0;
};

} // namespace eng
