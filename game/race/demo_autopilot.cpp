#include "game/race/demo_autopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "game/content/highway_layout.h"
#include "game/player/player_bike_control.h"
#include "game/progress/keystash_x.h"
#include "game/race/game_play_controller.h"

namespace game {

namespace {

constexpr float kLaneTolerance = 0.45f;  // close enough to the lane's centre to let go of the keys
constexpr float kLookAhead = 90.0f;      // how far down the road the rider watches for traffic
constexpr float kLaneHalfWidth = highway::kLaneWidth * 0.5f;

// Whether something that blocks the way (a vehicle or a barrier) stands in a lane just ahead.
bool laneBlocked(const engine::World& world, int lane, float bikeZ) {
    const float x = highway::kLanes[static_cast<size_t>(lane)];
    for (const char* tag : {"trafficCar", "Barrier"})
        for (const engine::GameObject* g : world.findGameObjectsWithTag(tag)) {
            const glm::vec3 p = g->transform().position();
            if (std::abs(p.x - x) < kLaneHalfWidth + 0.6f && p.z > bikeZ - 4.0f && p.z < bikeZ + kLookAhead) return true;
        }
    return false;
}

}  // namespace

void DemoAutopilot::hold(engine::Input& input, engine::Key key, bool down) {
    bool& held = key == engine::Key::Left ? left_ : key == engine::Key::Right ? right_ : key == engine::Key::Up ? up_ : down_;
    if (held == down) return;
    held = down;
    input.feedKey(key, down);
}

void DemoAutopilot::drive(engine::World& world) {
    engine::Input* input = world.findService<engine::Input>();
    if (!input) return;
    topSpeed_ = std::max(topSpeed_, playerBIKEControl::CurrentBikeSpeed);
    const double t = world.time().timeSinceLevelLoad;

    const float bikeZ = playerBIKEControl::thisPosition.z;
    if (t >= nextLaneChange_ || laneBlocked(world, targetLane_, bikeZ)) {
        // A new lane now and then, and at once when the chosen one is blocked ahead: the nearest free one.
        int pick = t >= nextLaneChange_ ? rng_.range(0, highway::kLaneCount) : targetLane_;
        for (int step = 0; step < highway::kLaneCount * 2 && laneBlocked(world, pick, bikeZ); ++step) {
            const int offset = (step / 2 + 1) * (step % 2 == 0 ? 1 : -1);
            const int candidate = targetLane_ + offset;
            if (candidate >= 0 && candidate < highway::kLaneCount) pick = candidate;
        }
        if (t >= nextLaneChange_) nextLaneChange_ = t + 1.5 + 2.5 * rng_.value();
        targetLane_ = pick;
    }
    if (t >= nextBoost_) {
        boostUntil_ = t + 2.0 + 2.0 * rng_.value();
        nextBoost_ = boostUntil_ + 3.0 + 4.0 * rng_.value();
    }
    if (t >= nextBrake_) {
        brakeUntil_ = t + 0.4 + 0.6 * rng_.value();
        nextBrake_ = brakeUntil_ + 6.0 + 6.0 * rng_.value();
    }

    const float dx = highway::kLanes[static_cast<size_t>(targetLane_)] - playerBIKEControl::thisPosition.x;
    hold(*input, engine::Key::Right, dx > kLaneTolerance);
    hold(*input, engine::Key::Left, dx < -kLaneTolerance);
    const bool braking = t < brakeUntil_;
    hold(*input, engine::Key::Down, braking);
    hold(*input, engine::Key::Up, !braking && t < boostUntil_);
}

std::string DemoAutopilot::report() const {
    const float top = std::max(topSpeed_, playerBIKEControl::CurrentBikeSpeed);
    return "distance " + GamePlayController::distanceLabel(GamePlayController::distanceTravelled) + " km, score " +
           std::to_string(GamePlayController::score) + ", top speed " + KeystashX::floatText(top);
}

}  // namespace game
