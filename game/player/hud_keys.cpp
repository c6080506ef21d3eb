#include "game/player/hud_keys.h"

#include "engine/ads/ad_network.h"
#include "engine/core/wiring.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/storage/key_value_store.h"
#include "game/hud/ui_control.h"
#include "game/player/button_controls.h"
#include "game/state/run_state.h"

namespace game {

using engine::Key;

void HudKeys::awake() {
    engine::checkWired(*this, {WIRED_FIELD(hud), WIRED_FIELD(steering)});
    if (const auto* store = world().findService<engine::KeyValueStore>()) controls_ = controls::read(*store);
}

void HudKeys::update() {
    const engine::Input& input = world().service<engine::Input>();
    UIControl& ui = WIRED(hud);
    // The pad's race controls rest while it works the pause menu or the results.
    const bool padRides = !ui.isPaused() && !state::run.isGameEnded;
    const engine::ActionMap& c = controls_;
    auto held = [&](int action) { return c.held(input, action, padRides); };
    auto down = [&](int action) { return c.down(input, action, padRides); };

    const bool left = held(controls::SteerLeft);
    const bool right = held(controls::SteerRight);
    const bool leftPressed = down(controls::SteerLeft);
    const bool rightPressed = down(controls::SteerRight);
    const bool leftChanged = left_.changed(left), rightChanged = right_.changed(right);
    if (leftChanged || rightChanged || leftPressed || rightPressed)
        steer(left, right, leftPressed, rightPressed);

    if (race_.changed(held(controls::Race))) ui.RacePressed(race_.on);
    if (brake_.changed(held(controls::Brake))) ui.Brakepressed(brake_.on);
    // A press let go within the frame still counts as held for this one: the boost's shortest burn
    // does the rest.
    if (nitrous_.changed(held(controls::Nitrous) || down(controls::Nitrous)))
        nitrous_.on ? ui.press("NitrousButton") : ui.release("NitrousButton");
    if (camera_.changed(held(controls::View)))
        camera_.on ? ui.press("CameraChangeAngleBtn") : ui.release("CameraChangeAngleBtn");
    if (down(controls::Fire)) WIRED(steering).fire();

    const auto* ads = world().findService<engine::AdNetwork>();
    const bool adOwnsInput = ads && ads->capturesPointer();
    // The pad's pause button works over the pause menu too (it resumes).
    if ((input.keyDown(Key::Escape) || c.down(input, controls::Pause, true)) && !adOwnsInput) {
        if (state::run.isGameEnded) return;
        if (ui.isPaused())
            ui.release("resume");
        else if (world().time().timeScale > 0.0)
            ui.release("pauseIngame");
    }
}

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
