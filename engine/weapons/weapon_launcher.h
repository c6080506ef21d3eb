#pragma once
// The bike's weapon: shoot() fires one projectile from the muzzle while ammunition lasts and the fire
// interval has passed. The ammunition counter is one integer for the whole process, shared by every
// launcher, so pickups and the HUD can reach it without a launcher at hand.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"

namespace engine {

class AudioClip;

class WeaponLauncher : public Behaviour {
public:
    inline static int sharedAmmo = 0;

    Template projectileTemplate;    // scene data: the shot's look; a plain trigger box when empty
    Ref<Transform> muzzle;          // where shots leave; this object when empty
    float fireInterval = 0.15f;     // seconds between shots (scaled time)
    float projectileSpeed = 250.0f;
    float projectileLifetime = 3.0f;
    int damage = 1;

    // Fires if ammunition and the interval allow. Returns whether a shot left.
    bool shoot();
    static void addAmmo(int amount) { sharedAmmo += amount; }

    int shotsFired() const { return shotsFired_; }

private:
    double lastShot_ = -1e9;
    int shotsFired_ = 0;
};

}  // namespace engine
