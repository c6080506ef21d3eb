// The race's collision layers: a traffic vehicle's close-call zone and a road segment's trigger hear the
// bike and no traffic, and the contact rules between the bike, traffic and pickups stay as they were.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "game/builder/layers.h"
#include "game/game.h"
#include "game/player/player_bike_control.h"
#include "game/scenes/race_scene.h"
#include "game/scenes/scene_list.h"
#include "game/state/run_state.h"
#include "game/support/race_rig.h"
#include "game/templates/ad_objects.h"
#include "game/templates/traffic_vehicles.h"
#include "game/world/road_generator.h"
#include "game/world/traffic_car.h"
#include "support/headless_world.h"

namespace game {
namespace {

struct TriggerLog : engine::Behaviour {
    std::vector<std::string>* seen = nullptr;
    void onTriggerEnter(engine::Collider& other) override { seen->push_back(other.gameObject().tag()); }
};

engine::GameObject* zoneOf(engine::GameObject& car) {
    engine::Transform* t = car.transform().find("CloseCallZone");
    return t ? &t->gameObject() : nullptr;
}

// The race scene loaded and settled for two frames, its colliders all registered.
void loadRace(testsupport::HeadlessWorld& h) {
    registerScenes(h.world);
    h.world.loadScene(kRaceSceneName);
    h.frames(2);
}

TEST(CollisionLayers, ACloseCallZoneHearsTheBikeAndNoOtherTraffic) {
    resetProcessState();
    testsupport::HeadlessWorld h(3);
    loadRace(h);

    auto* physics = h.world.findService<engine::PhysicsWorld>();
    ASSERT_NE(physics, nullptr);
    EXPECT_TRUE(physics->layersCollide(layers::CloseCall, layers::Bike));
    EXPECT_FALSE(physics->layersCollide(layers::CloseCall, layers::Traffic));
    EXPECT_FALSE(physics->layersCollide(layers::Pickups, layers::Traffic));
    EXPECT_TRUE(physics->layersCollide(layers::Bike, layers::Traffic)) << "the bike still crashes";
    EXPECT_TRUE(physics->layersCollide(layers::Bike, layers::Pickups)) << "the bike still collects";

    // One car right beside the bike (its zone reaches over the bike), and two cars far ahead standing
    // in each other's zones.
    const engine::Template car = trafficVehicleTemplate(trafficVehicleSpecs()[0]);
    const glm::vec3 bike = playerBIKEControl::thisPosition;
    engine::GameObject& beside = h.world.instantiate(car, {bike.x + 2.4f, 0.0f, bike.z});
    engine::GameObject& ahead = h.world.instantiate(car, {bike.x, 0.0f, bike.z + 300.0f});
    h.world.instantiate(car, {bike.x, 0.0f, bike.z + 301.0f});
    std::vector<std::string> besideSeen, aheadSeen;
    ASSERT_TRUE(zoneOf(beside) && zoneOf(ahead));
    EXPECT_EQ(zoneOf(beside)->layer(), layers::CloseCall);
    EXPECT_EQ(beside.layer(), layers::Traffic);
    zoneOf(beside)->addComponent<TriggerLog>().seen = &besideSeen;
    zoneOf(ahead)->addComponent<TriggerLog>().seen = &aheadSeen;
    h.frames(3);

    EXPECT_EQ(besideSeen, std::vector<std::string>{"Player"});
    EXPECT_TRUE(aheadSeen.empty()) << "traffic in a zone is no longer tested";
}

TEST(CollisionLayers, ARoadTriggerHearsTheBikeAndNoTraffic) {
    resetProcessState();
    testsupport::HeadlessWorld h(3);
    loadRace(h);
    auto* physics = h.world.findService<engine::PhysicsWorld>();
    ASSERT_NE(physics, nullptr);
    EXPECT_TRUE(physics->layersCollide(layers::RoadTrigger, layers::Bike));
    EXPECT_FALSE(physics->layersCollide(layers::RoadTrigger, layers::Traffic));

    // A car parked in every segment's trigger; the bike rides on through the triggers ahead of it.
    std::vector<std::string> seen;
    const engine::Template car = trafficVehicleTemplate(trafficVehicleSpecs()[0]);
    int segments = 0;
    for (RoadGenerator* road : h.world.findObjectsOfType<RoadGenerator>()) {
        engine::GameObject& segment = road->gameObject();
        ++segments;
        EXPECT_EQ(segment.layer(), layers::RoadTrigger);
        EXPECT_NE(segment.transform().child(0).gameObject().layer(), layers::RoadTrigger)
            << "the segment's meshes stay on the road's layer";
        segment.addComponent<TriggerLog>().seen = &seen;
        auto* box = segment.getComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr);
        h.world.instantiate(car, box->bounds().center() - glm::vec3(0.0f, 2.0f, 0.0f))
            .getComponent<trafficCar>()
            ->speed = 0.0f;
    }
    ASSERT_GT(segments, 1);
    h.frames(900);

    ASSERT_FALSE(seen.empty()) << "the bike passed no road trigger";
    for (const std::string& tag : seen) EXPECT_EQ(tag, "Player");
}

}  // namespace
}  // namespace game
