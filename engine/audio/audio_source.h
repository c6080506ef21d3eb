#pragma once
// A sound emitter on an object. The source has its own clip (play/stop/pause, optional loop) and can
// also fire any number of overlapping one-shots that leave `clip` alone.
//
// isPlaying() is true while anything started on this source is still sounding: its own clip or one of
// its one-shots. A sound service that picks "the first source that is free" needs one-shots to count,
// or every effect would pile onto the first source. isPlayingClip() asks about the own clip only.
// Paused sounds do not count as playing.
//
// Timing runs on the AudioMixer's clock, the frames' unscaled time, identical with and without a sound
// device: a sound started by a behaviour during a frame starts advancing in the next frame, one started
// between frames advances from the next frame on, and it is over once its length (divided by the pitch)
// has passed. A pause of the game (time scale 0) does not hold sounds.
//
// Disabling the component (or deactivating or destroying its object) stops all of its sounds at once;
// play requests on a source that is not active and enabled are ignored. With playOnAwake the own clip
// starts every time the source becomes active and enabled (so enabling a looping source starts it).
#include <glm/glm.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

class AudioMixer;
class World;

class AudioSource : public Component {
public:
    AudioClipPtr clip;
    float volume = 1.0f;  // 0..1 when mixing; values outside are clamped (negative is silent)
    float pitch = 1.0f;   // playback speed; 0 or less holds the sound
    bool loop = false;
    bool playOnAwake = true;

    void play();  // (re)starts the own clip from its beginning
    void stop();  // stops the own clip and every one-shot of this source
    void pause();
    void unPause();
    void playOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);

    bool isPlaying() const;
    bool isPlayingClip() const;
    double time() const;  // seconds into the own clip; 0 when it is not playing

    // A fire-and-forget sound at a world position, attenuated by its distance to the AudioListener:
    // full volume within 10 units, then falling as 10 / distance. It ends with the scene.
    static void playClipAtPoint(World& world, const AudioClipPtr& clip, glm::vec3 position,
                                float volume = 1.0f);

protected:
    void internalEnable() override;
    void internalDisable() override;

private:
    AudioMixer* mixer() const;
};

}  // namespace engine
