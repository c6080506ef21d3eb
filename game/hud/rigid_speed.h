#pragma once
// A needle on a body's vertical speed: every frame the needle turns to v degrees about z, where v is
// the y velocity of the rigid body on this object in units per second (0 at rest or moving level).
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace game {

class rigidSpeed : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> needle;
    void awake() override;

    void update() override;
};

}  // namespace game
