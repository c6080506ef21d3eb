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
}  // namespace

AudioMixer::AudioMixer(AudioDeviceKind device) {
    voices_.reserve(maxVoices);
    published_.reserve(maxVoices);
    heads_.reserve(maxVoices * 2);
    if (device == AudioDeviceKind::Sdl)
        device_ = SdlAudioDevice::open([this](float* out, int n) { render(out, n); });
}

AudioMixer::~AudioMixer() {
    device_.reset();
}

void AudioMixer::startVoice(Voice v, double now) {
    if (!v.clip || v.clip->frames() == 0) return;
    if (v.oneShot && !v.atPoint) {
        int same = 0;
        for (const Voice& x : voices_) same += x.oneShot && x.source == v.source && x.clip == v.clip;
        if (same >= maxSameClipOneShots) {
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
    float g = std::clamp(v.scale, 0.0f, 1.0f) * std::clamp(AudioListener::volume, 0.0f, 1.0f);
    if (v.atPoint) {
        if (listener) {
            const float d = glm::length(v.point - *listener);
            if (d > pointFullVolumeDistance) g *= pointFullVolumeDistance / d;
        }
    } else if (const AudioSource* s = v.source.get()) {
        g *= std::clamp(s->volume, 0.0f, 1.0f);
    }
    return g;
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
        return !v.loop && v.cursor >= static_cast<double>(v.clip->frames()) - kEndSlack;
    });
    // Nothing plays the mix of a silent device: what would be heard is worked out only if somebody
    // listens by hand (render(), on this thread), not every frame.
    if (!device_) {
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
    for (const Voice& v : voices_)
        published_.push_back({v.id, v.clip, v.cursor, gainOf(v, listener), v.pitch, v.loop, v.paused});
}

void AudioMixer::render(float* out, int frames) {
    if (!device_ && unpublished_) {
        World& world = *unpublished_;
        unpublished_ = nullptr;
        publishFor(world);
    }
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
        limiterGain_ += (1.0f - limiterGain_) * recover;
        const float peak = std::abs(out[i]) * limiterGain_;
        if (peak > limiterCeiling) limiterGain_ *= limiterCeiling / peak;
        out[i] = std::clamp(out[i] * limiterGain_, -limiterCeiling, limiterCeiling);
    }
}

}  // namespace engine
