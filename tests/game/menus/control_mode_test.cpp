// The control mode screen in the real menu scene: what it opens with for each stored value, the two
// interface buttons, the 3D names and the back button.
#include "game/player/control_mode.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/button.h"
#include "game/scenes/scene_list.h"
#include "game/support/menu_rig.h"

namespace game {
namespace {

using testsupport::MenuRig;

// Both lookups are dereferenced, so the name must belong to an object of the loaded scene that
// carries a Button. The lookup is made anew on each call, which lets a test ask again after
// openSettings has loaded the scene a second time.
engine::Button& button(const MenuRig& rig, std::string_view name) {
    return *rig.object(name)->getComponent<engine::Button>();
}

// Loads the menu from scratch each time, so calling it twice in a test stands for a second start.
// A failed ASSERT returns from this helper only; the calling test goes on.
void openSettings(MenuRig& rig) {
    rig.load(kMainMenuSceneName);
    rig.click("settings");
    ASSERT_TRUE(rig.object("Settings")->activeInHierarchy());
}

TEST(ControlMode, OpensWithTheStoredChoice) {
    struct Case {
        int stored;  // -1: absent
        ControlMode::Mode mode;
    };
    // An absent key and 0 both give Touchs, while 1 and the out-of-range 5 both give Gyro.
    for (const Case c : {Case{-1, ControlMode::Touchs}, Case{0, ControlMode::Touchs},
                         Case{1, ControlMode::Gyro}, Case{5, ControlMode::Gyro}}) {
        // Each case gets its own rig, so a value stored by one case cannot be found by the next.
        MenuRig rig;
        if (c.stored >= 0) rig.h.store.setInt("ControMode", c.stored);
        // The static mode starts as the opposite of what is expected, so the check below passes
        // only if opening the scene really assigned it.
        ControlMode::mode = c.mode == ControlMode::Gyro ? ControlMode::Touchs : ControlMode::Gyro;  // stale
        openSettings(rig);
        EXPECT_EQ(ControlMode::mode, c.mode) << c.stored;
        // The button of the current mode is the one that cannot be pressed: with Touchs, Touch is
        // off and Gyro is on.
        EXPECT_EQ(button(rig, "Touch").interactable, c.mode == ControlMode::Gyro) << c.stored;
        EXPECT_EQ(button(rig, "Gyro").interactable, c.mode == ControlMode::Touchs) << c.stored;
        EXPECT_EQ(rig.h.store.hasKey("ControMode"), c.stored >= 0) << "opening writes nothing";
    }
}

TEST(ControlMode, ButtonsStoreTheChoiceAndTheNextStartOpensWithIt) {
    MenuRig rig;
    openSettings(rig);
    rig.click("Gyro");
    EXPECT_EQ(ControlMode::mode, ControlMode::Gyro);
    EXPECT_EQ(rig.h.store.getInt("ControMode"), 1);
    EXPECT_FALSE(button(rig, "Gyro").interactable);
    EXPECT_TRUE(button(rig, "Touch").interactable);

    // The static outlives a scene load, so it is put back by hand; Gyro can then only come from
    // the stored 1.
    ControlMode::mode = ControlMode::Touchs;  // a new process
    openSettings(rig);
    EXPECT_EQ(ControlMode::mode, ControlMode::Gyro);
    EXPECT_FALSE(button(rig, "Gyro").interactable);

    rig.click("Touch");
    EXPECT_EQ(ControlMode::mode, ControlMode::Touchs);
    EXPECT_EQ(rig.h.store.getInt("ControMode"), 0);
    EXPECT_FALSE(button(rig, "Touch").interactable);
}

TEST(ControlMode, TheStoredModeReachesTheRaceWithoutOpeningTheSettings) {
    MenuRig rig;
    // Must be stored before the load, because the mode is expected to be set by the load alone.
    rig.h.store.setInt("ControMode", 1);
    rig.load(kMainMenuSceneName);
    EXPECT_EQ(ControlMode::mode, ControlMode::Gyro);
    EXPECT_FALSE(rig.object("Settings")->activeInHierarchy()) << "hidden before the first frame is drawn";
    EXPECT_TRUE(rig.object("MainMenuPanel")->activeInHierarchy());
}

TEST(ControlMode, ReleaseOnGyroAfterAPressElsewhereLeavesTheButtonsLookAlone) {
    MenuRig rig;
    openSettings(rig);
    // Press and release land on different objects, so Gyro gets a release without having had the
    // press.
    rig.press(rig.screenPoint("Title"));  // on the panel, not a button
    rig.release(rig.screenPoint("Gyro"));
    EXPECT_EQ(ControlMode::mode, ControlMode::Gyro);
    EXPECT_EQ(rig.h.store.getInt("ControMode"), 1);
    EXPECT_TRUE(button(rig, "Gyro").interactable) << "only the interface buttons' own calls change the look";
    EXPECT_FALSE(button(rig, "Touch").interactable);
}

TEST(ControlMode, SaveClosesOnPressAndBackReturnsToTheMenu) {
    {
        MenuRig rig;
        openSettings(rig);
        // Only the press is sent here, so the panel's closing can be checked before the button is
        // let go.
        rig.press(rig.screenPoint("save"));
        EXPECT_FALSE(rig.object("Settings")->activeInHierarchy()) << "closed at the press";
        // Play lies on the menu that has just been uncovered. Had it taken this release, the
        // garage would have opened and MainMenuPanel would be hidden.
        rig.release(rig.screenPoint("Play"));
        EXPECT_TRUE(rig.object("MainMenuPanel")->activeInHierarchy()) << "the release went to nobody";
    }
    {
        MenuRig rig;
        openSettings(rig);
        rig.click("SettingsBack");
        EXPECT_FALSE(rig.object("Settings")->activeInHierarchy());
        EXPECT_TRUE(rig.object("MainMenuPanel")->activeInHierarchy());
    }
}

TEST(ControlMode, SettingsOpenNoInterstitial) {
    MenuRig rig;
    openSettings(rig);
    EXPECT_FALSE(rig.h.log.contains("Showing Admob Interstitial"));
}

}  // namespace
}  // namespace game
