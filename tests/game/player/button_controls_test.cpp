/*
 * Presses the steering and fire buttons in a headless world and reads what they leave in shared
 * static state. A press or a release shows in the steering value when the next frame runs, so a
 * test has to advance frames before reading it. The label and the weapon launcher both work from
 * the one Ammunition counter, which outlives a test and is therefore set at the start and put back
 * at the end.
 */
#include "game/player/button_controls.h"

#include <gtest/gtest.h>

#include "engine/render/text_mesh.h"
#include "engine/weapons/weapon_launcher.h"
#include "game/player/ammunition.h"
#include "game/player/player_bike_control.h"
#include "game/state/run_state.h"
#include "game/support/race_rig.h"
#include "support/headless_world.h"

namespace game {
namespace {

struct ButtonControlsTest : ::testing::Test {
    testsupport::HeadlessWorld h;
    ButtonControls* controls = nullptr;
    engine::TextMesh* label = nullptr;

    ButtonControlsTest() {
        resetProcessState();
        Ammunition::sharedAmmo() = -1;  // leaves the label alone, so start() shows
        engine::World::BuildScope scope(h.world);
        label = &h.world.createObject("txtBulletCounter").addComponent<engine::TextMesh>();
        controls = &h.world.createObject("ButtonControls").addComponent<ButtonControls>();
        controls->txtBulletCounter = label;
    }
    ~ButtonControlsTest() override { Ammunition::sharedAmmo() = 0; }
    float steering() const { return playerBIKEControl::moveHorizontalValue; }
};

TEST_F(ButtonControlsTest, HoldingAButtonRampsByAFrameStepInSinglePrecisionToJustAboveOne) {
    struct Case {
        int frames;
        float magnitude;
    };
    // Frame counts are totals since the press. Twenty additions of 0.05f end at 1.0000001 rather
    // than 1, and frame 30 shows that the ramp has stopped there; the exact comparison depends on
    // adding step by step in float.
    const Case cases[] = {
        {1, 0.05f}, {10, 0.50000006f}, {19, 0.95000017f}, {20, 1.0000001f}, {30, 1.0000001f}};
    for (bool left : {false, true}) {
        int held = 0;
        // The release and one frame bring the value to zero, so the second direction starts its
        // ramp from nothing.
        controls->NotTurning();
        h.frames(1);
        left ? controls->turnLeft() : controls->turnRight();
        for (const Case& c : cases) {
            h.frames(c.frames - held);
            held = c.frames;
            EXPECT_EQ(steering(), left ? -c.magnitude : c.magnitude)
                << (left ? "left " : "right ") << c.frames;
        }
    }
}

TEST_F(ButtonControlsTest, TheSignFollowsLeftAloneAndAReleaseDropsToZeroInTheNextFrame) {
    controls->turnLeft();
    h.frames(4);
    controls->turnRight();  // without a release: left is still set
    h.frames(2);
    // Six steps of 0.05 in all, four before the second press and two after it.
    EXPECT_FLOAT_EQ(steering(), -0.3f) << "the ramp goes on, still to the left";
    controls->NotTurning();
    h.frames(1);
    EXPECT_EQ(steering(), 0.0f);
    controls->turnRight();
    h.frames(1);
    EXPECT_FLOAT_EQ(steering(), 0.05f) << "no ramp down: a new press starts from zero";
}

TEST_F(ButtonControlsTest, TheLabelShowsTenAtStartThenTheSharedCounterUnlessItIsNegative) {
    h.frames(1);
    EXPECT_EQ(label->text, "10");
    Ammunition::sharedAmmo() = 7;
    h.frames(1);
    EXPECT_EQ(label->text, "7");
    Ammunition::add(20);  // an ammunition pickup
    h.frames(1);
    EXPECT_EQ(label->text, "27");
    // A negative counter leaves the last text, here 27, on the label.
    Ammunition::sharedAmmo() = -3;
    h.frames(1);
    EXPECT_EQ(label->text, "27");
}

TEST_F(ButtonControlsTest, FireShootsTheScenesLauncherAndWithoutOneOnlyLogsTheError) {
    h.frames(1);
    // As a button or key calls it: inside the engine's guard.
    EXPECT_FALSE(h.world.guard(controls, "fire", [&] { controls->fire(); })) << "no launcher yet";
    EXPECT_TRUE(h.log.contains("WeaponLauncher"));
    // Handed the bike's counter, as the bike templates do.
    h.world.createObject("Muzzle").addComponent<engine::WeaponLauncher>().ammunition = Ammunition::counter;
    Ammunition::sharedAmmo() = 3;
    h.frames(1);
    EXPECT_TRUE(h.world.guard(controls, "fire", [&] { controls->fire(); }));
    // One shot takes one round from the shared counter, 3 to 2.
    EXPECT_EQ(Ammunition::sharedAmmo(), 2);
}

}  // namespace
}  // namespace game
