#pragma once
// The game's entry into the engine: registers its scenes (with their build indices) and settings.
namespace engine {
class World;
struct AppOptions;
}  // namespace engine

namespace game {

// Scene build indices are a build setting: index 2 stays unused so that no scene opens with an
// interstitial.
constexpr int kSplashIndex = 0;
constexpr int kMainMenuIndex = 1;
constexpr int kRaceIndex = 3;

void registerGame(engine::World& world, const engine::AppOptions& options);

}  // namespace game
