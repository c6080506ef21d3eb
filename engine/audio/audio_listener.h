#pragma once
// The ears of the scene, usually on the main camera. Its volume is process-wide, like a master volume:
// the game's sound toggle sets it to 0 or 1 and it survives scene changes; it mutes the music too. The
// listener's position only matters for sounds played at a point (AudioSource::playClipAtPoint).
#include "engine/core/component.h"

namespace engine {

class AudioListener : public Component {
public:
    // 0..1 (values outside are clamped when mixing). Read once per frame by the AudioMixer.
    static inline float volume = 1.0f;
    // The player's two volumes under it (0..1): the music bus and everything else.
    static inline float musicVolume = 1.0f;
    static inline float effectsVolume = 1.0f;
};

}  // namespace engine
