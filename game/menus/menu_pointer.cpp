/*
 * Shared pointer and feedback helpers for the menu screens. A screen casts first, then uses the
 * returned name to choose an action and the filled hit to reach the object.
 */
#include "game/menus/menu_pointer.h"

#include "engine/core/failure.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "game/hud/sound_controller.h"

namespace game::menu {

// Every call overwrites hit, leaving it empty on a miss, so no earlier result lingers. All physics
// layers count, so an object in front hides a button behind it.
std::optional<std::string> castAt(engine::World& world, const engine::Camera& camera, glm::vec2 pixel,
                                  std::optional<engine::RaycastHit>& hit) {
    const engine::Ray ray = camera.screenPointToRay(pixel);
    hit = engine::require(engine::PhysicsWorld::of(world), "PhysicsWorld")
              .raycast(ray.origin, ray.direction, kRayLength, engine::PhysicsWorld::kAllLayers);
    if (!hit) return std::nullopt;
    return hit->collider->gameObject().name();
}

void punch(engine::GameObject& object) {
    // The zero in z leaves the button's depth alone.
    engine::Tweens::punchScale(object, {1.0f, 1.0f, 0.0f}, 0.3);
}

engine::GameObject& hitObject(const engine::RaycastHit& hit) {
    return hit.collider->gameObject();
}

void playClick() {
    engine::require(SoundController::Static, "SoundController.Static").PlayClickSound();
}

}  // namespace game::menu
