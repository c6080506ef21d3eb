#pragma once
// A weapon: shoot() fires one projectile from the muzzle while ammunition lasts and the fire interval
// has passed. Each shot spends one unit of `ammunition`; a launcher starts with a counter of its own,
// empty, and launchers handed the same counter share it.
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"

namespace engine {

class ParticleSystem;

class WeaponLauncher : public Behaviour {
public:
    std::shared_ptr<int> ammunition = std::make_shared<int>(0);
    Template projectileTemplate;  // scene data: the shot's look; a plain trigger box when empty
    Ref<Transform> muzzle;        // where shots leave; this object when empty
    float fireInterval = 0.15f;   // seconds between shots (scaled time)
    float projectileSpeed = 250.0f;
    float projectileLifetime = 3.0f;
    int damage = 1;
    Template impactEffect;            // handed to every shot: left where a shot hits
    Ref<ParticleSystem> muzzleFlash;  // emits muzzleFlashCount particles with each shot
    int muzzleFlashCount = 12;
    AudioClipPtr fireSound;   // at the muzzle with each shot
    AudioClipPtr emptySound;  // at the muzzle when the trigger is pulled with no ammunition
    float soundVolume = 1.0f;

    // Fires if ammunition and the interval allow. Returns whether a shot left.
    bool shoot();

    int shotsFired() const { return shotsFired_; }
    // Trigger pulls refused for want of ammunition (the fire interval refuses silently).
    int dryFires() const { return dryFires_; }

private:
    double lastShot_ = -1e9;
    double lastDryFire_ = -1e9;
    int shotsFired_ = 0;
    int dryFires_ = 0;
};

}  // namespace engine
