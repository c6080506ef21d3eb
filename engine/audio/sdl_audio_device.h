#pragma once
// The SDL audio device. Its callback runs on SDL's audio thread and pulls mono samples from a render
// function (the AudioMixer's), spreading them over the device's channels.
#include <SDL.h>

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class SdlAudioDevice {
public:
    using Render = std::function<void(float* mono, int frames)>;

    // Opens the default output at 44100 Hz; null (with a log line) when the platform has no device.
    static std::unique_ptr<SdlAudioDevice> open(Render render);
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

private:
    SdlAudioDevice() = default;
    static void callback(void* self, Uint8* stream, int len);

    SDL_AudioDeviceID id_ = 0;
    int channels_ = 2;
    Render render_;
    std::vector<float> mono_;  // sized once; the callback does not allocate
};

}  // namespace engine
