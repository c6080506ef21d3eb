#pragma once
// Removes a pickup (or a coin group) the bike has left `margin` units behind, so that missed pickups
// do not pile up over a long run. It arms once the bike is level with or behind it, so a bike
// position left over from the previous run (the statics outlive scenes) cannot remove it early.
#include "engine/core/behaviour.h"

namespace game {

class RemoveBehindBike : public engine::Behaviour {
public:
    float margin = 60.0f;

    void update() override;

private:
    bool armed_ = false;
};

}  // namespace game
