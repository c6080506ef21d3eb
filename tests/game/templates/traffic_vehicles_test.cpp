/*
 * Checks the traffic templates by instantiating them in a headless world and inspecting the
 * copies. The first test walks the spawnable entries for body, driver, close-call zone and damage,
 * tallying the heavy and shootable ones as it goes. The others shoot a car down to watch its
 * explosion come and go, and look over the parts of the road block.
 */
#include "game/templates/traffic_vehicles.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/pickups/close_call.h"
#include "game/templates/road_block.h"
#include "game/templates/traffic_explosion.h"
#include "game/world/damage_manager.h"
#include "game/world/destroyer.h"
#include "game/world/just_one_heavy_vechile_on_scene.h"
#include "game/world/traffic_car.h"
#include "support/headless_world.h"

namespace game {
namespace {

// Null when the child is missing, when it has no CloseCall, or when it has no box, so the caller's
// one null check covers all three.
engine::BoxCollider* zoneOf(engine::GameObject& car) {
    engine::Transform* zone = car.transform().find("CloseCallZone");
    if (!zone || !zone->gameObject().getComponent<CloseCall>()) return nullptr;
    return zone->gameObject().getComponent<engine::BoxCollider>();
}

TEST(TrafficVehicles, EverySpawnableEntryIsADistinctWorkingVehicle) {
    testsupport::HeadlessWorld h;
    const std::vector<engine::Template> list = buildTrafficCars();
    ASSERT_EQ(list.size(), static_cast<size_t>(kTrafficListSize));
    std::set<std::string> names;
    int heavy = 0, shootable = 0;
    // The even indices from 2 to 28 are 14 entries, which is the number the tallies below are held
    // against.
    for (int i = 2; i <= 28; i += 2) {
        engine::GameObject& car = h.world.instantiate(list[static_cast<size_t>(i)]);
        SCOPED_TRACE(car.name());
        // A set drops duplicates, so reaching 14 names at the end proves that no two entries share
        // one.
        names.insert(car.name());
        EXPECT_NE(car.tag().find("trafficCar"), std::string::npos);
        auto* body = car.getComponent<engine::BoxCollider>();
        ASSERT_NE(body, nullptr);
        EXPECT_FALSE(body->isTrigger());
        ASSERT_NE(car.getComponent<engine::MeshRenderer>(), nullptr)
            << "out-of-view removal needs the body drawn";
        auto* drive = car.getComponent<trafficCar>();
        ASSERT_NE(drive, nullptr);
        EXPECT_GT(drive->speed, 0.0f);
        EXPECT_FALSE(drive->wheelObjs.empty());

        engine::BoxCollider* zone = zoneOf(car);
        ASSERT_NE(zone, nullptr);
        EXPECT_TRUE(zone->isTrigger());
        EXPECT_GT(zone->size().x, body->size().x + 2.0f) << "the zone reaches beside the vehicle";
        // Meeting it head-on on a cruising bike (66 units/s), the rider must stay more than 20 units
        // inside the zone for the pass to count.
        const float bike = 66.0f, riderLength = 1.5f;
        // Zone length plus rider length is the stretch over which the two overlap. They close at
        // the sum of their speeds, so the overlap lasts stretch / (bike + drive) seconds, and the
        // rider covers bike times that. With a zone 30 long and a vehicle at 22 units/s: 31.5 * 66
        // / 88 = 23.6, enough for a limit of 20.
        EXPECT_GT((zone->size().z + riderLength) * bike / (bike + drive->speed),
                  CloseCall::kOvertakeDistance);

        const bool isHeavy = car.getComponent<JustOneHeavyVechileOnScene>() != nullptr;
        heavy += isHeavy;
        // Damage is optional for a vehicle; the bounds after the loop ask only that some have it
        // and some do not.
        if (auto* damage = car.getComponent<DamageManager>()) {
            ++shootable;
            EXPECT_GT(damage->HP, 0);
            EXPECT_FALSE(damage->HitSound.empty());
            EXPECT_TRUE(static_cast<bool>(damage->Effect));
        }
        // Each vehicle is gone before the next one appears. Otherwise a heavy one could still hold
        // the single heavy slot when the next heavy one arrives.
        h.world.destroy(car);
        h.frames(1);
    }
    EXPECT_EQ(names.size(), 14u);
    EXPECT_EQ(heavy, 4) << "the bus and the three trucks";
    EXPECT_GT(shootable, 0);
    EXPECT_LT(shootable, 14);
}

TEST(TrafficVehicles, AShotDownCarLeavesAnExplosionThatClearsItself) {
    testsupport::HeadlessWorld h;
    engine::GameObject& car = h.world.instantiate(buildTrafficCars()[2]);
    // Entry 2 has to be a shootable vehicle, as its DamageManager is used without a check.
    car.getComponent<DamageManager>()->ApplyDamage(1000);
    h.frames(1);
    ASSERT_NE(h.world.find("Explosion"), nullptr);
    // The extra tenth of a second keeps the check clear of the exact moment of removal.
    h.seconds(kExplosionLifetime + 0.1);
    EXPECT_EQ(h.world.find("Explosion"), nullptr);
}

// No frame is stepped here: the test looks at the tag, the solid box, the Destroyer and the
// renderer of a fresh copy.
TEST(TrafficVehicles, TheRoadBlockIsABarrierThatGoesOnceOutOfView) {
    testsupport::HeadlessWorld h;
    engine::GameObject& block = h.world.instantiate(roadBlockTemplate());
    EXPECT_NE(block.tag().find("Barrier"), std::string::npos);
    auto* box = block.getComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isTrigger());
    EXPECT_NE(block.getComponent<Destroyer>(), nullptr);
    EXPECT_NE(block.getComponent<engine::MeshRenderer>(), nullptr);
}

}  // namespace
}  // namespace game
