#pragma once
// `test`: a brake-tilt check for a showroom object. When the up-arrow key goes down, gb tilts to -30
// degrees about x over 0.5 s and, when that tween ends, back to level over another 0.5 s.
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class test : public engine::Behaviour {
public:
    static constexpr float kTiltDegrees = -30.0f;
    static constexpr double kTiltSeconds = 0.5;

    engine::Ref<engine::GameObject> gb;

    void Brake_rotation();
    void normalPosition();

    void awake() override;
    void update() override;
};

}  // namespace game
