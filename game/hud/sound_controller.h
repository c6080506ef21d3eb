#pragma once
// The one sound-effect service of a scene. Everyone reaches it through `Static` and asks for a named
// effect; it owns a small fixed set of sources so that effects overlap without cutting each other off,
// and fades the brake screech while the brake is held. No per-frame work of its own.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/state/run_state.h"

namespace engine {
class AudioSource;
}

namespace game {

class SoundController : public engine::Behaviour {
public:
    engine::AudioClipPtr Slider;  // held; nothing plays it
    engine::AudioClipPtr clickSound;
    engine::AudioClipPtr BIKECrashSound;
    engine::AudioClipPtr BrakeSound;
    engine::AudioClipPtr coinHitSound;
    engine::AudioClipPtr pickUpSound;
    // The controller that started last. Never cleared: a scene that plays effects has one; after its
    // scene went, dereferencing throws MissingReference (logged) rather than touching freed memory.
    inline static engine::Ref<SoundController>& Static = state::handles.soundController;
    // 0 and 1: effect sources used alternately; 2: the brake source.
    std::vector<engine::Ref<engine::AudioSource>> audioSources;
    // The nitrous boost loop: the bike enables and disables it; this class never touches it.
    engine::Ref<engine::AudioSource> boostAudioControl;
    engine::Ref<engine::GameObject> BgSoundsObj;  // the scene's ambience
    // Volume of the brake source; process-wide, unclamped (at or below 0 the source is silent).
    inline static float& _tempVol = state::run._tempVol;

    SoundController();

    // Plays `clip` once on source 0 if it is silent, else on source 1, on top of what that one plays.
    void swithAudioSources(const engine::AudioClipPtr& clip);
    void PlayClickSound();
    void PlayBIKECrashSound();
    void PlayPowerPickUp();
    void playBrakeSound();
    void reduceVol(float volume);
    void playCoinHit();  // on the source of the controller's own object
    void PlaySlider();   // does nothing
    void awake() override;

    void start() override;
};

}  // namespace game
