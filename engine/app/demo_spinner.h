#pragma once
// Turns its object at a steady rate (scaled time, so a pause holds it). Engine demo only.
#include <glm/glm.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace engine {

class DemoSpinner : public Behaviour {
public:
    glm::vec3 degreesPerSecond{0.0f, 45.0f, 0.0f};

    void update() override { transform().rotate(degreesPerSecond * time().deltaTime); }
};

}  // namespace engine
