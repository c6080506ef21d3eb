#include "game/content/vehicle_sounds.h"

#include "engine/audio/sound_synth.h"

namespace game::vehicles {

const std::vector<engine::AudioClipPtr>& hitSounds() {
    using engine::Envelope;
    using engine::SoundSynth;
    using engine::Waveform;
    static const std::vector<engine::AudioClipPtr> clips = [] {
        const Envelope knock{0.001f, 0.06f, 0.0f, 0.02f};
        const Envelope ring{0.001f, 0.18f, 0.0f, 0.05f};
        return std::vector<engine::AudioClipPtr>{
            // A clang: a bright inharmonic pair over a burst of filtered noise.
            SoundSynth::mix(
                "vehicleHitClang",
                {SoundSynth::chord("clangTone", {523.0f, 1391.0f}, 0.3f, ring, Waveform::Triangle),
                 SoundSynth::noise("clangNoise", 0.08f, 6000.0f, 1500.0f, knock, 0.5f, 11)},
                {0.7f, 0.6f}),
            // A dull thud on a door panel.
            SoundSynth::mix("vehicleHitThud",
                            {SoundSynth::sweep("thudTone", 180.0f, 70.0f, 0.16f, knock, Waveform::Sine),
                             SoundSynth::noise("thudNoise", 0.1f, 1200.0f, 0.0f, knock, 0.5f, 23)},
                            {0.8f, 0.5f}),
            // A ricochet: a falling whistle after a tick.
            SoundSynth::mix("vehicleHitRicochet",
                            {SoundSynth::noise("tick", 0.03f, 8000.0f, 2500.0f, knock, 0.5f, 37),
                             SoundSynth::sweep("whine", 2600.0f, 900.0f, 0.25f, ring, Waveform::Sine)},
                            {0.6f, 0.5f}),
        };
    }();
    return clips;
}

}  // namespace game::vehicles
