/*
 * Sets the needle's angle outright from the body's current vertical velocity, so nothing
 * accumulates between frames: falling at 12 units per second gives -12 degrees.
 */
#include "game/hud/rigid_speed.h"

#include "engine/core/failure.h"
#include "engine/core/game_object.h"
#include "engine/core/wiring.h"
#include "engine/physics/rigidbody.h"

namespace game {

void rigidSpeed::awake() {
    engine::checkWired(*this, {WIRED_FIELD(needle)});
}

void rigidSpeed::update() {
    const auto& body =
        engine::require(gameObject().getComponent<engine::Rigidbody>(), "rigidSpeed rigid body");
    const float v = body.velocity().y;
    WIRED(needle).setRotation(engine::Transform::euler({0.0f, 0.0f, v}));
}

}  // namespace game
