// A whole run ridden with a game controller through the real race scene: steer, race, brake, nitrous,
// fire, camera, pause and resume on the pause menu's focus, the rumble at the crash, and PLAY AGAIN
// pressed on the results with the pad.
#include <gtest/gtest.h>

#include "engine/ads/ad_network.h"
#include "engine/ads/local_ad_provider.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/game.h"
#include "game/hud/ui_control.h"
#include "game/menus/pad_focus.h"
#include "game/player/ammunition.h"
#include "game/player/player_bike_control.h"
#include "game/progress/saved_keys.h"
#include "game/race/game_play_controller.h"
#include "game/scenes/race_scene.h"
#include "game/state/run_state.h"
#include "game/templates/road_block.h"
#include "support/headless_world.h"

namespace game {
namespace {

using engine::PadAxis;
using engine::PadButton;

class GamepadRace : public ::testing::Test {
protected:
    GamepadRace() {
        resetProcessState();
        // Uncapped: the pause's interstitial, and the controller closing it, are part of this run.
        engine::installLocalAds(h.world, {0.75, true, 0.0, 0.0});
        registerScenes(h.world);
        h.world.loadScene(kRaceSceneName);
        pad().feedConnected(kPad, true);
        h.seconds(1.5);
    }
    engine::Gamepad& pad() { return h.input.gamepad(); }
    void hold(PadButton b, bool down) { pad().feedButton(kPad, b, down); }
    // Down for one frame, up for one.
    void tap(PadButton b) {
        hold(b, true);
        h.frames(1);
        hold(b, false);
        h.frames(1);
    }
    PadFocus& focus() { return *h.world.findObjectOfType<PadFocus>(true); }
    std::string focusedName() { return focus().focused() ? focus().focused()->name() : "(none)"; }

