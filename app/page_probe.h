#pragma once
// What the browser page's test hook reads of the game (lanesplit_probe): the scene, the saved balance,
// the race's figures and state, the bike's sideways place, and where each button that a tap would
// press lies on the screen, so a test taps buttons where a person sees them.
#include <string>

namespace engine {
class World;
}

std::string pageProbe(engine::World& world);
