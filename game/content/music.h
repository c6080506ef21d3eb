#pragma once
// The game's soundtrack, written as patterns for the engine's sequencer (no recorded music): a calm
// menu theme and a driving race theme whose busier lines join in with the race's intensity. Each
// theme is a loop of several sections; the player varies every bar from the seed, so two plays with
// different seeds differ and no stretch comes back the same.
#include <cstdint>

#include "engine/audio/sequencer.h"

namespace game::music {

engine::Song menuTheme(std::uint32_t seed = 1);
engine::Song raceTheme(std::uint32_t seed = 1);

}  // namespace game::music
