/*
 * Creates road blocks, vehicles, power-ups and coin groups ahead of the bike. Each routine first
 * reads the bike's z, then draws a template, instantiates it and draws where to put it; the two
 * that use lanes also check the lane table before creating anything. The controller's generate
 * methods forward to these routines and drop the result. The draws share the world's generator, so
 * adding, removing or reordering one changes what every later draw yields from the same starting
 * state.
 */
#include "game/race/spawning.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/failure.h"
#include "engine/core/wiring.h"
#include "engine/core/world.h"
#include "game/race/game_play_controller.h"
#include "game/state/run_state.h"

namespace game {

namespace spawning {

namespace {

// Read before anything is created, so that a race without its bike creates nothing.
float bikeZ(const GamePlayController& race) {
    return race.playerObj->transform().position().z;
}

// Likewise the lane table: a copy must never be left standing where its template built it.
void requireLanes(const GamePlayController& race) {
    // Index 1 is the highest lane the code names outright, so the table needs at least two
    // entries.
    WIRED_AT_OF(race, trafficPositions, 1);
}

// Serves as the exclusive upper bound of a draw: a list of 4 gives 3, so the draw yields 0 to 2.
int lastIndexExcluded(const std::vector<engine::Template>& list) {
    return static_cast<int>(list.size()) - 1;
}

// Half a turn about the object's own vertical axis. The exact quaternion keeps an unturned lateral
// position exact while the object drives (a rounded sine would let x creep).
void turnAround(engine::GameObject& g) {
    engine::Transform& t = g.transform();
    // glm's constructor takes w first, so this is w 0, y 1: 180 degrees about y. Multiplying on
    // the right applies it in the object's own frame.
    t.setLocalRotation(t.localRotation() * glm::quat(0.0f, 0.0f, 1.0f, 0.0f));
}

}  // namespace

engine::GameObject& spawnRoadBlock(GamePlayController& race, engine::World& world) {
    const float pz = bikeZ(race);
    requireLanes(race);
    engine::GameObject& block = world.instantiate(WIRED_AT_OF(race, roadBlocks, 0));
    const int lane = world.random().range(1, 2);  // always 1: road blocks only ever close lane 1
    const float x = WIRED_AT_OF(race, trafficPositions, lane);
    turnAround(block);
    const int k = world.random().range(18, 20);
    // k is 18 or 19, so with the bike at z 100 the block lands at 580 or 590.
    block.transform().setPosition({x, 0.0f, pz + 300.0f + 10.0f * static_cast<float>(k)});
    return block;
}

engine::GameObject* spawnTrafficVehicle(GamePlayController& race, engine::World& world) {
    const float pz = bikeZ(race);
    requireLanes(race);
    // The draw gives 1 to 14, doubled to 2 to 28, so trafficCars needs at least 29 entries.
    int r = 2 * world.random().range(1, 15);
    // lastRandom starts at 0, which no draw can give, so the first vehicle is never refused. Later
    // a repeat gets one more try. A call that returns null leaves lastRandom as it was.
    if (r == race.lastRandom) {
        r = 2 * world.random().range(1, 15);
        if (r == race.lastRandom) return nullptr;
    }
    race.lastRandom = r;
    engine::GameObject& car = world.instantiate(WIRED_AT_OF(race, trafficCars, r));
    const int lane = world.random().range(0, static_cast<int>(race.trafficPositions.size()));
    const float x = WIRED_AT_OF(race, trafficPositions, lane);
    // Lanes are matched by x rather than index, so another lane with the same x as lane 0 or 1
    // would count as oncoming too. Exact comparison works because both sides come from the same
    // table.
    const bool oncomingLane =
        x == WIRED_AT_OF(race, trafficPositions, 0) || x == WIRED_AT_OF(race, trafficPositions, 1);
    if (oncomingLane && state::choices.trafficMode != 0) turnAround(car);
    const int k = world.random().range(18, 20);
    car.transform().setPosition({x, 0.0f, pz + 200.0f + 10.0f * static_cast<float>(k)});
    return &car;
}

engine::GameObject& spawnPowerup(GamePlayController& race, engine::World& world) {
    const float pz = bikeZ(race);
    const int i = world.random().range(0, lastIndexExcluded(race.powerPickups));
    engine::GameObject& pickup = world.instantiate(WIRED_AT_OF(race, powerPickups, i));
    // Whole units, independent of the lane table.
    const int x = world.random().range(-5, 5);
    const int k = world.random().range(1, 10);
    pickup.transform().setPosition(
        {static_cast<float>(x), 5.0f, pz + 400.0f + 10.0f * static_cast<float>(k)});
    return pickup;
}

engine::GameObject& spawnCoinGroup(GamePlayController& race, engine::World& world) {
    const float pz = bikeZ(race);
    const int i = world.random().range(0, lastIndexExcluded(race.coinsParent));
    engine::GameObject& coins = world.instantiate(WIRED_AT_OF(race, coinsParent, i));
    const int x = world.random().range(-8, 6);
    coins.transform().setPosition({static_cast<float>(x), 3.0f, pz + 180.0f});
    return coins;
}

}  // namespace spawning

void GamePlayController::generateTrafficRoadBlocks() {
    spawning::spawnRoadBlock(*this, world());
}
void GamePlayController::generateTrafficBIKEs() {
    // The result may be null, in which case this call simply adds no vehicle.
    spawning::spawnTrafficVehicle(*this, world());
}
void GamePlayController::generatePowerups() {
    spawning::spawnPowerup(*this, world());
}
void GamePlayController::generateCoins() {
    spawning::spawnCoinGroup(*this, world());
}

}  // namespace game
