#pragma once
// A weapon: shoot() fires one projectile from the muzzle while ammunition lasts and the fire interval
// has passed. Each shot spends one unit of `ammunition`; a launcher starts with a counter of its own,
// empty, and launchers handed the same counter share it.
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"

namespace engine {

class AudioClip;

class WeaponLauncher : public Behaviour {
public:
    std::shared_ptr<int> ammunition = std::make_shared<int>(0);
    Template projectileTemplate;  // scene data: the shot's look; a plain trigger box when empty
    Ref<Transform> muzzle;        // where shots leave; this object when empty
    float fireInterval = 0.15f;   // seconds between shots (scaled time)
    float projectileSpeed = 250.0f;
    float projectileLifetime = 3.0f;
    int damage = 1;

    // Fires if ammunition and the interval allow. Returns whether a shot left.
    bool shoot();

    int shotsFired() const { return shotsFired_; }

private:
    double lastShot_ = -1e9;
    int shotsFired_ = 0;
};

}  // namespace engine
