/*
 * Turns key presses and releases into calls on the HUD and the steering buttons. Most keys map one
 * edge to one call, while steering is worked out afresh from the keys still held. Pausing comes
 * last because it can return early once the run has ended.
 */
#include "game/hud/hud_keys.h"

#include "engine/ads/ad_network.h"
#include "engine/core/wiring.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/hud/ui_control.h"
#include "game/player/button_controls.h"
#include "game/race/game_play_controller.h"

namespace game {

using engine::Key;

void HudKeys::awake() {
    engine::checkWired(*this, {WIRED_FIELD(hud), WIRED_FIELD(steering)});
}

void HudKeys::update() {
    const engine::Input& input = world().service<engine::Input>();
    UIControl& ui = WIRED(hud);

    // Releases matter too: letting go of one arrow while the other is held must steer the other
    // way.
    if (input.keyDown(Key::Left) || input.keyDown(Key::Right) || input.keyUp(Key::Left) ||
        input.keyUp(Key::Right))
        steer();
    // Press is handled before release, so a tap within one frame leaves the control released.
    if (input.keyDown(Key::Up)) ui.RacePressed(true);
    if (input.keyUp(Key::Up)) ui.RacePressed(false);
    if (input.keyDown(Key::Down)) ui.Brakepressed(true);
    if (input.keyUp(Key::Down)) ui.Brakepressed(false);
    if (input.keyDown(Key::Space)) ui.press("NitrousButton");
    if (input.keyUp(Key::Space)) ui.release("NitrousButton");
    if (input.keyDown(Key::C)) ui.press("CameraChangeAngleBtn");
    if (input.keyUp(Key::C)) ui.release("CameraChangeAngleBtn");
    if (input.keyDown(Key::F)) WIRED(steering).fire();

    const auto* ads = world().findService<engine::AdNetwork>();
    const bool adOwnsInput = ads && ads->capturesPointer();
    if ((input.keyDown(Key::Escape) || input.keyDown(Key::P)) && !adOwnsInput) {
        if (GamePlayController::isGameEnded) return;
        // When time is stopped but the HUD is not paused, neither branch runs.
        if (ui.isPaused())
            ui.release("resume");
        else if (world().time().timeScale > 0.0)
            ui.release("pauseIngame");
    }
}

void HudKeys::steer() {
    const engine::Input& input = world().service<engine::Input>();
    ButtonControls& buttons = WIRED(steering);
    if (input.keyDown(Key::Left)) lastSteerLeft_ = true;
    if (input.keyDown(Key::Right)) lastSteerLeft_ = false;
    const bool l = input.key(Key::Left), r = input.key(Key::Right);
    // Clearing first and pressing again in the same frame keeps the ramp going, like sliding a thumb
    // from one steering button to the other.
    buttons.NotTurning();
    // Left held, then Right pressed steers right; releasing Right steers left again. If both go
    // down in one frame, Right wins because its assignment comes second.
    if (l && (!r || lastSteerLeft_))
        buttons.turnLeft();
    else if (r)
        buttons.turnRight();
}

}  // namespace game
