#pragma once
// The ghost bike: the look of a garage bike (body, rider, wheels) and its GhostBike behaviour, with no
// collider, body, tag or lamps, so nothing in the race can meet or count it.
#include "engine/core/template.h"

namespace engine {
class World;
}

namespace game {

engine::Template ghostBikeTemplate(int bike);

// Places the best run's ghost in the race being built, when the "ghost" setting is on and a usable best
// run is kept.
void buildGhostBike(engine::World& world);

}  // namespace game
