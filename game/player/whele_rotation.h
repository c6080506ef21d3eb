#pragma once
// Spins a wheel about its own x axis at Roatespeed degrees per second. 400 once it starts; a showroom
// bike's BikeMove changes the rate as it drives (the race bike spins its own wheels).
#include "engine/core/behaviour.h"

namespace game {

class WheleRotation : public engine::Behaviour {
public:
    static constexpr float kStartRate = 400.0f;

    float Roatespeed = 0.0f;

    void start() override { Roatespeed = kStartRate; }
    void update() override;
};

}  // namespace game
