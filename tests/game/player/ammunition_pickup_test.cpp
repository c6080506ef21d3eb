// The ammunition crate of the road: Bulletrotate spins it, BulletController and the bike take it.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/weapons/weapon_launcher.h"
#include "game/player/ammunition.h"
#include "game/player/bullet_controller.h"
#include "game/player/bullet_rotate.h"
#include "game/player/player_bike_control.h"
#include "game/support/race_rig.h"
#include "game/templates/pickup_templates.h"

namespace game {
namespace {

// The world reference is bound to the rig's world, so rig has to stay declared before it: members
// are initialised in that order.
struct AmmunitionPickup : ::testing::Test {
    testsupport::RaceRig rig;
    engine::World& world = rig.h.world;

    // The ammunition is one count shared by the whole process, cleared before and after so that no
    // test sees another's crates.
    void SetUp() override { Ammunition::sharedAmmo() = 0; }
    void TearDown() override { Ammunition::sharedAmmo() = 0; }
    // A crate whose trigger stands on the road at (x, z).
    engine::GameObject& crateAt(float x, float z) {
        return world.instantiate(ammunitionTemplate(), {x, 5.0f, z});
    }
};

TEST_F(AmmunitionPickup, TheBikeRidingThroughACrateGetsFortyAndTheCrateGoes) {
    playerBIKEControl& bike = rig.spawnBike(0, {0.0f, 0.0f, 0.0f});
    const float lane = bike.transform().position().x;
    // The reference turns false once the crate is destroyed, which is what the wait below polls. A
    // plain pointer would dangle.
    engine::Ref<engine::GameObject> crate = crateAt(lane, 40.0f);
    ASSERT_NE(crate->getComponent<BulletController>(), nullptr);
    EXPECT_EQ(crate->tag(), "Bullet");
    ASSERT_TRUE(rig.h.until([&] { return !crate; }, 600));
    // 20 from the crate's own behaviour and 20 from the bike's rule for "Bullet" pickups.
    EXPECT_EQ(Ammunition::sharedAmmo(), 2 * BulletController::kAmmunition);
}

TEST_F(AmmunitionPickup, AnythingButThePlayerPassesThroughAndTheCrateStays) {
    engine::Ref<engine::GameObject> crate = crateAt(0.0f, 0.0f);
    auto& car = world.createObject("Car");
    car.setTag("trafficCar");
    car.transform().setPosition({0.0f, 0.0f, -20.0f});
    car.addComponent<engine::Rigidbody>().setIsKinematic(true);
    car.addComponent<engine::BoxCollider>(glm::vec3(2.0f, 1.5f, 4.0f), glm::vec3(0.0f, 0.75f, 0.0f));
    // The car moves one unit a frame from z -20 to 19, right across the crate at 0. Its box is 4
    // units long, so the small steps cannot jump over the trigger.
    for (int i = 0; i < 40; ++i) {
        car.transform().setPosition({0.0f, 0.0f, -20.0f + static_cast<float>(i)});
        rig.h.frames(1);
    }
    EXPECT_TRUE(crate);
    EXPECT_EQ(Ammunition::sharedAmmo(), 0);
}

TEST_F(AmmunitionPickup, TheCrateSpinsAHundredDegreesASecondAboutItsUpAxis) {
    engine::GameObject& crate = crateAt(30.0f, 0.0f);
    engine::Transform& model = *crate.transform().find("Model");
    ASSERT_NE(model.gameObject().getComponent<Bulletrotate>(), nullptr);
    // One frame first, so that the starting rotation is read from a model already running.
    rig.h.frames(1);
    const glm::quat before = model.localRotation();
    rig.h.frames(30);
    // The turn since the first reading, in the model's own axes: 30 frames are half a second, so
    // 100 degrees a second give 50.
    const glm::quat turn = glm::inverse(before) * model.localRotation();
    EXPECT_NEAR(glm::degrees(glm::angle(turn)), Bulletrotate::kStartSpeed * 0.5f, 0.01f);
    // The absolute value accepts a spin in either direction, as only the axis matters here.
    EXPECT_NEAR(std::abs(glm::axis(turn).y), 1.0f, 1e-4f);
}

}  // namespace
}  // namespace game
