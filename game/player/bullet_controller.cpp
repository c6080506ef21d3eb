/*
 * Filters the trigger by tag, then has the pickup destroyed before crediting the shared counter
 * through the reference sharedAmmo returns.
 */
#include "game/player/bullet_controller.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/player/ammunition.h"

namespace game {

void BulletController::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject().tag() != "Player") return;
    world().destroy(gameObject());
    Ammunition::sharedAmmo() += kAmmunition;
}

}  // namespace game
