#pragma once
// A shot fired by a WeaponLauncher: flies straight along its forward axis, hurts the first thing it
// touches that is not its shooter, then goes. It also goes after its lifetime.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {

class Projectile : public Behaviour {
public:
    float speed = 250.0f;   // units per second
    float lifetime = 3.0f;  // seconds of scaled time
    int damage = 1;
    Ref<GameObject> shooter;  // never hit: the object that fired it

    void start() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;

    bool spent() const { return spent_; }

private:
    float age_ = 0.0f;
    bool spent_ = false;
};

}  // namespace engine
