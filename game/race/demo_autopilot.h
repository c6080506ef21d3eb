#pragma once
// The rider of headless demo runs. It uses only what a player has: it looks at where the bike is and
// presses the desktop race keys (steer toward a lane it picks now and then, hold the race button for a
// few seconds, tap the brake). Its own generator, seeded from --seed, keeps the world's random draws
// the same with or without it.
#include <cstdint>
#include <string>

#include "engine/core/random.h"
#include "engine/input/input.h"

namespace engine {
class World;
}

namespace game {

class DemoAutopilot {
public:
    explicit DemoAutopilot(std::uint64_t seed) : rng_(seed ^ 0x5eedf00dULL) {}

    // Before each frame: decides and feeds the keys for that frame.
    void drive(engine::World& world);
    float topSpeed() const { return topSpeed_; }
    // "distance 12.34 km, score 300, top speed 132": what the run's HUD would have shown at the end.
    std::string report() const;

private:
    void hold(engine::Input& input, engine::Key key, bool down);

    engine::Random rng_;
    int targetLane_ = 3;
    double nextLaneChange_ = 1.0;
    double boostUntil_ = 0.0, nextBoost_ = 3.0;
    double brakeUntil_ = 0.0, nextBrake_ = 9.0;
    bool left_ = false, right_ = false, up_ = false, down_ = false;
    float topSpeed_ = 0.0f;
};

}  // namespace game
