/*
 * Places two traffic vehicles and a barrier around a fixed player position and lets a census
 * observe the world before and after the vehicles are destroyed. It then checks the lane and
 * direction each was counted under, and on which side of the player it vanished.
 */
#include "game/race/traffic_census.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/content/highway_layout.h"
#include "game/player/player_bike_control.h"
#include "game/race/game_play_controller.h"

namespace game {
namespace {

TEST(TrafficCensus, CountsVehiclesByLaneAndDirectionAndHowTheyLeft) {
    engine::World world;
    // No frame runs: the controller only lends its lane table.
    auto& race = world.createObject("race").addComponent<GamePlayController>();
    race.trafficPositions.assign(highway::kLanes.begin(), highway::kLanes.end());  // the road's own lanes
    playerBIKEControl::thisPosition = {0.0f, 0.0f, 100.0f};
    auto vehicle = [&](const char* tag, float x, float z, bool turned) -> engine::GameObject& {
        auto& g = world.createObject("car");
        g.setTag(tag);
        g.transform().setPosition({x, 0.0f, z});
        if (turned) g.transform().setEulerAngles({0.0f, 180.0f, 0.0f});
        return g;
    };
    // x = -9.9 belongs to lane 0 and x = 1.7 to lane 3; the half turn makes the first one
    // oncoming.
    auto& behind = vehicle("trafficCar", -9.9f, 50.0f, true);
    auto& ahead = vehicle("trafficCarBus", 1.7f, 400.0f, false);
    vehicle("Barrier", highway::kLanes[1], 300.0f, false);  // not traffic
    TrafficCensus census;
    census.observe(world);
    census.observe(world);  // seen twice, counted once
    // The player is at z = 100, so the car at 50 goes behind and the bus at 400 goes ahead.
    world.destroy(behind);
    world.destroy(ahead);
    census.observe(world);
    ASSERT_EQ(census.lanes().size(), 4u);
    EXPECT_EQ(census.lanes()[0].oncoming, 1);
    EXPECT_EQ(census.lanes()[3].along, 1);
    EXPECT_EQ(census.lanes()[1].along + census.lanes()[1].oncoming, 0);
    EXPECT_EQ(census.removedBehind(), 1);
    EXPECT_EQ(census.removedAhead(), 1);
}

}  // namespace
}  // namespace game
