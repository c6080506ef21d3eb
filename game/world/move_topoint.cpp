/*
 * Turns a pointer release into a raycast and then, frame by frame, places the object on the line
 * from its start marker to the hit point. A hit sets canUpdate and a collision clears it, so the
 * motion runs between those two events. Leaving view spawns a copy from ballTemplate at the
 * position saved in start, then destroys this object.
 */
#include "game/world/move_topoint.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"

namespace game {

void moveTopoint::start() {
    canUpdate = false;
    startTime = static_cast<float>(time().time);
    journeyLength = glm::distance(startMarker->position(), endMarker->position());
    startPosition = transform().position();
}

void moveTopoint::update() {
    const engine::Input& input = world().service<engine::Input>();
    if (input.pointerUp()) {
        const engine::Camera& camera = engine::require(engine::Camera::main(world()), "main camera");
        const engine::Ray ray = camera.screenPointToRay(input.pointerPosition());
        engine::PhysicsWorld& physics = engine::require(engine::PhysicsWorld::of(world()), "physics");
        if (auto hit = physics.raycast(ray.origin, ray.direction, kTapReach)) {
            hitPos = hit->point;
            canUpdate = true;
        }
    }
    if (canUpdate) {
        const float now = static_cast<float>(time().time);
        // The clamp stops the object at hitPos instead of letting it run past. With speed 2 and
        // journeyLength 10, 2.5 seconds after startTime give 0.5, which is halfway.
        const float fraction = std::clamp((now - startTime) * speed / journeyLength, 0.0f, 1.0f);
        const glm::vec3 from = startMarker->position();
        transform().setPosition(from + (hitPos - from) * fraction);
    }
}

void moveTopoint::onCollisionEnter(engine::Collision& collision) {
    if (canUpdate && i == 0) {
        engine::GameObject& other = engine::require(collision.gameObject, "collision object");
        engine::Log::line("Collision name " + other.name());
        if (auto* body = other.getComponent<engine::Rigidbody>())
            body->addForce(transform().forward() * kPushForce);
        if (effect) world().destroy(world().instantiate(effect, collision.point), kEffectLife);
    }
    canUpdate = false;
}

void moveTopoint::onBecameInvisible() {
    engine::Log::line(" destroyed BALLLLLLL  ");
    // The copy comes before the destroy call because it reads ballTemplate and startPosition from
    // this object.
    lateCreateNewBall();
    engine::Log::line("Created for time " + std::to_string(i));
    ++i;
    world().destroy(gameObject());
}

engine::GameObject& moveTopoint::lateCreateNewBall() {
    return world().instantiate(ballTemplate, startPosition, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace game
