/*
 * Checks ammunition and interval, books the cost, then builds a shot, configures its Projectile
 * and places it at the muzzle. Refused calls return before changing anything.
 */
#include "engine/weapons/weapon_launcher.h"

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/weapons/projectile.h"

namespace engine {

namespace {
GameObject& plainShot(World& w) {
    auto& g = w.createObject("Projectile");
    g.addComponent<BoxCollider>(glm::vec3(0.4f, 0.4f, 1.5f)).setIsTrigger(true);
    return g;
}
}  // namespace

bool WeaponLauncher::shoot() {
    if (!ammunition || *ammunition <= 0) return false;
    const double now = time().time;
    // The initial lastShot_ of -1e9 lets the first shot through. With an interval of 0.15, a shot
    // at 10.0 s blocks one at 10.1 s but not at 10.2 s.
    if (now - lastShot_ < fireInterval) return false;
    lastShot_ = now;
    --*ammunition;
    ++shotsFired_;
    Transform& from = muzzle ? *muzzle : transform();
    World& w = world();
    GameObject* shot = nullptr;
    {
        World::BuildScope scope(w);
        shot = projectileTemplate ? &projectileTemplate.build(w) : &plainShot(w);
        // A kinematic body lets the shot hit frozen and static vehicles alike.
        if (!shot->getComponent<Rigidbody>()) shot->addComponent<Rigidbody>().setIsKinematic(true);
        auto* p = shot->getComponent<Projectile>();
        if (!p) p = &shot->addComponent<Projectile>();
        // These settings overwrite whatever a template's own Projectile carried.
        p->speed = projectileSpeed;
        p->lifetime = projectileLifetime;
        p->damage = damage;
        // Using the root spares the launcher's whole hierarchy, not just its own object.
        p->shooter = &transform().root().gameObject();
        shot->transform().setPosition(from.position());
        shot->transform().setRotation(from.rotation());
    }
    return true;
}

}  // namespace engine
