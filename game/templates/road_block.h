#pragma once
// The road block the spawner puts in lane 1 in one-way traffic: a striped construction barrier with
// a warning lamp between two cones, as wide as a lane. Tagged "Barrier": traffic hops lanes at it and
// the bike crashes on it. It carries Destroyer, so it goes once it drops out of every camera's view.
#include "engine/core/template.h"

namespace game {

inline constexpr float kRoadBlockWidth = 3.4f;

// GamePlayController::roadBlocks[0].
engine::Template roadBlockTemplate();

}  // namespace game
