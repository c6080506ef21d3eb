/*
 * Turns calls on a source into voices of the world's AudioMixer; the source itself stores only
 * settings. Starting a sound builds a voice that refers back to the source, and the queries search
 * the mixer's voices for it. Without a mixer, requests do nothing and queries report silence.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_mixer.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

AudioMixer* AudioSource::mixer() const {
    AudioMixer* m = world().findService<AudioMixer>();
    if (!m) {
        static bool told = false;  // once per process is enough to point at the missing service
        if (!told) Log::error("AudioSource: the world has no AudioMixer; sources stay silent");
        told = true;
    }
    return m;
}

void AudioSource::play() {
    if (!isActiveAndEnabled() || !clip) return;
    AudioMixer* m = mixer();
    if (!m) return;
    // Passing false spares the one-shots. Without this call a second play() would leave two own
    // voices, and ownVoice() would find only the older.
    m->stopSource(*this, false);
    AudioMixer::Voice v;
    v.source = Ref<AudioSource>(this);
    v.clip = clip;
    // Only a starting value: the mixer reads the source's pitch again in each update, for
    // one-shots too.
    v.pitch = pitch;
    v.loop = loop;
    m->startVoice(std::move(v), world().time().unscaledTime);
}

void AudioSource::stop() {
    // Looks the service up directly rather than through mixer(), so stopping in a world without a
    // mixer logs no error.
    if (AudioMixer* m = world().findService<AudioMixer>()) m->stopSource(*this, true);
}

void AudioSource::pause() {
    if (AudioMixer* m = world().findService<AudioMixer>()) m->pauseSource(*this, true);
}

void AudioSource::unPause() {
    if (AudioMixer* m = world().findService<AudioMixer>()) m->pauseSource(*this, false);
}

void AudioSource::playOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (!isActiveAndEnabled() || !oneShot) return;
    AudioMixer* m = mixer();
    if (!m) return;
    AudioMixer::Voice v;
    v.source = Ref<AudioSource>(this);
    v.clip = oneShot;
    // The scale is fixed for this voice, while the source's volume is applied at each publish: 0.5
    // on a source at 0.8 sounds at 0.4.
    v.scale = volumeScale;
    v.pitch = pitch;
    v.oneShot = true;
    m->startVoice(std::move(v), world().time().unscaledTime);
}

bool AudioSource::isPlaying() const {
    const AudioMixer* m = world().findService<AudioMixer>();
    return m && m->anyVoice(*this);
}

bool AudioSource::isPlayingClip() const {
    const AudioMixer* m = world().findService<AudioMixer>();
    const AudioMixer::Voice* v = m ? m->ownVoice(*this) : nullptr;
    return v && !v->paused;
}

double AudioSource::time() const {
    const AudioMixer* m = world().findService<AudioMixer>();
    const AudioMixer::Voice* v = m ? m->ownVoice(*this) : nullptr;
    // This is a position in the clip, not elapsed time: cursor 22050 is 0.5 s at any pitch. It
    // changes once a frame and wraps in a loop.
    return v ? v->cursor / AudioClip::sampleRate : 0.0;
}

void AudioSource::playClipAtPoint(World& world, const AudioClipPtr& clip, glm::vec3 position, float volume) {
    if (!clip) return;
    if (AudioMixer* m = world.findService<AudioMixer>()) m->playAtPoint(world, clip, position, volume);
}

void AudioSource::internalEnable() {
    // play() ignores inactive sources, so the source must already count as active and enabled when
    // this runs.
    if (playOnAwake && clip) play();
}

void AudioSource::internalDisable() {
    if (AudioMixer* m = world().findService<AudioMixer>()) m->stopSource(*this, true);
}

}  // namespace engine
