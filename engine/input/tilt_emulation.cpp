#include "engine/input/tilt_emulation.h"

#include <algorithm>
#include <cmath>

namespace engine {

glm::vec3 TiltEmulation::step(float steer, float dt) {
    const float target = std::clamp(steer, -1.0f, 1.0f) * maxTilt;
    // Frame-rate independent easing: the same motion at 30 or 144 frames a second.
    const float k = 1.0f - std::exp(-responsiveness * std::max(dt, 0.0f));
    x_ += (target - x_) * k;
    if (std::abs(target - x_) < 1e-4f) x_ = target;
    return reading();
}

glm::vec3 TiltEmulation::reading() const {
    // Rolled about the device's long axis, face up: gravity splits between x and -z.
    return {x_, 0.0f, -std::sqrt(std::max(0.0f, 1.0f - x_ * x_))};
}

}  // namespace engine
