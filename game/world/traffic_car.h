#pragma once
// A traffic vehicle. It drives straight along its own forward axis at `speed`, hops to another lane
// when it touches a barrier, removes itself when it touches another vehicle, stops when the bike
// crashes into it (StopCar, sent by name) and removes itself a second after dropping out of every
// camera's view behind the bike. The spawner turns vehicles of the oncoming lanes by 180 degrees, so
// the same local motion brings them toward the bike.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace game {

class trafficCar : public engine::Behaviour {
public:
    // The two lanes a barrier hop knows: a vehicle exactly on the first goes to the second, any other
    // vehicle goes to the first.
    static constexpr float kHopLane = 1.75f;
    static constexpr float kHopFromLane = -9.96f;
    static constexpr double kRemoveDelay = 1.0;

    float speed = 0.0f;  // world units per second along the vehicle's own forward axis
    std::vector<engine::Ref<engine::Transform>> wheelObjs;  // held for wheel animation; not turned here
    float wheelTurnSpeed = 0.0f;

    trafficCar();

    void SwitchLane();
    void StopCar();

    void start() override;
    void update() override;
    void onCollisionEnter(engine::Collision& collision) override;
    void onBecameInvisible() override;

private:
    engine::Ref<engine::Transform> thisTrans;
};

}  // namespace game
