/*
 * Gives the shop screens their two pointer questions: whether they may react this frame, and which
 * object lies under a pixel. Screens ask pointerFree first and cast a ray only on a pointer event.
 */
#include "game/shop/pointer_hit.h"

#include "engine/ads/ad_network.h"
#include "engine/core/failure.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"

namespace game::shop {

std::optional<std::string> hitNameAt(engine::World& world, const engine::Ref<engine::Camera>& camera,
                                     glm::vec2 pixel, float maxDistance) {
    const engine::Ray ray = engine::require(camera.get(), "shop camera").screenPointToRay(pixel);
    // The ray tests all layers, so a nearer collider of any kind hides a button behind it.
    const auto hit = engine::require(engine::PhysicsWorld::of(world), "PhysicsWorld")
                         .raycast(ray.origin, ray.direction, maxDistance, engine::PhysicsWorld::kAllLayers);
    if (!hit) return std::nullopt;
    return hit->collider->gameObject().name();
}

bool pointerFree(engine::World& world) {
    const auto* ads = world.findService<engine::AdNetwork>();
    // A world with no ad service passes this test, but one with no input service is reported as
    // not free.
    if (ads && ads->capturesPointer()) return false;
    const auto* input = world.findService<engine::Input>();
    return input && !input->pointerCaptured();
}

}  // namespace game::shop
