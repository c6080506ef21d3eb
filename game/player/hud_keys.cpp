/*
 * Merges keyboard and game controller into one state per held race control and passes just the
 * changes on. Each frame `update` samples both devices, runs the samples through the `Held`
 * members and calls the HUD or the steering buttons when a state flips; steering goes through
 * `steer`, which settles the side that counts. Firing and pausing act on the press alone and keep
 * no state here.
 */
#include "game/player/hud_keys.h"

#include "engine/ads/ad_network.h"
#include "engine/core/wiring.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/hud/ui_control.h"
#include "game/player/button_controls.h"
#include "game/state/run_state.h"

namespace game {

using engine::Key;
using engine::PadButton;

void HudKeys::awake() {
    engine::checkWired(*this, {WIRED_FIELD(hud), WIRED_FIELD(steering)});
}

void HudKeys::update() {
    const engine::Input& input = world().service<engine::Input>();
    const engine::Gamepad& pad = input.gamepad();
    UIControl& ui = WIRED(hud);
    // The pad's race controls rest while it works the pause menu or the results.
    const bool padRides = !ui.isPaused() && !state::run.isGameEnded;
    // `Count` stands for "no second button". Once a pause or the run's end turns padRides off,
    // this reads false, so a control held on the pad alone flips in `Held` and sends its release.
    auto padHeld = [&](PadButton a, PadButton b = PadButton::Count) {
        return padRides && (pad.held(a) || (b != PadButton::Count && pad.held(b)));
    };
    auto padDown = [&](PadButton a) { return padRides && pad.down(a); };

    const bool left = input.key(Key::Left) || padHeld(PadButton::DPadLeft, PadButton::StickLeft);
    const bool right = input.key(Key::Right) || padHeld(PadButton::DPadRight, PadButton::StickRight);
    const bool leftPressed =
        input.keyDown(Key::Left) || padDown(PadButton::DPadLeft) || padDown(PadButton::StickLeft);
    const bool rightPressed =
        input.keyDown(Key::Right) || padDown(PadButton::DPadRight) || padDown(PadButton::StickRight);
    // Both calls must run, as each stores its new state: inside the condition below, a change on
    // the left would short-circuit past the right one.
    const bool leftChanged = left_.changed(left), rightChanged = right_.changed(right);
    if (leftChanged || rightChanged || leftPressed || rightPressed)
        steer(left, right, leftPressed, rightPressed);

    if (race_.changed(input.key(Key::Up) || padHeld(PadButton::A, PadButton::RightTrigger)))
        ui.RacePressed(race_.on);
    if (brake_.changed(input.key(Key::Down) || padHeld(PadButton::B, PadButton::LeftTrigger)))
        ui.Brakepressed(brake_.on);
    // A press let go within the frame still counts as held for this one: the boost's shortest burn
    // does the rest.
    if (nitrous_.changed(input.key(Key::Space) || input.keyDown(Key::Space) || padHeld(PadButton::X) ||
                         padDown(PadButton::X)))
        nitrous_.on ? ui.press("NitrousButton") : ui.release("NitrousButton");
    if (camera_.changed(input.key(Key::C) || padHeld(PadButton::Back)))
        camera_.on ? ui.press("CameraChangeAngleBtn") : ui.release("CameraChangeAngleBtn");
    if (input.keyDown(Key::F) || padDown(PadButton::Y)) WIRED(steering).fire();

    const auto* ads = world().findService<engine::AdNetwork>();
    const bool adOwnsInput = ads && ads->capturesPointer();
    // Start is read from the pad directly: padDown is silent during a pause and could not resume
    // it.
    if ((input.keyDown(Key::Escape) || input.keyDown(Key::P) || pad.down(PadButton::Start)) && !adOwnsInput) {
        if (state::run.isGameEnded) return;
        if (ui.isPaused())
            ui.release("resume");
        else if (world().time().timeScale > 0.0)
            ui.release("pauseIngame");
    }
}

// With left held and right then pressed, right wins; letting right go calls this again and turns
// back left. Pressed in the same frame, right wins, being assigned last.
void HudKeys::steer(bool l, bool r, bool leftPressed, bool rightPressed) {
    ButtonControls& buttons = WIRED(steering);
    if (leftPressed) lastSteerLeft_ = true;
    if (rightPressed) lastSteerLeft_ = false;
    // Clearing first and pressing again in the same frame keeps the ramp going, like sliding a thumb
    // from one steering button to the other.
    buttons.NotTurning();
    if (l && (!r || lastSteerLeft_))
        buttons.turnLeft();
    else if (r)
        buttons.turnRight();
}

}  // namespace game
