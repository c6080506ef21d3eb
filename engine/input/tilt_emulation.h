#pragma once
// Desktop stand-in for the accelerometer: a device that tilts smoothly toward a target sideways reading
// (keys or a game controller's stick) and back to level, always reading about 1 g.
#include <glm/glm.hpp>

namespace engine {

class TiltEmulation {
public:
    static constexpr float maxTilt = 0.7f;         // x reading at full tilt
    static constexpr float responsiveness = 8.0f;  // 1/s: about 95 % of the way in 0.37 s

    // steer in [-1, 1]: -1 full left, +1 full right, 0 level.
    static float steerFromKeys(bool left, bool right) { return (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f); }

    // Moves toward the target for dt seconds and returns the new reading.
    glm::vec3 step(float steer, float dt);
    glm::vec3 reading() const;
    void reset() { x_ = 0.0f; }

private:
    float x_ = 0.0f;
};

}  // namespace engine
