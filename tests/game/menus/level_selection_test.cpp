// The way from the garage into the race: the traffic-mode panel's buttons, its lock after the first
// press, the progress bar, back, and the screen stack's keys.
#include "game/menus/level_selection.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/button.h"
#include "engine/render/slider.h"
#include "game/scenes/scene_list.h"
#include "game/support/menu_rig.h"

namespace game {
namespace {

using testsupport::active;
using testsupport::MenuRig;

// Takes the player's own path, menu to garage to traffic mode. The bar is checked as hidden here
// so that a later check that it is shown proves the press did it.
void toTrafficMode(MenuRig& rig) {
    rig.load(kMainMenuSceneName);
    rig.click("Play");
    rig.click("StartBtn");
    ASSERT_TRUE(active(rig, "TrafficModeSelection"));
    ASSERT_FALSE(active(rig, "LoadingBar")) << "hidden until a mode is chosen";
}

TEST(LevelSelection, TwoWaySetsTheModeShowsTheBarAndLoadsTheRace) {
    MenuRig rig;
    toTrafficMode(rig);
    rig.click("TwoWay");
    // The static holds 1 for two-way and 0 for one-way.
    EXPECT_EQ(levelSelection::trafficMode, 1);
    EXPECT_FALSE(rig.object("TwoWay")->getComponent<engine::Button>()->interactable);
    EXPECT_TRUE(rig.object("OneWay")->getComponent<engine::Button>()->interactable);
    EXPECT_TRUE(active(rig, "LoadingBar"));
    float shown = 0.0f;  // the bar follows the load until the switch
    ASSERT_TRUE(rig.h.until(
        [&] {
            // The scene name is tested first because the bar is read from the menu scene; once the
            // race is current, the lookup below must not be reached. So shown keeps the last value
            // from before the switch.
            if (rig.sceneName() == kRaceSceneName) return true;
            shown = rig.object("LoadingBar")->getComponent<engine::Slider>()->value();
            return false;
        },
        120));
    EXPECT_GT(shown, 0.0f);
    EXPECT_EQ(levelSelection::trafficMode, 1) << "the mode rides into the race";
}

TEST(LevelSelection, TheFirstPressLocksBothButtons) {
    MenuRig rig;
    toTrafficMode(rig);
    rig.settle("TwoWay");
    int switches = 0;
    // Subscribed after the menu has loaded, so only later switches count. The address of the
    // counter doubles as the key for removing the handler.
    rig.h.world.sceneLoaded.add(&switches, [&](engine::World*, const engine::EventArgs&) { ++switches; });
    auto* selection = rig.object("TrafficModeSelection")->getComponent<levelSelection>();
    // The methods are called directly because two clicks would let frames pass between them, and
    // the lock has to hold within a single frame.
    selection->oneWayButton();
    selection->twoWayButton();  // in the same frame, before the race starts
    // Still 0, the one-way value; an accepted second call would have made it 1.
    EXPECT_EQ(levelSelection::trafficMode, 0);
    EXPECT_FALSE(rig.object("OneWay")->getComponent<engine::Button>()->interactable);
    // The lock does not show on the other button: TwoWay still looks pressable, yet the click
    // below changes nothing.
    EXPECT_TRUE(rig.object("TwoWay")->getComponent<engine::Button>()->interactable);
    rig.click("TwoWay");
    EXPECT_EQ(levelSelection::trafficMode, 0);
    rig.h.until([&] { return rig.sceneName() == kRaceSceneName; }, 120);
    // Runs on after the switch, so that a second load started by the ignored presses would still
    // be counted.
    rig.h.frames(30);
    // The handler writes to a local that is destroyed before the rig, so it has to be removed
    // first.
    rig.h.world.sceneLoaded.remove(&switches);
    EXPECT_EQ(switches, 1);
}

TEST(LevelSelection, BackReturnsToTheGarage) {
    MenuRig rig;
    toTrafficMode(rig);
    rig.click("back");
    EXPECT_FALSE(active(rig, "TrafficModeSelection"));
    EXPECT_TRUE(active(rig, "CarSelectionPanel"));
}

// Backspace backs out of the screen on top, Enter presses its main button.
TEST(MenuScreens, KeysWalkTheScreens) {
    // The first half goes down two screens with Enter and back up with Backspace, with one
    // Backspace too many at the end to show that the menu is the bottom of the stack.
    MenuRig rig;
    rig.load(kMainMenuSceneName);
    rig.tap(engine::Key::Return);
    EXPECT_TRUE(active(rig, "CarSelectionPanel"));
    rig.tap(engine::Key::Return);
    EXPECT_TRUE(active(rig, "TrafficModeSelection"));
    rig.tap(engine::Key::Backspace);
    EXPECT_TRUE(active(rig, "CarSelectionPanel"));
    rig.tap(engine::Key::Backspace);
    EXPECT_TRUE(active(rig, "MainMenuPanel"));
    EXPECT_FALSE(active(rig, "CarSelectionPanel"));
    rig.tap(engine::Key::Backspace);
    EXPECT_TRUE(active(rig, "MainMenuPanel")) << "nothing to back out of";

    rig.click("settings");
    rig.tap(engine::Key::Backspace);
    EXPECT_FALSE(active(rig, "Settings"));
    rig.click("settings");
    rig.tap(engine::Key::Return);
    EXPECT_FALSE(active(rig, "Settings"));
    EXPECT_TRUE(active(rig, "MainMenuPanel"));
    EXPECT_FALSE(active(rig, "CarSelectionPanel")) << "Enter pressed the settings' button, not the menu's";

    // Three presses for three screens: Play on the menu, StartBtn in the garage, then one-way on
    // the traffic-mode panel.
    rig.tap(engine::Key::Return);
    rig.tap(engine::Key::Return);
    rig.tap(engine::Key::Return);
    EXPECT_EQ(levelSelection::trafficMode, 0);
    EXPECT_TRUE(active(rig, "LoadingBar")) << "Enter chose one-way";
}

}  // namespace
}  // namespace game
