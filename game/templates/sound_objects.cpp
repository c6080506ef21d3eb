/*
 * Creates a scene's sound objects and hands the controller its clips and sources. The ambience has
 * an object of its own outside the controller's, while the effect, brake and boost sources are
 * children of the controller's object. The coin source sits directly on that object.
 */
#include "game/templates/sound_objects.h"

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "game/content/sounds.h"
#include "game/hud/sound_controller.h"

namespace game {

namespace {
// Gives each source its own child object and keeps it from starting by itself; a caller that wants
// otherwise changes the returned source, as the boost loop does.
engine::AudioSource& addSource(engine::GameObject& owner, const char* name, float volume) {
    engine::GameObject& g = owner.world().createObject(name, &owner.transform());
    auto& src = g.addComponent<engine::AudioSource>();
    src.playOnAwake = false;
    src.volume = volume;
    return src;
}
}  // namespace

SoundObjects buildSoundController(engine::World& world) {
    engine::World::BuildScope scope(world);
    const sounds::SoundSet& clips = sounds::shared();

    // Ambience: a looping bed that starts with the scene; the crash and the results silence it.
    engine::GameObject& ambience = world.createObject("BgSoundsObj");
    auto& bed = ambience.addComponent<engine::AudioSource>();
    bed.clip = clips.ambienceLoop;
    bed.loop = true;
    bed.volume = 0.35f;

    engine::GameObject& root = world.createObject("SoundController");
    auto& coinSource = root.addComponent<engine::AudioSource>();
    coinSource.playOnAwake = false;
    coinSource.volume = 0.8f;
    auto& controller = root.addComponent<SoundController>();
    controller.Slider = clips.sliderTick;
    controller.clickSound = clips.click;
    controller.BIKECrashSound = clips.crash;
    controller.BrakeSound = clips.brake;
    controller.coinHitSound = clips.coin;
    controller.pickUpSound = clips.powerUp;
    // The order counts: slots 0 and 1 are the effect sources, slot 2 is the brake source.
    controller.audioSources = {
        addSource(root, "EffectSource0", 1.0f),
        addSource(root, "EffectSource1", 1.0f),
        addSource(root, "BrakeSource", 1.0f),
    };
    // The boost loop plays while the bike keeps this source enabled.
    engine::AudioSource& boost = addSource(root, "BoostSound", 0.7f);
    boost.clip = clips.boostLoop;
    boost.loop = true;
    // This reverses what addSource set. The source is disabled just below, so the loop stays
    // silent until it is enabled.
    boost.playOnAwake = true;
    boost.setEnabled(false);
    controller.boostAudioControl = boost;
    controller.BgSoundsObj = ambience;
    return {&root, &controller, &ambience};
}

}  // namespace game
