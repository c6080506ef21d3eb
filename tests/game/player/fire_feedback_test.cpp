// What the player sees and hears of FIRE in the race: an empty trigger clicks and flashes the
// ammunition label; a shot flashes at the muzzle and sounds; a hit lights the vehicle and sparks.
#include <gtest/gtest.h>

#include "engine/render/particle_system.h"
#include "engine/weapons/weapon_launcher.h"
#include "game/hud/ammo_label_flash.h"
#include "game/player/ammunition.h"
#include "game/player/player_bike_control.h"
#include "game/state/run_state.h"
#include "game/support/race_rig.h"
#include "game/templates/traffic_vehicles.h"
#include "game/world/hit_flash.h"

namespace game {
namespace {

// The constructor does the setup, so a test starts with the bike spawned and the launcher and
// label already looked up. Both lookups can come back null, and the first test asserts on them
// before using them.
struct FireFeedback : ::testing::Test {
    testsupport::RaceRig rig;
    playerBIKEControl* bike = nullptr;
    engine::WeaponLauncher* launcher = nullptr;
    AmmoLabelFlash* label = nullptr;

    FireFeedback() {
        rig.enableHudInput(true);
        bike = &rig.spawnBike(0, {-4.0f, 0.0f, 0.0f});
        rig.h.frames(2);
        launcher = bike->gameObject().getComponent<engine::WeaponLauncher>();
        label = rig.h.world.findObjectOfType<AmmoLabelFlash>();
    }
    // The shared count outlives the fixture. The second test adds 5 rounds and fires one; without
    // this reset, 4 would be left for a later test that needs an empty trigger.
    ~FireFeedback() override { Ammunition::sharedAmmo() = 0; }
    // Holds the key for one frame and releases it for another, so one call is one complete press
    // and the counters below can expect exactly 1.
    void pressF() {
        rig.h.input.feedKey(engine::Key::F, true);
        rig.h.frames(1);
        rig.h.input.feedKey(engine::Key::F, false);
        rig.h.frames(1);
    }
};

TEST_F(FireFeedback, AnEmptyTriggerClicksAndFlashesTheAmmunitionLabel) {
    ASSERT_NE(launcher, nullptr);
    ASSERT_NE(label, nullptr);
    rig.h.frames(1);
    EXPECT_FALSE(label->flashing());
    // Taken before the press, so voices already playing do not count as the click.
    const int voices = rig.h.audio.voiceCount();
    pressF();
    EXPECT_EQ(launcher->dryFires(), 1);
    EXPECT_TRUE(label->flashing());
    EXPECT_GT(rig.h.audio.voiceCount(), voices) << "the click";
    rig.h.seconds(1.0);
    EXPECT_FALSE(label->flashing()) << "and it settles";
}

TEST_F(FireFeedback, AShotFlashesAndAHitLightsTheVehicleAndSparks) {
    Ammunition::sharedAmmo() += 5;
    const TrafficVehicleSpec& sedan = trafficVehicleSpecs()[1];
    engine::GameObject& car = rig.h.world.instantiate(trafficVehicleTemplate(sedan),
                                                      bike->transform().position() + glm::vec3(0, 0, 30));
    HitFlash& flash = *car.getComponent<HitFlash>();
    rig.h.frames(1);
    pressF();
    EXPECT_EQ(launcher->shotsFired(), 1);
    EXPECT_GT(launcher->muzzleFlash->particleCount(), 0);
    EXPECT_FALSE(label->flashing());
    // The car stands 30 units ahead, so the hit comes some frames after the shot. The checks below
    // make sense only once it has landed.
    ASSERT_TRUE(rig.h.until([&] { return flash.shell->activeSelf(); }, 30)) << "the hit lights it";
    EXPECT_NE(rig.h.world.find("BoltSpark"), nullptr);
    rig.h.seconds(0.3);
    EXPECT_FALSE(flash.shell->activeSelf());
    rig.h.seconds(1.0);
    EXPECT_EQ(rig.h.world.find("BoltSpark"), nullptr) << "the spark goes once burnt out";
}

}  // namespace
}  // namespace game
