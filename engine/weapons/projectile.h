#pragma once
// A shot fired by a WeaponLauncher: flies straight along its forward axis, hurts the first thing it
// touches that is not its shooter, then goes. It also goes after its lifetime. A hit leaves the
// impact effect where it happened and tells the object hit by the message "OnShotHit" (a receiver is
// optional), so that the target can show it.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"

namespace engine {

class Projectile : public Behaviour {
public:
    float speed = 250.0f;   // units per second
    float lifetime = 3.0f;  // seconds of scaled time
    int damage = 1;
    Ref<GameObject> shooter;  // never hit: the object that fired it
    Template impactEffect;    // created at the point of a hit; nothing when empty

    void start() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;

    bool spent() const { return spent_; }

private:
    float age_ = 0.0f;
    bool spent_ = false;
};

}  // namespace engine
