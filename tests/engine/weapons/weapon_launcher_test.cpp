/*
 * Fires launchers in a physics world stepped by hand and checks when a shot is allowed, what it
 * costs and what it hits. The fixture sets up one armed bike with 3 damage; tests load it by
 * writing through its ammunition pointer, then shoot. A shot spends ammunition at once, but its
 * hit shows only after further steps.
 */
#include "engine/weapons/weapon_launcher.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/weapons/damageable.h"

using namespace engine;

namespace {

// Adds damage up instead of noting a hit, so a shot that struck twice would show as 6 and not 3.
struct Target : Behaviour, Damageable {
    int taken = 0;
    void applyDamage(int amount) override { taken += amount; }
};

struct WeaponTest : ::testing::Test {
    World world;
    WeaponLauncher* launcher = nullptr;
    void SetUp() override {
        world.addService(std::make_unique<PhysicsWorld>());
        auto& bike = world.createObject("bike");
        bike.addComponent<Rigidbody>().setUseGravity(false);
        bike.addComponent<BoxCollider>();
        launcher = &bike.addComponent<WeaponLauncher>();
        launcher->damage = 3;
    }
    void run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.02 + 0.5); ++i) world.step(0.02);
    }
};

// The call refused by the interval must not cost a round: with 2 loaded, a second shot succeeds
// after the wait and a third finds the counter at 0.
TEST_F(WeaponTest, ShootSpendsSharedAmmoAndRespectsTheInterval) {
    EXPECT_FALSE(launcher->shoot()) << "no ammunition";
    *launcher->ammunition = 2;
    EXPECT_TRUE(launcher->shoot());
    EXPECT_FALSE(launcher->shoot()) << "fire interval";
    run(0.2);
    EXPECT_TRUE(launcher->shoot());
    run(0.2);
    EXPECT_FALSE(launcher->shoot());
    EXPECT_EQ(*launcher->ammunition, 0);
}

TEST_F(WeaponTest, LaunchersHandedOneCounterSpendItTogetherAndOthersKeepTheirOwn) {
    auto& second = world.createObject("second").addComponent<WeaponLauncher>();
    auto& loner = world.createObject("loner").addComponent<WeaponLauncher>();
    // Assigning the pointer makes both launchers use one counter, while the fire interval stays
    // with each launcher: the second may shoot right after the first.
    second.ammunition = launcher->ammunition;
    *launcher->ammunition = 2;
    *loner.ammunition = 1;
    EXPECT_TRUE(launcher->shoot());
    EXPECT_TRUE(second.shoot());
    EXPECT_FALSE(second.shoot()) << "the shared counter is spent";
    EXPECT_EQ(*launcher->ammunition, 0);
    EXPECT_TRUE(loner.shoot());
    EXPECT_EQ(*loner.ammunition, 0);
}

TEST_F(WeaponTest, ProjectileDamagesWhatItHitsAndNotTheShooter) {
    auto& car = world.createObject("car");
    car.transform().setPosition({0, 0, 30});
    auto& body = car.addComponent<Rigidbody>();
    // Frozen in place, the car stays centred 30 units away, so the distances below hold whatever
    // touches it.
    body.setConstraints(RigidbodyConstraints::FreezeAll);
    car.addComponent<BoxCollider>(glm::vec3(2, 2, 4));
    auto& target = car.addComponent<Target>();
    auto& wall = world.createObject("wall");  // no Damageable: the shot flies on
    wall.transform().setPosition({0, 0, 10});
    wall.addComponent<BoxCollider>(glm::vec3(2, 2, 1)).setIsTrigger(true);
    // A zone around the car is a trigger of the car itself: passing it must not count as a hit.
    auto& zone = world.createObject("zone", &car.transform());
    zone.addComponent<BoxCollider>(glm::vec3(4, 4, 20)).setIsTrigger(true);
    *launcher->ammunition = 1;
    ASSERT_TRUE(launcher->shoot());
    for (int i = 0; i < 5; ++i) world.step(0.02);  // about 25 units: inside the zone, short of the car
    EXPECT_EQ(target.taken, 0);
    run(0.5);
    EXPECT_EQ(target.taken, 3);
    EXPECT_EQ(world.find("Projectile"), nullptr) << "the shot goes after its hit";
}

}  // namespace
