#pragma once
// The race controller's four spawn routines, as functions of its lists so that they can be driven
// without a running race. Each one places at most one copy of a template ahead of the bike (its z at
// the moment of the call is the reference) and keeps no reference to it; nothing is pooled. Random
// draws come from the world's generator; a draw in [a, b) never gives b.
//
// GamePlayController::generateTrafficRoadBlocks / generateTrafficBIKEs / generatePowerups /
// generateCoins, the names its timers call, are these functions applied to the controller itself.
namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

class GamePlayController;

namespace spawning {

// Road blocks stand in lane 1, turned to face the bike, 480 or 490 units ahead.
engine::GameObject& spawnRoadBlock(GamePlayController& race, engine::World& world);
// A vehicle from an even template index 2 to 28, never the index of the previous vehicle (a call whose
// two draws both repeat it spawns nothing and returns null), in a random lane, 380 or 390 units ahead.
// In two-way traffic the vehicles of lanes 0 and 1 are turned to come toward the bike.
engine::GameObject* spawnTrafficVehicle(GamePlayController& race, engine::World& world);
// A power-up 410 to 490 units ahead, 5 above the road, at x -5 to 4; never the last template.
engine::GameObject& spawnPowerup(GamePlayController& race, engine::World& world);
// A coin group exactly 180 units ahead, 3 above the road, at x -8 to 5; never the last template.
engine::GameObject& spawnCoinGroup(GamePlayController& race, engine::World& world);

}  // namespace spawning
}  // namespace game
