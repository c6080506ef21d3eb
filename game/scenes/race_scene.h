#pragma once
// The race scene "highWayGameplay": the highway, the scenery variants, the chase camera, the HUD with
// its results screen and desktop keys, sound, ads, and the race controller with the six bikes and the
// spawner's templates.
#include "game/scenes/scene_list.h"  // kRaceSceneName

namespace engine {
class World;
}

namespace game {

void buildRaceScene(engine::World& world);

}  // namespace game
