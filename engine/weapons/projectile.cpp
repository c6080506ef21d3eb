/*
 * Flies a shot forward until its lifetime runs out or its trigger meets a solid collider with
 * something damageable behind it. Both endings set spent_ before destroying the object, so later
 * updates and contacts return early and damage is applied at most once.
 */
#include "engine/weapons/projectile.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/weapons/damageable.h"

namespace engine {

void Projectile::start() {
    age_ = 0.0f;
}

void Projectile::update() {
    if (spent_) return;
    const float dt = time().deltaTime;
    age_ += dt;
    if (age_ >= lifetime) {
        spent_ = true;
        world().destroy(gameObject());
        return;
    }
    // Self space makes this the shot's own Z axis: at speed 250 and a 0.02 s frame it moves 5
    // units.
    transform().translate(glm::vec3(0.0f, 0.0f, speed * dt), Space::Self);
}

void Projectile::onTriggerEnter(Collider& other) {
    // Zones and pickups are triggers around things, not the things: a shot hurts only solid colliders.
    if (spent_ || other.isTrigger()) return;
    GameObject& hit = other.gameObject();
    if (shooter && hit.transform().isChildOf(shooter->transform())) return;
    Damageable* target = nullptr;
    // The search climbs from the hit object, so the nearest Damageable wins.
    for (Transform* t = &hit.transform(); t && !target; t = t->parent())
        for (auto& c : t->gameObject().components())
            if ((target = dynamic_cast<Damageable*>(c.get()))) break;
    if (!target) return;  // scenery and pickups let shots through
    spent_ = true;
    World& w = world();
    if (impactEffect) w.instantiate(impactEffect, transform().position(), transform().rotation());
    w.destroy(gameObject());
    hit.sendMessage("OnShotHit");
    target->applyDamage(damage);
}

}  // namespace engine
