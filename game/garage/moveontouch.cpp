/*
 * Each physics step collects the fingers that are down, then either spins the showcase on its own
 * or turns it by the first finger's sideways movement. The turn needs a ray through that finger to
 * hit something and no second finger. The finger and its position are stored before those tests,
 * so movement made off the models is dropped, not applied later.
 */
#include "game/garage/moveontouch.h"

#include <vector>

#include "engine/core/failure.h"
#include "engine/core/wiring.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"

namespace game {

namespace {

// A mouse drag has no finger id of its own.
constexpr long long kMouseFinger = -1;

}  // namespace

void Moveontouch::awake() {
    engine::checkWired(*this, {WIRED_FIELD(targetItem)});
}

void Moveontouch::start() {
    layerMask = ~layerMask;
}

void Moveontouch::fixedUpdate() {
    const engine::Input& input = world().service<engine::Input>();
    std::vector<Finger> fingers;
    for (const engine::Touch& t : input.touches())
        if (t.phase != engine::TouchPhase::Ended && t.phase != engine::TouchPhase::Canceled)
            fingers.push_back({t.fingerId, t.position});
    // An ending touch still fills the touch list, so the mouse cannot step in for it during that
    // step.
    if (input.touches().empty() && input.pointerHeld())
        fingers.push_back({kMouseFinger, input.pointerPosition()});

    engine::Transform& item = WIRED(targetItem).transform();
    if (fingers.empty()) {
        trackedFinger_.reset();
        item.rotate({0.0f, kSpinDegrees, 0.0f}, engine::Space::Self);
        return;
    }
    const Finger first = fingers.front();
    const bool began = trackedFinger_ != first.id;
    // A new finger has no earlier position of its own, so its first step gives no movement. A drag
    // from x 100 to 112 at rate 1 turns the item by -12 degrees.
    const glm::vec2 delta = began ? glm::vec2(0.0f) : first.position - lastPosition_;
    trackedFinger_ = first.id;
    lastPosition_ = first.position;

    const engine::Camera& main = engine::require(engine::Camera::main(world()), "main camera");
    const engine::Ray ray = main.screenPointToRay(first.position);
    if (GUICamera) GUICamera->screenPointToRay(first.position);  // formed, as the scene data expects; unused
    auto& physics = engine::require(engine::PhysicsWorld::of(world()), "physics world");
    hit = physics.raycast(ray.origin, ray.direction, kRayLength, static_cast<std::uint32_t>(layerMask));
    if (!hit) return;
    if (fingers.size() > 1) return;
    if (began) wasRotating = false;
    if (delta != glm::vec2(0.0f)) {
        item.rotate({0.0f, -(delta.x * rotationRate), 0.0f}, engine::Space::World);
        wasRotating = true;
    }
}

}  // namespace game
