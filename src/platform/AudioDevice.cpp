// OpenAL devices: the speakers and the loopback renderer.
#include "platform/AudioDevice.hpp"

#include <AL/al.h>
#include <AL/alc.h>
#ifndef __EMSCRIPTEN__
#include <AL/alext.h> // the loopback device; the page has no such header
#endif

namespace eng {

namespace {

// The header holds device and context as void pointers so that its users need no OpenAL headers;
// these two restore the types.
ALCdevice* dev(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* ctx(void* p) { return static_cast<ALCcontext*>(p); }

} // namespace

// The order matters: a context is released before it is destroyed, and a device closes only once
// its contexts are gone. Either pointer may be null, which lets the open functions drop a
// half-opened object on failure.
AudioDevice::~AudioDevice() {
    if (context_) {
        if (alcGetCurrentContext() == ctx(context_)) alcMakeContextCurrent(nullptr);
        alcDestroyContext(ctx(context_));
    }
    if (device_) alcCloseDevice(dev(device_));
}

std::unique_ptr<AudioDevice> AudioDevice::openSpeakers(std::string* error) {
    std::unique_ptr<AudioDevice> d(new AudioDevice());
    d->device_ = alcOpenDevice(nullptr);
    if (!d->device_) {
        *error = "no sound device";
        return nullptr;
    }
    d->context_ = alcCreateContext(dev(d->device_), nullptr);
    if (!d->context_) {
        *error = "the sound device refused a context";
        return nullptr;
    }
    d->makeCurrent();
    return d;
}

#ifdef __EMSCRIPTEN__
std::unique_ptr<AudioDevice> AudioDevice::openLoopback(int, std::string* error) {
    *error = "no loopback device on the page";
    return nullptr;
}
void AudioDevice::render(std::span<float> frames) {
    // Without a loopback device the caller still gets defined samples, all silent.
    for (auto& s : frames) s = 0.0f;
}
#else
namespace {
// Loaded through alcGetProcAddress: extension entry points are not exported by name.
LPALCLOOPBACKOPENDEVICESOFT loopbackOpen() {
    return reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
}
LPALCRENDERSAMPLESSOFT renderSamples() {
    // Looked up once and kept, as render() needs it on each call.
    static const auto f = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    return f;
}
} // namespace

std::unique_ptr<AudioDevice> AudioDevice::openLoopback(int sampleRate, std::string* error) {
    // Both entry points are checked here, so render() can call its function without testing for
    // null.
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") || !loopbackOpen() || !renderSamples()) {
        *error = "OpenAL has no loopback device (ALC_SOFT_loopback)";
        return nullptr;
    }
    std::unique_ptr<AudioDevice> d(new AudioDevice());
    d->device_ = loopbackOpen()(nullptr);
    if (!d->device_) {
        *error = "the loopback device does not open";
        return nullptr;
    }
    // Plain stereo with no head-related filtering, whatever the machine's settings say.
    const ALCint attrs[] = {ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FORMAT_CHANNELS_SOFT,
                            ALC_STEREO_SOFT,      ALC_FREQUENCY,  sampleRate,
                            ALC_HRTF_SOFT,        ALC_FALSE,      0};
    d->context_ = alcCreateContext(dev(d->device_), attrs);
    if (!d->context_) {
        *error = "the loopback device refused float stereo at " + std::to_string(sampleRate) + " Hz";
        return nullptr;
    }
    // Set only after the context accepts the format; render() does nothing on a device without
    // this flag.
    d->loopback_ = true;
    d->sampleRate_ = sampleRate;
    d->makeCurrent();
    return d;
}

void AudioDevice::render(std::span<float> frames) {
    if (!loopback_) return;
    // OpenAL counts stereo frames, not floats: a span of 960 floats asks for 480 frames.
    renderSamples()(dev(device_), frames.data(), static_cast<ALCsizei>(frames.size() / 2));
}
#endif

#ifdef __EMSCRIPTEN__
// Called directly: alcGetProcAddress would link every OpenAL function into the page.
extern "C" void emscripten_alcDevicePauseSOFT(ALCdevice* device);
// The page's pair of calls takes the device directly, with no extension check as on the desktop.
extern "C" void emscripten_alcDeviceResumeSOFT(ALCdevice* device);
void AudioDevice::pause() { emscripten_alcDevicePauseSOFT(dev(device_)); }
void AudioDevice::resume() { emscripten_alcDeviceResumeSOFT(dev(device_)); }
#else
namespace {
using DeviceCall = void (*)(ALCdevice*);
// Returns null when this device lacks the extension, which turns pause() and resume() into no-ops.
// The lookup uses the device itself, since support can differ between devices.
DeviceCall deviceCall(ALCdevice* d, const char* name) {
    if (!alcIsExtensionPresent(d, "ALC_SOFT_pause_device")) return nullptr;
    return reinterpret_cast<DeviceCall>(alcGetProcAddress(d, name));
}
} // namespace

void AudioDevice::pause() {
    if (auto f = deviceCall(dev(device_), "alcDevicePauseSOFT")) f(dev(device_));
}

void AudioDevice::resume() {
    if (auto f = deviceCall(dev(device_), "alcDeviceResumeSOFT")) f(dev(device_));
}
#endif

void AudioDevice::makeCurrent() {
    // The current context is shared by the whole process, so another device may have taken it
    // since the last call. Comparing first avoids a needless switch when nothing changed.
    if (alcGetCurrentContext() != ctx(context_)) alcMakeContextCurrent(ctx(context_));
}

} // namespace eng
