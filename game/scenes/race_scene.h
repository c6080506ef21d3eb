#pragma once
// The race scene "highWayGameplay": the highway, the chase camera, the HUD with its results screen,
// sound, ads, the desktop race keys and the race controller with the six bikes.
namespace engine {
class World;
}

namespace game {

inline constexpr const char* kRaceSceneName = "highWayGameplay";

void buildRaceScene(engine::World& world);

}  // namespace game
