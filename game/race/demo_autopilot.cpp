#include "game/race/demo_autopilot.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/world.h"
#include "game/content/highway_layout.h"
#include "game/player/player_bike_control.h"
#include "game/progress/keystash_x.h"
#include "game/race/game_play_controller.h"

namespace game {

namespace {

constexpr float kLaneTolerance = 0.45f;  // close enough to the lane's centre to let go of the keys
constexpr float kLookAhead = 160.0f;     // how far down the road the rider watches
constexpr float kSideReach = 2.1f;       // a vehicle this close to a lane's centre blocks that lane
constexpr float kClear = 1e9f;
constexpr float kPassGap = 25.0f;  // a lane crossed on the way must be free this far ahead

// Free road ahead in each lane, up to the first vehicle or barrier, as a rider sees it.
std::array<float, highway::kLaneCount> clearances(const engine::World& world, float bikeZ) {
    std::array<float, highway::kLaneCount> out;
    out.fill(kClear);
    for (const char* tag : {"trafficCar", "Barrier"})
        for (const engine::GameObject* g : world.findGameObjectsWithTag(tag)) {
            const glm::vec3 p = g->transform().position();
            const float gap = p.z - bikeZ;
            if (gap < -8.0f || gap > kLookAhead) continue;
            for (int lane = 0; lane < highway::kLaneCount; ++lane)
                if (std::abs(p.x - highway::kLanes[static_cast<size_t>(lane)]) < kSideReach)
                    out[static_cast<size_t>(lane)] = std::min(out[static_cast<size_t>(lane)], gap);
        }
    return out;
}

int nearestLane(float x) {
    int best = 0;
    for (int lane = 1; lane < highway::kLaneCount; ++lane)
        if (std::abs(x - highway::kLanes[static_cast<size_t>(lane)]) <
            std::abs(x - highway::kLanes[static_cast<size_t>(best)]))
            best = lane;
    return best;
}

}  // namespace

void DemoAutopilot::hold(engine::Input& input, engine::Key key, bool down) {
    bool& held = key == engine::Key::Left    ? left_
                 : key == engine::Key::Right ? right_
                 : key == engine::Key::Up    ? up_
                                             : down_;
    if (held == down) return;
    held = down;
    input.feedKey(key, down);
}

void DemoAutopilot::drive(engine::World& world) {
    engine::Input* input = world.findService<engine::Input>();
    if (!input) return;
    topSpeed_ = std::max(topSpeed_, playerBIKEControl::CurrentBikeSpeed);
    const double t = world.time().timeSinceLevelLoad;
    const glm::vec3 bike = playerBIKEControl::thisPosition;
    const auto clear = clearances(world, bike.z);
    const int here = nearestLane(bike.x);
    // Stopping distance grows with speed: keep about a second and a half of road free.
    const float safe = 30.0f + 1.5f * std::max(playerBIKEControl::CurrentBikeSpeed, 0.0f);

    if (t >= nextLaneChange_) {
        targetLane_ = rng_.range(0, highway::kLaneCount);
        nextLaneChange_ = t + 2.0 + 3.0 * rng_.value();
    }
    if (clear[static_cast<size_t>(targetLane_)] < safe) {
        // The lane with the most free road that can be reached without cutting through a blocked one;
        // with the way ahead closing in and no such lane, the freer neighbour anyway.
        int best = here;
        for (int lane = 0; lane < highway::kLaneCount; ++lane) {
            bool path = true;
            for (int k = std::min(here, lane); k <= std::max(here, lane); ++k)
                if (k != here && clear[static_cast<size_t>(k)] < kPassGap) path = false;
            if (path && clear[static_cast<size_t>(lane)] > clear[static_cast<size_t>(best)]) best = lane;
        }
        if (best == here && clear[static_cast<size_t>(here)] < safe * 0.5f) {
            const float leftGap = here > 0 ? clear[static_cast<size_t>(here - 1)] : -1.0f;
            const float rightGap =
                here + 1 < highway::kLaneCount ? clear[static_cast<size_t>(here + 1)] : -1.0f;
            if (std::max(leftGap, rightGap) > clear[static_cast<size_t>(here)])
                best = leftGap > rightGap ? here - 1 : here + 1;
        }
        targetLane_ = best;
    }

    const float dx = highway::kLanes[static_cast<size_t>(targetLane_)] - bike.x;
    hold(*input, engine::Key::Right, dx > kLaneTolerance);
    hold(*input, engine::Key::Left, dx < -kLaneTolerance);

    if (t >= nextBoost_) {
        boostUntil_ = t + 2.0 + 2.0 * rng_.value();
        nextBoost_ = boostUntil_ + 3.0 + 4.0 * rng_.value();
    }
    if (t >= nextBrake_) {
        brakeUntil_ = t + 0.4 + 0.6 * rng_.value();
        nextBrake_ = brakeUntil_ + 6.0 + 6.0 * rng_.value();
    }
    // Brake hard when the way ahead closes in and no lane is free yet.
    const bool blocked =
        clear[static_cast<size_t>(here)] < safe * 0.6f && clear[static_cast<size_t>(targetLane_)] < safe;
    const bool braking = blocked || t < brakeUntil_;
    hold(*input, engine::Key::Down, braking);
    hold(*input, engine::Key::Up,
         !braking && t < boostUntil_ && clear[static_cast<size_t>(here)] > 2.0f * safe);
}

std::string DemoAutopilot::report() const {
    const float top = std::max(topSpeed_, playerBIKEControl::CurrentBikeSpeed);
    return "distance " + GamePlayController::distanceLabel(GamePlayController::distanceTravelled) +
           " km, score " + std::to_string(GamePlayController::score) + ", top speed " +
           KeystashX::floatText(top);
}

}  // namespace game
