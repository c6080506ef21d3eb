#include "game/player/bullet_controller.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/weapons/weapon_launcher.h"

namespace game {

void BulletController::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject().tag() != "Player") return;
    world().destroy(gameObject());
    engine::WeaponLauncher::addAmmo(kAmmunition);
}

}  // namespace game
