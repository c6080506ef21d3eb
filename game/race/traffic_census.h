#pragma once
// Counts the traffic of a headless demo run for its closing report: every vehicle by the lane it
// appeared in and whether it faced the bike, and how vehicles left (behind the bike, or ahead of it).
#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

class TrafficCensus {
public:
    void observe(const engine::World& world);
    std::string report() const;

    struct LaneCount {
        int along = 0;     // driving the bike's way
        int oncoming = 0;  // turned toward the bike
    };
    const std::vector<LaneCount>& lanes() const { return lanes_; }
    int removedBehind() const { return removedBehind_; }
    int removedAhead() const { return removedAhead_; }

private:
    struct Seen {
        std::weak_ptr<char> life;
        float aheadOfBike = 0.0f;  // z relative to the bike when last seen
    };
    std::unordered_map<const engine::GameObject*, Seen> seen_;
    std::vector<engine::GameObject*> tagged_;  // scratch of observe()
    std::vector<LaneCount> lanes_;
    std::vector<float> lanePositions_;  // the run's lane table, looked up once a run
    int removedBehind_ = 0, removedAhead_ = 0;
    double lastT_ = -1.0;
};

}  // namespace game
