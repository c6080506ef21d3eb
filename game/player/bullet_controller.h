#pragma once
// Makes its object an ammunition pickup: the player's bike (tag "Player") entering its trigger takes
// it away and adds 20 to the weapon's shared ammunition. The bike itself adds another 20 for a pickup
// tagged "Bullet", so such a crate carrying this gives 40 in all. Anything else passes through it.
#include "engine/core/behaviour.h"

namespace game {

class BulletController : public engine::Behaviour {
public:
    static constexpr int kAmmunition = 20;

    void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
