/*
 * The steering handlers only set flags; update turns the flags into a signed value once a frame
 * and writes it to the bike's static moveHorizontalValue, whatever the control mode is. The same
 * update refreshes the ammunition label from the shared count.
 */
#include "game/player/button_controls.h"

#include <string>

#include "engine/core/wiring.h"
#include "engine/core/world.h"
#include "engine/render/text_mesh.h"
#include "engine/weapons/weapon_launcher.h"
#include "game/player/ammunition.h"
#include "game/player/player_bike_control.h"

namespace game {

ButtonControls::ButtonControls() {
    registerCall("turnLeft", [this] { turnLeft(); });
    registerCall("turnRight", [this] { turnRight(); });
    registerCall("NotTurning", [this] { NotTurning(); });
    registerCall("fire", [this] { fire(); });
}

void ButtonControls::turnLeft() {
    pressed = true;
    left = true;
}

void ButtonControls::turnRight() {
    right = true;
    pressed = true;
}

// One release clears both sides: letting go of one button while the other is still held centres
// the steering until a new press.
void ButtonControls::NotTurning() {
    right = false;
    pressed = false;
    left = false;
}

void ButtonControls::fire() {
    engine::require(world().findObjectOfType<engine::WeaponLauncher>(), "WeaponLauncher").shoot();
}

void ButtonControls::awake() {
    engine::checkWired(*this, {WIRED_FIELD(txtBulletCounter)});
}

void ButtonControls::start() {
    WIRED(txtBulletCounter).text = "10";
    // Differs from every count update accepts, so the first count of zero or more is written even
    // if it is 10.
    shownAmmo_ = -1;
}

void ButtonControls::update() {
    // Formatted again only when the count changes (the label starts at "10", written at start).
    if (Ammunition::sharedAmmo() >= 0 && Ammunition::sharedAmmo() != shownAmmo_) {
        shownAmmo_ = Ammunition::sharedAmmo();
        WIRED(txtBulletCounter).text = std::to_string(shownAmmo_);
    }
    if (pressed) {
        // The step is per frame, not per second: full steering takes about twenty frames, a third
        // of a second at 60 frames a second.
        if (deltaPos < 1.0f) deltaPos += kRampPerFrame;
    } else {
        deltaPos = 0.0f;
    }
    playerBIKEControl::moveHorizontalValue = left ? -deltaPos : deltaPos;
}

}  // namespace game
