#pragma once
// What the game writes into a run's record besides the input (the choices and saved values the run
// rides on), and how a replay takes them back. A replay rides on the recorded saved values without
// writing them: they are pinned for the readers of the stored-values rule.
//
// Settings: "bike" (the stats' bike index), "bikeModel" (the bike that spawns), "traffic" (one-way,
// two-way), "control" (touch, tilt), and "save.<key>" for the bike's three stat triples, the nitrous
// and magnet counts and the chase view.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/progress/run_version.h"

namespace engine {
class World;
struct InputRecord;
}  // namespace engine

namespace game {

void describeRun(engine::World& world, engine::InputRecord& record);
// Applies the record's settings, or returns why they cannot be (a bike index out of range, an unknown
// traffic or control mode, a setting missing) and changes nothing.
std::string applyRun(engine::World& world, const engine::InputRecord& record);

}  // namespace game
