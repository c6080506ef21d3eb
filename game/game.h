#pragma once
// The game's entry into the engine: registers its scenes (with their build indices) and settings.
namespace engine {
class World;
struct AppOptions;
struct GameHooks;
}  // namespace engine

namespace game {

// Scene build indices are a build setting: index 2 stays unused so that no scene opens with an
// interstitial.
constexpr int kSplashIndex = 0;
constexpr int kMainMenuIndex = 1;
constexpr int kRaceIndex = 3;

void registerGame(engine::World& world, const engine::AppOptions& options);

// What the executable hands to engine::runApplication: setup registers the game; headless and
// screenshot runs are ridden by the demo autopilot, and a headless run ends with a line of the run's
// distance, score and top speed.
engine::GameHooks gameHooks();

}  // namespace game
