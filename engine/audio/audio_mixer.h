#pragma once
// Owns every playing sound (voice). The main thread starts, stops and times voices; once a frame, in
// the World's service update, it advances them by the frame's unscaled time, drops finished ones and
// publishes gains for the audio thread. The audio thread (SDL device callback) only reads what was
// published, keeping its own read positions, so the silent device of headless runs gives exactly the
// same isPlaying timing as a real one.
//
// Music is a bus of its own: streams (music_stream.h) made block by block on the audio thread, the
// newest fading in while the ones before fade out, all under one level that the game lowers for a
// crash or a pause. A silent device never asks for a block, so a headless run makes no music.
#include <glm/glm.hpp>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/music_stream.h"
#include "engine/core/ref.h"
#include "engine/core/service.h"

namespace engine {

class AudioSource;
class SdlAudioDevice;

enum class AudioDeviceKind { Silent, Sdl };

class AudioMixer : public Service {
public:
    static constexpr int maxVoices = 128;  // past this the oldest one-shot gives way
    // One-shots of one clip on one source that may sound together: a clip retriggered every frame (a
    // count-up's tick) would otherwise stack into a roar; the oldest copy gives way.
    static constexpr int maxSameClipOneShots = 3;
    // The mix's limiter: the output never rises above this; louder moments are turned down at once
    // and come back up over limiterRelease seconds.
    static constexpr float limiterCeiling = 0.89f;  // about -1 dBFS
    static constexpr float limiterRelease = 0.25f;
    static constexpr float pointFullVolumeDistance = 10.0f;

    explicit AudioMixer(AudioDeviceKind device = AudioDeviceKind::Silent);
    ~AudioMixer() override;
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // True while an SDL device plays what we mix (false for the silent device or when none opened).
    bool hasDevice() const { return device_ != nullptr; }
    int voiceCount() const { return static_cast<int>(voices_.size()); }

    // What the audio thread does: adds `frames` mono samples of the published voices into `out`, then
    // limits the sum to limiterCeiling. Public so tests can listen without a device.
    void render(float* out, int frames);

    // ---- music (main thread)
    static constexpr int maxMusicStreams = 4;  // past this the oldest fading one is dropped at once
    // Fades `stream` in over `fadeSeconds` while whatever played before fades out over the same time
    // (0: a cut). The same stream again only stops it fading out.
    void playMusic(std::shared_ptr<MusicStream> stream, float fadeSeconds);
    void stopMusic(float fadeSeconds);
    // The bus level under the player's music volume (a pause lowers it), and a duck that holds it at
    // most at `level` for `seconds` (a crash, a count-up). The level falls within musicDuckFall
    // seconds and comes back over musicDuckRise seconds.
    static constexpr float musicDuckFall = 0.12f;
    static constexpr float musicDuckRise = 0.8f;
    void setMusicLevel(float level);
    void duckMusic(float level, float seconds);
    float musicLevel() const { return musicLevel_; }
    // The stream that plays or fades in (null when none); streams still sounding, fading ones too.
    const std::shared_ptr<MusicStream>& music() const;
    int musicStreamCount() const { return static_cast<int>(music_.size()); }
    // Advances the fades by `dt` seconds and hands the gains to the audio thread (update does this).
    void advanceMusic(float dt);

    void update(World& world) override;
    void sceneUnloading(World& world) override;

private:
    friend class AudioSource;
    using VoiceId = unsigned long long;

    struct Voice {
        VoiceId id = 0;
        Ref<AudioSource> source;  // empty for a sound at a point
        bool atPoint = false;
        glm::vec3 point{0.0f};
        AudioClipPtr clip;
        double cursor = 0.0;  // samples
        float scale = 1.0f;   // one-shot volume scale, or a point sound's volume
        float pitch = 1.0f;
        bool loop = false;
        bool oneShot = false;
        bool paused = false;
        double startTime = 0.0;  // the world's unscaled time when it started
        float gain = 0.0f;
    };
    struct Published {
        VoiceId id;
        AudioClipPtr clip;
        double cursor;
        float gain;
        float pitch;
        bool loop;
        bool paused;
    };
    struct ReadHead {
        VoiceId id;
        double cursor;
    };
    struct MusicSlot {
        VoiceId id;
        std::shared_ptr<MusicStream> stream;
        float fade;  // 0..1
        float rate;  // fade change per second: up while it comes in, down while it goes
    };
    struct PublishedMusic {
        VoiceId id;
        MusicStream* stream;  // alive while published: dropped only under musicMutex_
        float gain;
    };
    struct MusicHead {
        VoiceId id;
        float gain;  // the gain the last block ended on, so a change ramps over the next block
    };

    void startVoice(Voice v, double now);
    void stopSource(const AudioSource& src, bool oneShotsToo);
    void pauseSource(const AudioSource& src, bool paused);
    const Voice* ownVoice(const AudioSource& src) const;
    bool anyVoice(const AudioSource& src) const;
    void playAtPoint(World& world, const AudioClipPtr& clip, glm::vec3 point, float volume);
    float gainOf(const Voice& v, const glm::vec3* listener) const;
    void publish(const glm::vec3* listener);
    void publishFor(World& world);
    World* unpublished_ = nullptr;  // silent device: the world whose last frame is not yet published
    void renderMusic(float* out, int frames);

    std::vector<Voice> voices_;  // main thread only
    VoiceId nextId_ = 1;

    std::mutex mutex_;  // guards published_
    std::vector<Published> published_;
    std::vector<ReadHead> heads_;  // audio thread only
    float limiterGain_ = 1.0f;     // audio thread only

    std::vector<MusicSlot> music_;  // main thread only
    float musicLevel_ = 1.0f, musicLevelTarget_ = 1.0f;
    float duckLevel_ = 1.0f;
    double musicClock_ = 0.0, duckUntil_ = 0.0;  // seconds of advanceMusic
    // Held by the audio thread while it renders music, and by the main thread to drop a stream.
    std::mutex musicMutex_;
    std::vector<PublishedMusic> publishedMusic_;  // guarded by mutex_
    std::vector<PublishedMusic> musicNow_;        // audio thread only: this block's copy
    std::vector<MusicHead> musicHeads_;           // audio thread only
    std::vector<float> musicScratch_;             // audio thread only

    std::unique_ptr<SdlAudioDevice> device_;  // last member: closed first, before the state it reads
};

}  // namespace engine
