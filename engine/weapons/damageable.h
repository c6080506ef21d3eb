#pragma once
// Anything a projectile can hurt. Game behaviours that take hits implement it; projectiles look for it
// on the object they hit and its ancestors.
namespace engine {

class Damageable {
public:
    virtual ~Damageable() = default;
    virtual void applyDamage(int amount) = 0;
};

}  // namespace engine
