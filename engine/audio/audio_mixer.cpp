/*
 * Turns the sounds that the game starts into one limited mono stream. The main thread edits
 * voices_ and music_, and update moves them on and copies what should be heard into published_ and
 * publishedMusic_; render works from those copies, so a change is heard only after the next
 * publish. Code that needs both locks takes musicMutex_ before mutex_, as playMusic and
 * renderMusic do, or the two threads could block each other for good.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sdl_audio_device.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {

namespace {
// A voice whose cursor is within half a sample of the end has nothing left to sound.
constexpr double kEndSlack = 0.5;
constexpr int kMusicBlock = 512;  // frames the music is made in at a time
}  // namespace

AudioMixer::AudioMixer(AudioDeviceKind device) {
    // Capacity is taken up front so that filling heads_, musicNow_ and musicHeads_ on the audio
    // thread does not allocate.
    voices_.reserve(maxVoices);
    published_.reserve(maxVoices);
    heads_.reserve(maxVoices * 2);
    music_.reserve(maxMusicStreams + 1);
    publishedMusic_.reserve(maxMusicStreams + 1);
    musicNow_.reserve(maxMusicStreams + 1);
    musicHeads_.reserve(maxMusicStreams * 2 + 2);
    musicScratch_.assign(kMusicBlock, 0.0f);
    if (device == AudioDeviceKind::Sdl)
        device_ = SdlAudioDevice::open([this](float* out, int n) { render(out, n); });
}

AudioMixer::~AudioMixer() {
    device_.reset();
}

void AudioMixer::startVoice(Voice v, double now) {
    // Past this point a clip has a length above zero, which update needs for its fmod on a looping
    // voice.
    if (!v.clip || v.clip->frames() == 0) return;
    // Point sounds have no source, so without this exemption all those of one clip would count as
    // copies on one source.
    if (v.oneShot && !v.atPoint) {
        int same = 0;
        for (const Voice& x : voices_) same += x.oneShot && x.source == v.source && x.clip == v.clip;
        if (same >= maxSameClipOneShots) {
            // voices_ stays in start order, since new ones go to the back, so the first match is
            // the oldest.
            auto oldest = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& x) {
                return x.oneShot && x.source == v.source && x.clip == v.clip;
            });
            voices_.erase(oldest);
        }
    }
    if (static_cast<int>(voices_.size()) >= maxVoices) {
        auto victim = std::find_if(voices_.begin(), voices_.end(),
                                   [](const Voice& x) { return x.oneShot || x.atPoint; });
        voices_.erase(victim != voices_.end() ? victim : voices_.begin());
    }
    // A new id makes the audio thread open a new read head, so a restarted clip begins at its
    // start instead of at the old position.
    v.id = nextId_++;
    v.startTime = now;
    voices_.push_back(std::move(v));
}

void AudioMixer::stopSource(const AudioSource& src, bool oneShotsToo) {
    std::erase_if(voices_,
                  [&](const Voice& v) { return v.source.get() == &src && (oneShotsToo || !v.oneShot); });
}

void AudioMixer::pauseSource(const AudioSource& src, bool paused) {
    for (Voice& v : voices_)
        if (v.source.get() == &src && !v.oneShot) v.paused = paused;
}

// The pointer leads into voices_ and goes stale when a voice is added or erased.
const AudioMixer::Voice* AudioMixer::ownVoice(const AudioSource& src) const {
    for (const Voice& v : voices_)
        if (v.source.get() == &src && !v.oneShot) return &v;
    return nullptr;
}

bool AudioMixer::anyVoice(const AudioSource& src) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.source.get() == &src && !v.paused; });
}

void AudioMixer::playAtPoint(World& world, const AudioClipPtr& clip, glm::vec3 point, float volume) {
    Voice v;
    v.atPoint = true;
    v.point = point;
    v.clip = clip;
    v.scale = volume;
    v.oneShot = true;
    startVoice(std::move(v), world.time().unscaledTime);
}

float AudioMixer::gainOf(const Voice& v, const glm::vec3* listener) const {
    float g = std::clamp(v.scale, 0.0f, 1.0f) * std::clamp(AudioListener::volume, 0.0f, 1.0f) *
              std::clamp(AudioListener::effectsVolume, 0.0f, 1.0f);
    if (v.atPoint) {
        // Without a listener a point sound is not attenuated. At 25 units the factor is 10 / 25 =
        // 0.4.
        if (listener) {
            const float d = glm::length(v.point - *listener);
            if (d > pointFullVolumeDistance) g *= pointFullVolumeDistance / d;
        }
    } else if (const AudioSource* s = v.source.get()) {
        g *= std::clamp(s->volume, 0.0f, 1.0f);
    }
    return g;
}

void AudioMixer::playMusic(std::shared_ptr<MusicStream> stream, float fadeSeconds) {
    if (!stream) return;
    const float rate = fadeSeconds > 0.0f ? 1.0f / fadeSeconds : 1e9f;
    // Only the direction changes for a stream already here: one that had faded to 0.3 comes back
    // over a 2 s fade at 0.5 per second, so in 1.4 s, without a restart.
    for (MusicSlot& m : music_) m.rate = m.stream == stream ? rate : -rate;
    if (std::none_of(music_.begin(), music_.end(), [&](const MusicSlot& m) { return m.stream == stream; })) {
        if (static_cast<int>(music_.size()) >= maxMusicStreams) {
            std::lock_guard musicLock(musicMutex_);
            std::lock_guard lock(mutex_);
            // The published entry holds a bare pointer, so it must go before the slot that may own
            // the stream's last reference. Holding musicMutex_ means no block is being rendered
            // from it.
            std::erase_if(publishedMusic_,
                          [&](const PublishedMusic& p) { return p.id == music_.front().id; });
            music_.erase(music_.begin());
        }
        music_.push_back({nextId_++, std::move(stream), fadeSeconds > 0.0f ? 0.0f : 1.0f, rate});
    }
}

void AudioMixer::stopMusic(float fadeSeconds) {
    const float rate = fadeSeconds > 0.0f ? 1.0f / fadeSeconds : 1e9f;
    // Slots stay until advanceMusic sees their fade reach 0, but music() returns null from now on.
    for (MusicSlot& m : music_) m.rate = -rate;
}

void AudioMixer::setMusicLevel(float level) {
    musicLevelTarget_ = std::clamp(level, 0.0f, 1.0f);
}

void AudioMixer::duckMusic(float level, float seconds) {
    // A second duck while one holds keeps the deeper level and the later end.
    if (musicClock_ >= duckUntil_) duckLevel_ = 1.0f;
    duckLevel_ = std::min(duckLevel_, std::clamp(level, 0.0f, 1.0f));
    // Ducking to 0.3 for 1 s and at once to 0.5 for 3 s gives 0.3 for the whole 3 s.
    duckUntil_ = std::max(duckUntil_, musicClock_ + std::max(0.0f, seconds));
}

const std::shared_ptr<MusicStream>& AudioMixer::music() const {
    static const std::shared_ptr<MusicStream> none;
    for (auto it = music_.rbegin(); it != music_.rend(); ++it)
        if (it->rate > 0.0f) return it->stream;
    return none;
}

void AudioMixer::advanceMusic(float dt) {
    dt = std::max(0.0f, dt);
    for (MusicSlot& m : music_) m.fade = std::clamp(m.fade + m.rate * dt, 0.0f, 1.0f);
    musicClock_ += dt;
    const float target =
        musicClock_ < duckUntil_ ? std::min(musicLevelTarget_, duckLevel_) : musicLevelTarget_;
    // With dt 0.016 the level falls by up to 0.13 or rises by up to 0.02 a frame, and min and max
    // stop it at the target.
    musicLevel_ = musicLevel_ < target ? std::min(target, musicLevel_ + dt / musicDuckRise)
                                       : std::max(target, musicLevel_ - dt / musicDuckFall);
    const float bus = musicLevel_ * std::clamp(AudioListener::volume, 0.0f, 1.0f) *
                      std::clamp(AudioListener::musicVolume, 0.0f, 1.0f);
    // The rate test keeps a stream that has just been added, whose fade is still 0.
    const auto gone = [](const MusicSlot& m) { return m.rate < 0.0f && m.fade <= 0.0f; };
    {
        std::lock_guard lock(mutex_);
        publishedMusic_.clear();
        for (const MusicSlot& m : music_) {
            if (gone(m)) continue;
            // Equal power: the sum of a crossfade keeps its loudness half way through.
            const float fade = std::sin(m.fade * 1.5707964f);
            publishedMusic_.push_back({m.id, m.stream.get(), fade * bus});
        }
    }
    // These streams left the published list above, so a block that starts now cannot pick them up.
    // Checking first means musicMutex_ is waited for only when there is something to drop.
    if (std::any_of(music_.begin(), music_.end(), gone)) {
        std::lock_guard musicLock(musicMutex_);  // the audio thread is not inside one of them
        std::erase_if(music_, gone);
    }
}

void AudioMixer::update(World& world) {
    // A voice advances by the part of this frame's time that passed since it started: the whole frame
    // when it was started before the frame began, nothing when a behaviour started it during this frame.
    const double now = world.time().unscaledTime;
    const double dt = world.time().unscaledDeltaTime;
    for (Voice& v : voices_) {
        if (const AudioSource* s = v.source.get()) v.pitch = s->pitch;
        const double elapsed = std::min(dt, now - v.startTime);
        if (v.paused || elapsed <= 0.0 || v.pitch <= 0.0f) continue;
        v.cursor += elapsed * AudioClip::sampleRate * v.pitch;
        const auto n = static_cast<double>(v.clip->frames());
        if (v.loop) v.cursor = std::fmod(v.cursor, n);
    }
    std::erase_if(voices_, [](const Voice& v) {
        if (!v.atPoint && (!v.source || !v.source->isActiveAndEnabled())) return true;  // its source went
        // A clip of 44100 samples ends at 44099.5, so rounding in the summed steps cannot keep it
        // for one more frame.
        return !v.loop && v.cursor >= static_cast<double>(v.clip->frames()) - kEndSlack;
    });
    advanceMusic(static_cast<float>(dt));
    // Nothing plays the mix of a silent device: what would be heard is worked out only if somebody
    // listens by hand (render(), on this thread), not every frame.
    if (!device_) {
        // The pointer is used by the next render, so the world must still exist then.
        unpublished_ = &world;
        return;
    }
    publishFor(world);
}

void AudioMixer::publishFor(World& world) {
    glm::vec3 listenerPos;
    const glm::vec3* listener = nullptr;
    if (auto* l = world.findObjectOfType<AudioListener>()) {
        listenerPos = l->transform().position();
        listener = &listenerPos;
    }
    publish(listener);
}

void AudioMixer::sceneUnloading(World&) {
    // Sounds at a point belong to the scene that played them.
    std::erase_if(voices_, [](const Voice& v) { return v.atPoint; });
}

void AudioMixer::publish(const glm::vec3* listener) {
    std::lock_guard lock(mutex_);
    published_.clear();
    // Each entry shares ownership of its clip, so the audio thread can read the samples after the
    // voice has been erased.
    for (const Voice& v : voices_)
        published_.push_back({v.id, v.clip, v.cursor, gainOf(v, listener), v.pitch, v.loop, v.paused});
}

void AudioMixer::renderMusic(float* out, int frames) {
    // Held for the whole block to keep the streams alive; mutex_ is held just for the copy, so the
    // main thread can publish while streams render.
    std::lock_guard musicLock(musicMutex_);
    {
        std::lock_guard lock(mutex_);
        musicNow_.assign(publishedMusic_.begin(), publishedMusic_.end());
    }
    std::erase_if(musicHeads_, [&](const MusicHead& h) {
        return std::none_of(musicNow_.begin(), musicNow_.end(),
                            [&](const PublishedMusic& p) { return p.id == h.id; });
    });
    for (const PublishedMusic& p : musicNow_) {
        auto head = std::find_if(musicHeads_.begin(), musicHeads_.end(),
                                 [&](const MusicHead& h) { return h.id == p.id; });
        if (head == musicHeads_.end()) {
            musicHeads_.push_back({p.id, p.gain});
            head = musicHeads_.end() - 1;
        }
        // The gain ramps across the request to avoid a step: from 0.2 to 0.6 it is 0.4 half way.
        const float from = head->gain, to = p.gain;
        head->gain = to;
        // Silent streams rest (and keep their place) rather than being made for nothing.
        if (from <= 0.0f && to <= 0.0f) continue;
        // A request of 1200 frames is made as 512, 512 and 176, while u runs over all 1200 so the
        // ramp has no breaks.
        for (int done = 0; done < frames;) {
            const int n = std::min(frames - done, kMusicBlock);
            p.stream->render(musicScratch_.data(), n);
            for (int i = 0; i < n; ++i) {
                const float u = static_cast<float>(done + i) / static_cast<float>(frames);
                out[done + i] += (from + (to - from) * u) * musicScratch_[static_cast<size_t>(i)];
            }
            done += n;
        }
    }
}

void AudioMixer::render(float* out, int frames) {
    if (!device_ && unpublished_) {
        World& world = *unpublished_;
        unpublished_ = nullptr;
        publishFor(world);
    }
    renderMusic(out, frames);
    std::lock_guard lock(mutex_);
    // Forget read heads of voices that are gone.
    std::erase_if(heads_, [&](const ReadHead& h) {
        return std::none_of(published_.begin(), published_.end(),
                            [&](const Published& p) { return p.id == h.id; });
    });
    for (const Published& p : published_) {
        auto head =
            std::find_if(heads_.begin(), heads_.end(), [&](const ReadHead& h) { return h.id == p.id; });
        if (head == heads_.end()) {
            // The published cursor counts only here. Later the head moves on its own, because the
            // main thread's cursor jumps by whole frames.
            heads_.push_back({p.id, p.cursor});
            head = heads_.end() - 1;
        }
        if (p.paused || p.pitch <= 0.0f || p.gain <= 0.0f) continue;
        const std::vector<float>& s = p.clip->samples;
        const auto n = static_cast<double>(s.size());
        double c = head->cursor;
        for (int i = 0; i < frames; ++i) {
            if (c >= n) {
                if (!p.loop) break;
                c = std::fmod(c, n);
            }
            const auto i0 = static_cast<size_t>(c);
            // The sample after the last is the first for a loop, and the last itself otherwise. A
            // cursor at 10.25 takes 0.75 of sample 10 and 0.25 of sample 11.
            const size_t i1 = i0 + 1 < s.size() ? i0 + 1 : (p.loop ? 0 : i0);
            const auto f = static_cast<float>(c - static_cast<double>(i0));
            out[i] += p.gain * (s[i0] + (s[i1] - s[i0]) * f);
            c += p.pitch;
        }
        head->cursor = c;
    }
    // Peak limiter without look-ahead: the gain drops at once to what keeps this sample under the
    // ceiling and recovers exponentially, so a pile-up of sounds gets quieter instead of clipping.
    const float recover =
        1.0f - std::exp(-1.0f / (limiterRelease * static_cast<float>(AudioClip::sampleRate)));
    for (int i = 0; i < frames; ++i) {
        // The gain carries over between calls; with nothing loud it closes about 63% of its gap to
        // 1 in 0.25 s.
        limiterGain_ += (1.0f - limiterGain_) * recover;
        const float peak = std::abs(out[i]) * limiterGain_;
        // A sum of 1.78 at gain 1 halves the gain and comes out at 0.89.
        if (peak > limiterCeiling) limiterGain_ *= limiterCeiling / peak;
        out[i] = std::clamp(out[i] * limiterGain_, -limiterCeiling, limiterCeiling);
    }
}

}  // namespace engine
