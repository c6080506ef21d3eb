/*
 * Tips gb and levels it again by chaining two tweens, the second started by name when the first
 * completes.
 */
#include "game/player/test_behaviour.h"

#include "engine/core/wiring.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/tween/tween.h"

namespace game {

void test::awake() {
    engine::checkWired(*this, {WIRED_FIELD(gb)});
    // These names must match the strings used to call them: onComplete finds normalPosition
    // through this registration.
    registerCall("Brake_rotation", [this] { Brake_rotation(); });
    registerCall("normalPosition", [this] { normalPosition(); });
}

void test::update() {
    if (world().service<engine::Input>().keyDown(engine::Key::Up)) Brake_rotation();
}

void test::Brake_rotation() {
    engine::Tweens::rotateTo(WIRED(gb), glm::vec3(kTiltDegrees, 0.0f, 0.0f), kTiltSeconds)
        .onComplete(*this, "normalPosition");
}

void test::normalPosition() {
    engine::Tweens::rotateTo(WIRED(gb), glm::vec3(0.0f), kTiltSeconds);
}

}  // namespace game
