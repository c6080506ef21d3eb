#include "engine/weapons/weapon_launcher.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_mixer.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_services.h"
#include "engine/weapons/damageable.h"

using namespace engine;

namespace {

struct Target : Behaviour, Damageable {
    int taken = 0, told = 0;
    Target() {
        registerCall("OnShotHit", [this] { ++told; });
    }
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
    EXPECT_EQ(target.told, 1) << "the target hears of the hit";
    EXPECT_EQ(world.find("Projectile"), nullptr) << "the shot goes after its hit";
}

// What a player sees and hears of the trigger: a flash and a sound with each shot, a click (once per
// interval) when the trigger is pulled empty, and a spark where a shot lands.
TEST_F(WeaponTest, ShotsFlashAndSoundEmptyPullsClickAndHitsLeaveTheImpactEffect) {
    world.addService(std::make_unique<AudioMixer>());
    auto clip = [](float v) {
        auto c = std::make_shared<AudioClip>();
        c->samples.assign(4410, v);
        return AudioClipPtr(c);
    };
    launcher->fireSound = clip(0.2f);
    launcher->emptySound = clip(0.1f);
    auto& flashObject = world.createObject("flash", &launcher->transform());
    auto& flash = flashObject.addComponent<ParticleSystem>();
    flash.playOnAwake = false;
    flash.emissionRate = 0.0f;
    launcher->muzzleFlash = flash;
    launcher->impactEffect = {"Spark", [](World& w) -> GameObject& { return w.createObject("Spark"); }};
    world.step(0.02);

    auto& mixer = world.service<AudioMixer>();
    EXPECT_FALSE(launcher->shoot());
    EXPECT_FALSE(launcher->shoot()) << "a held trigger";
    EXPECT_EQ(launcher->dryFires(), 1);
    EXPECT_EQ(mixer.voiceCount(), 1) << "one click";
    run(0.2);
    EXPECT_FALSE(launcher->shoot());
    EXPECT_EQ(launcher->dryFires(), 2);
    EXPECT_EQ(flash.particleCount(), 0);

    auto& car = world.createObject("car");
    car.transform().setPosition({0, 0, 20});
    car.addComponent<Rigidbody>().setConstraints(RigidbodyConstraints::FreezeAll);
    car.addComponent<BoxCollider>(glm::vec3(2, 2, 4));
    car.addComponent<Target>();
    *launcher->ammunition = 1;
    run(0.2);
    ASSERT_TRUE(launcher->shoot());
    EXPECT_EQ(flash.particleCount(), launcher->muzzleFlashCount);
    EXPECT_EQ(launcher->dryFires(), 2);
    run(0.5);
    GameObject* spark = world.find("Spark");
    ASSERT_NE(spark, nullptr);
    EXPECT_NEAR(spark->transform().position().z, 18.0f, 3.0f) << "at the car's near face";
}

}  // namespace
