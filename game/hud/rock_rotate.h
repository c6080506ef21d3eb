#pragma once
// Turns a rock about its own y axis to one of 36 headings (0, 10, ..., 350 degrees) when it starts,
// then removes itself; the rock stays. The heading comes from the world's scenery generator, so rocks
// never shift the draws of the race's own rules.
#include "engine/core/behaviour.h"

namespace game {

class rockRotate : public engine::Behaviour {
public:
    static constexpr int kHeadings = 36;
    static constexpr float kStepDegrees = 10.0f;

    void start() override;
};

}  // namespace game
