/*
 * Keeps a tally of traffic by comparing the tagged vehicles in the world with those seen before.
 * observe() counts a vehicle's lane and direction at first sight, updates its position relative to
 * the bike on later calls, and books its removal once its life token has expired. It has to be
 * called regularly during the run, since a vehicle that comes and goes between two calls is
 * missed. report() turns the totals into one line of text.
 */
#include "game/race/traffic_census.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "game/race/game_play_controller.h"
#include "game/state/run_state.h"

namespace game {

namespace {
// A tie goes to the lower index. An empty table would give 0, but observe() returns before that.
size_t nearestLane(const std::vector<float>& lanes, float x) {
    size_t best = 0;
    for (size_t i = 1; i < lanes.size(); ++i)
        if (std::abs(lanes[i] - x) < std::abs(lanes[best] - x)) best = i;
    return best;
}
}  // namespace

void TrafficCensus::observe(const engine::World& world) {
    const double t = world.time().timeSinceLevelLoad;
    if (t < lastT_) {  // a new run: the old vehicles went with their scene
        // These vehicles are not booked as removed. Lane and removal totals carry on across runs.
        seen_.clear();
        lanePositions_.clear();
    }
    lastT_ = t;
    if (lanePositions_.empty()) {
        const auto* race = world.findObjectOfType<GamePlayController>();
        if (!race || race->trafficPositions.empty()) return;
        lanePositions_ = race->trafficPositions;
    }
    const std::vector<float>& lanes = lanePositions_;
    if (lanes_.size() < lanes.size()) lanes_.resize(lanes.size());
    const float bikeZ = state::run.thisPosition.z;

    tagged_.clear();
    world.collectTaggedContaining("trafficCar", tagged_);
    for (const engine::GameObject* vehicle : tagged_) {
        const engine::GameObject& g = *vehicle;
        // Its entry keeps the last position, which decides behind or ahead once the object is
        // gone.
        if (g.isDestroyRequested()) continue;
        const glm::vec3 p = g.transform().position();
        auto [it, isNew] = seen_.try_emplace(&g);
        // A new object may reuse a freed one's address, so the pointer alone doesn't identify a
        // vehicle; a different life token makes it count as new.
        if (isNew || it->second.life.lock() != g.lifeToken()) {
            it->second.life = g.lifeToken();
            LaneCount& lane = lanes_[nearestLane(lanes, p.x)];
            (g.transform().forward().z < 0.0f ? lane.oncoming : lane.along) += 1;
        }
        it->second.aheadOfBike = p.z - bikeZ;
    }
    // Vehicles whose object is gone left the road since the last look.
    for (auto it = seen_.begin(); it != seen_.end();) {
        // A last position level with the bike (0) counts as ahead.
        if (it->second.life.expired()) {
            (it->second.aheadOfBike < 0.0f ? removedBehind_ : removedAhead_) += 1;
            it = seen_.erase(it);
        } else {
            ++it;
        }
    }
}

// Two lanes with 3 along and 1 oncoming, then 2 and 0, read "0: 3/1, 1: 2/0; 6 vehicles".
std::string TrafficCensus::report() const {
    std::string text = "traffic by lane (along/oncoming):";
    int total = 0;
    for (size_t i = 0; i < lanes_.size(); ++i) {
        text += " " + std::to_string(i) + ": " + std::to_string(lanes_[i].along) + "/" +
                std::to_string(lanes_[i].oncoming) + (i + 1 < lanes_.size() ? "," : "");
        total += lanes_[i].along + lanes_[i].oncoming;
    }
    return text + "; " + std::to_string(total) + " vehicles, " + std::to_string(removedBehind_) +
           " removed behind the bike, " + std::to_string(removedAhead_) + " ahead of it";
}

}  // namespace game
