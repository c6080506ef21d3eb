/*
 * Polls the arrow keys once a frame and writes the static steering, boost and brake values that
 * the bike reads, so keyboard riding needs no code of its own in the bike.
 */
#include "game/player/race_keys.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/hud/ui_control.h"
#include "game/player/player_bike_control.h"

namespace game {

void RaceKeys::update() {
    const engine::Input& input = world().service<engine::Input>();
    using engine::Key;

    const bool left = input.key(Key::Left);
    const bool right = input.key(Key::Right);
    if (left || right) {
        if (deltaPos_ < 1.0f) deltaPos_ += kRamp;
    } else {
        deltaPos_ = 0.0f;
    }
    // Left wins when both keys are held. Zero is written when neither is.
    playerBIKEControl::moveHorizontalValue = left ? -deltaPos_ : deltaPos_;

    // Edges only, so that the nitrous meter's own multiplier is not overwritten every frame.
    if (input.keyDown(Key::Up)) playerBIKEControl::isDoubleSpeed = kRaceMultiplier;
    if (input.keyUp(Key::Up)) playerBIKEControl::isDoubleSpeed = 1.0f;
    // Follows the key's state every frame, replacing whatever was set before.
    UIControl::isBrakesOn = input.key(Key::Down);
}

}  // namespace game
