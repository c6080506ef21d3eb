#pragma once
// Sounds of shot vehicles, synthesised once per process: a few metallic hits to pick from at random,
// so that a burst of shots does not sound like one clip on repeat.
#include <vector>

#include "engine/audio/audio_clip.h"

namespace game::vehicles {

const std::vector<engine::AudioClipPtr>& hitSounds();

}  // namespace game::vehicles
