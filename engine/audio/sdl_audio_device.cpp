/*
 * Opens an SDL output and feeds it from a mono render function. open() returns a device that is
 * already running, and the destructor closes it before giving back the audio subsystem. In
 * between, SDL calls callback(), which renders in chunks and copies each sample to all channels.
 */
#include "engine/audio/sdl_audio_device.h"

#include <algorithm>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"

namespace engine {

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::open(Render render) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::error(std::string("No sound: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlAudioDevice> dev(new SdlAudioDevice());
    // Must be set before the device starts, as the callback calls it unchecked.
    dev->render_ = std::move(render);
    SDL_AudioSpec want{}, have{};
    want.freq = AudioClip::sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioDevice::callback;
    // The object lives on the heap, so this address stays valid when the unique_ptr is moved to
    // the caller.
    want.userdata = dev.get();
    // No allowed changes: SDL converts to whatever the hardware wants, our callback always sees float.
    dev->id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (dev->id_ == 0) {
        Log::error(std::string("No sound: ") + SDL_GetError());
        // With id_ at 0 the destructor skips its own quit, so the subsystem is released exactly
        // once.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    dev->channels_ = std::max<int>(1, have.channels);
    dev->mono_.assign(std::max<int>(256, have.samples), 0.0f);
    // SDL opens devices paused; this starts the callbacks.
    SDL_PauseAudioDevice(dev->id_, 0);
    return dev;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (id_ != 0) {
        SDL_CloseAudioDevice(id_);  // waits for a running callback to return
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioDevice::callback(void* user, Uint8* stream, int len) {
    auto* self = static_cast<SdlAudioDevice*>(user);
    auto* out = reinterpret_cast<float*>(stream);
    // With two channels, 8192 bytes / 4 / 2 = 1024 frames.
    int frames = len / static_cast<int>(sizeof(float)) / self->channels_;
    const int chunk = static_cast<int>(self->mono_.size());
    while (frames > 0) {
        const int n = std::min(frames, chunk);
        // The render function adds to the buffer, so old samples must be cleared before each
        // chunk.
        std::fill_n(self->mono_.data(), n, 0.0f);
        self->render_(self->mono_.data(), n);
        for (int i = 0; i < n; ++i)
            for (int c = 0; c < self->channels_; ++c) *out++ = self->mono_[static_cast<size_t>(i)];
        frames -= n;
    }
}

}  // namespace engine
