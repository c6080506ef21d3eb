#pragma once
// The game's entry into the engine: registers its scenes (the scene list) and settings.
#include "game/scenes/scene_list.h"

namespace engine {
class World;
struct AppOptions;
struct GameHooks;
}  // namespace engine

namespace game {

void registerGame(engine::World& world, const engine::AppOptions& options);

// What the executable hands to engine::runApplication: setup registers the game; headless and
// screenshot runs are ridden by the demo autopilot (or nobody, or a replayed record), and a headless run
// ends with a line of the run's distance, score and top speed. A recorded or replayed run (headless or
// in the window) also ends with a "run:" line of every figure a replay repeats, crash frame included.
// The run's record carries the game's version and settings (run_record.h).
engine::GameHooks gameHooks();

}  // namespace game
