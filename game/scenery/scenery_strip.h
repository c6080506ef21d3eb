#pragma once
// Keeps a scenery variant with the bike on the endless road. Scenery (followBike false): each direct
// child stays within [bike z - behind, bike z - behind + span) by jumping a whole span ahead once it
// falls behind (or back, when a new run starts far behind it), so a few hundred units of props line the
// whole ride. Sky and ground (followBike true): the object itself keeps the bike's z, so the horizon
// never comes closer, until the race ends.
#include "engine/core/behaviour.h"

namespace game {

class SceneryStrip : public engine::Behaviour {
public:
    bool followBike = false;
    float span = 600.0f;
    float behind = 60.0f;

    // After the bike has moved this frame.
    void lateUpdate() override;
};

}  // namespace game
