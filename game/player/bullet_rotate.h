#pragma once
// Spins an ammunition pickup about its own vertical axis, `speed` degrees per second (100 once it
// starts).
#include "engine/core/behaviour.h"

namespace game {

class Bulletrotate : public engine::Behaviour {
public:
    static constexpr float kStartSpeed = 100.0f;

    float speed = 0.0f;

    void start() override { speed = kStartSpeed; }
    void update() override;
};

}  // namespace game
