#pragma once
// The desktop's race controls, bound to what the on-screen controls do: Left/Right steer (the value
// ramps by 0.05 a frame while held, like the steering buttons, and drops to 0 on release), Up is the
// race button (speed multiplier 2 while held) and Down the brake (held).
#include "engine/core/behaviour.h"

namespace game {

class RaceKeys : public engine::Behaviour {
public:
    static constexpr float kRamp = 0.05f;
    static constexpr float kRaceMultiplier = 2.0f;

    void update() override;

private:
    float deltaPos_ = 0.0f;
};

}  // namespace game