    static constexpr int kPad = 3;
    testsupport::HeadlessWorld h{7};
};

TEST_F(GamepadRace, TheControllerRidesARunPausesItAndStartsTheNext) {
    ASSERT_FALSE(GamePlayController::isGameEnded);

    // Steering: the D-pad and the stick work the steering buttons' ramp; letting go drops it.
    hold(PadButton::DPadRight, true);
    h.frames(10);
    EXPECT_NEAR(playerBIKEControl::moveHorizontalValue, 0.5f, 0.06f);
    hold(PadButton::DPadRight, false);
    h.frames(2);
    EXPECT_EQ(playerBIKEControl::moveHorizontalValue, 0.0f);
    pad().feedAxis(kPad, PadAxis::LeftX, -0.9f);
    h.frames(5);
    EXPECT_LT(playerBIKEControl::moveHorizontalValue, -0.1f);
    pad().feedAxis(kPad, PadAxis::LeftX, 0.0f);
    h.frames(2);
    EXPECT_EQ(playerBIKEControl::moveHorizontalValue, 0.0f);

    // Race on A or the right trigger; brake on B or the left trigger.
    struct Held {
        const char* what;
        std::function<void(bool)> press;
    };
    const Held race[] = {
        {"A", [&](bool on) { hold(PadButton::A, on); }},
        {"right trigger", [&](bool on) { pad().feedAxis(kPad, PadAxis::RightTrigger, on ? 0.8f : 0.0f); }}};
    auto* ui = UIControl::Static.get();
    ASSERT_NE(ui, nullptr);
    for (const Held& r : race) {
        SCOPED_TRACE(r.what);
        r.press(true);
        h.frames(2);
        EXPECT_TRUE(ui->isRacePressed());
        EXPECT_GT(playerBIKEControl::isDoubleSpeed, 1.0f);
        r.press(false);
        h.frames(2);
        EXPECT_FALSE(ui->isRacePressed());
        EXPECT_FLOAT_EQ(playerBIKEControl::isDoubleSpeed, 1.0f);
    }
    const Held brake[] = {
        {"B", [&](bool on) { hold(PadButton::B, on); }},
        {"left trigger", [&](bool on) { pad().feedAxis(kPad, PadAxis::LeftTrigger, on ? 1.0f : 0.0f); }}};
    for (const Held& b : brake) {
        SCOPED_TRACE(b.what);
        b.press(true);
        h.frames(2);
        EXPECT_TRUE(UIControl::isBrakesOn);
        b.press(false);
        h.frames(2);
        EXPECT_FALSE(UIControl::isBrakesOn);
    }

    // X burns nitrous while held, Y fires, Back changes the chase view.
    hold(PadButton::X, true);
    h.frames(3);
    EXPECT_FLOAT_EQ(playerBIKEControl::isDoubleSpeed, 1.8f);
    hold(PadButton::X, false);
    h.seconds(0.5);  // the boost's shortest burst is over
    EXPECT_FLOAT_EQ(playerBIKEControl::isDoubleSpeed, 1.0f);
    Ammunition::add(5);
    const int ammo = Ammunition::sharedAmmo();
    tap(PadButton::Y);
    EXPECT_EQ(Ammunition::sharedAmmo(), ammo - 1);
    const int view = keys::get(h.store, keys::ChaseView);
    tap(PadButton::Back);
    EXPECT_NE(keys::get(h.store, keys::ChaseView), view);

    // Start pauses; the focus lands on RESUME, moves down and back, and A presses it.
    tap(PadButton::Start);
    ASSERT_TRUE(ui->isPaused());
    EXPECT_EQ(h.world.time().timeScale, 0.0);
    const double z = playerBIKEControl::thisPosition.z;
    EXPECT_EQ(focusedName(), "resume");
    ASSERT_NE(focus().frame.get(), nullptr);
    EXPECT_TRUE(focus().frame->activeInHierarchy());
    // The pause's interstitial owns the input: A presses nothing under it, B closes it (and does not
    // brake on the menu).
    auto* ads = h.world.findService<engine::AdNetwork>();
    ASSERT_TRUE(ads && ads->capturesPointer());
    tap(PadButton::A);
    h.frames(1);
    ASSERT_TRUE(ui->isPaused());
    hold(PadButton::B, true);
    h.frames(1);
    EXPECT_FALSE(UIControl::isBrakesOn);
    hold(PadButton::B, false);
    h.frames(1);
    EXPECT_FALSE(ads->capturesPointer());
    ASSERT_TRUE(ui->isPaused());
    tap(PadButton::DPadDown);
    EXPECT_EQ(focusedName(), "PlayAgain");
    tap(PadButton::DPadUp);
    EXPECT_EQ(focusedName(), "resume");
    tap(PadButton::A);
    h.frames(1);
    EXPECT_FALSE(ui->isPaused());
    EXPECT_EQ(h.world.time().timeScale, 1.0);
    EXPECT_FALSE(focus().frame->activeInHierarchy()) << "no focus over the race";
    EXPECT_EQ(playerBIKEControl::thisPosition.z, z) << "the pause held the bike";
    h.frames(5);
    EXPECT_GT(playerBIKEControl::thisPosition.z, z);

    // The crash: the pad rumbles.
    EXPECT_FALSE(pad().lastRumble().has_value());
    const glm::vec3 bike = playerBIKEControl::thisPosition;
    h.world.instantiate(roadBlockTemplate(), {bike.x, 0.0f, bike.z + 40.0f});
    ASSERT_TRUE(h.until([] { return GamePlayController::isGameEnded; }, 600));
    ASSERT_TRUE(pad().lastRumble().has_value());
    EXPECT_GT(pad().lastRumble()->strength, 0.0f);
    tap(PadButton::Start);
    EXPECT_EQ(h.world.time().timeScale, 1.0) << "a crashed run does not pause";

    // The results: past the interstitial, the pad presses PLAY AGAIN.
    h.seconds(5.5);
    ASSERT_TRUE(ads->capturesPointer()) << "the interstitial over the results";
    tap(PadButton::B);
    ASSERT_FALSE(ads->capturesPointer());
    // The buttons come in once the count is over; the focus starts on the first.
    h.seconds(6.0);
    EXPECT_EQ(focusedName(), "PlayAgain");
    tap(PadButton::DPadRight);
    EXPECT_EQ(focusedName(), "mainmenu");
    tap(PadButton::DPadLeft);
    EXPECT_EQ(focusedName(), "PlayAgain");
    tap(PadButton::A);
    h.frames(3);
    EXPECT_FALSE(GamePlayController::isGameEnded);
    EXPECT_LT(playerBIKEControl::thisPosition.z, -990.0f) << "a new bike on the start line";
}

}  // namespace
}  // namespace game
