/*
 * Plays one-shot effects through the wired sources and one on the controller's own object. Click,
 * crash and pick-up go through swithAudioSources, which picks between sources 0 and 1; the brake
 * has source 2, whose volume reduceVol lowers. start() publishes the instance that callers reach.
 */
#include "game/hud/sound_controller.h"

#include "engine/audio/audio_source.h"
#include "engine/core/failure.h"
#include "engine/core/wiring.h"
#include "engine/core/world.h"

namespace game {

SoundController::SoundController() {
    registerCall("PlayClickSound", [this] { PlayClickSound(); });
    registerCall("PlayBIKECrashSound", [this] { PlayBIKECrashSound(); });
    registerCall("PlayPowerPickUp", [this] { PlayPowerPickUp(); });
    registerCall("playBrakeSound", [this] { playBrakeSound(); });
    registerCall("playCoinHit", [this] { playCoinHit(); });
    registerCall("PlaySlider", [this] { PlaySlider(); });
}

void SoundController::swithAudioSources(const engine::AudioClipPtr& clip) {
    engine::AudioSource& first = WIRED_AT(audioSources, 0);
    if (!first.isPlaying())
        first.playOneShot(clip, 1.0f);
    else
        WIRED_AT(audioSources, 1).playOneShot(clip, 1.0f);
}

void SoundController::PlayClickSound() {
    swithAudioSources(clickSound);
}
void SoundController::PlayBIKECrashSound() {
    swithAudioSources(BIKECrashSound);
}
void SoundController::PlayPowerPickUp() {
    swithAudioSources(pickUpSound);
}

void SoundController::playBrakeSound() {
    WIRED_AT(audioSources, 2).playOneShot(BrakeSound, 1.0f);
}

// Calls add up in the shared level: from 1.0, two calls with 0.25 leave 0.5, and a negative
// argument raises it.
void SoundController::reduceVol(float volume) {
    _tempVol -= volume;
    WIRED_AT(audioSources, 2).volume = _tempVol;
}

// The source is looked up on each call, so awake's wiring check does not cover it.
void SoundController::playCoinHit() {
    engine::require(gameObject().getComponent<engine::AudioSource>(), "SoundController's own AudioSource")
        .playOneShot(coinHitSound, 1.0f);
}

void SoundController::PlaySlider() {}

void SoundController::awake() {
    engine::checkWired(*this, {WIRED_FIELD(audioSources)});
}

void SoundController::start() {
    // Set here, not in awake, so code running earlier finds a previous controller or none.
    Static = engine::Ref<SoundController>(this);
    // The first scene of the build keeps its ambience silent.
    if (world().activeSceneIndex() == 0) BgSoundsObj->setActive(false);
}

}  // namespace game
