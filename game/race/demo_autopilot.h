#pragma once
// The rider of headless demo runs. It looks at the road as a player would (where the bike, the
// traffic, the road blocks and the coins are, and the race's lane table) and acts only through the
// desktop race keys: Left/Right steer, Up races, Down brakes.
//
// Every frame it rides a few plans ahead in its head, each a place across the road (a lane, or the gap
// between two lanes) and a pace (brake, cruise, race), and takes the plan whose time to the first
// contact is longest. Among the plans that stay clear for the whole look-ahead it prefers racing,
// coins on the way, its own side of the road in two-way traffic and few lane changes. With every lane
// closing in, the longest time to contact is usually the brake's: that is how it brakes when boxed in.
//
// Its own generator, seeded from --seed, picks the lane it drifts back to when the road is free, and
// keeps the world's random draws the same with or without it. A new run (the scene loaded again) is
// noticed by the level time going back; the rider lets go of every key and starts looking afresh.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/input/input.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

class DemoAutopilot {
public:
    enum class Pace { Brake, Cruise, Race };
    struct Road;  // what the rider sees in one frame (demo_autopilot.cpp)

    explicit DemoAutopilot(std::uint64_t seed);
    ~DemoAutopilot();
    DemoAutopilot(const DemoAutopilot&) = delete;
    DemoAutopilot& operator=(const DemoAutopilot&) = delete;

    // Before each frame: decides and feeds the keys for that frame.
    void drive(engine::World& world);
    float topSpeed() const { return topSpeed_; }
    // "distance 12.34 km, score 300, top speed 132": what the run's HUD would have shown at the end.
    std::string report() const;

private:
    // An object seen in the last frame: its speed along the road comes from how far it moved since.
    // A handful a frame, met again in the same order: a list searched from where the last one was
    // found, kept between frames so that no frame allocates.
    struct Sighting {
        const engine::GameObject* object = nullptr;
        std::weak_ptr<char> life;  // tells a new object at a freed address from the old one
        float z = 0.0f;
        float vz = 0.0f;
    };
    using Sightings = std::vector<Sighting>;

    void startRun(engine::Input& input);
    void learnBike(float dt);
    float coast() const;
    const Road& look(const engine::World& world, float dt);
    const std::vector<float>& lanes(const engine::World& world);
    void addObstacle(Road& road, const engine::GameObject& g, bool barrier, float dt);
    float speedOf(const engine::GameObject& object, float z, float dt);
    void pickFavouriteLane(double t, const Road& road);
    void steerTo(engine::Input& input, float targetX);
    void ride(engine::Input& input, Pace pace);
    void releaseAll(engine::Input& input);
    void hold(engine::Input& input, engine::Key key, bool down);

    engine::Random rng_;
    Sightings seen_;              // last frame's
    Sightings next_;              // this frame's, while look() fills it
    size_t seenAt_ = 0;           // where in seen_ the next search starts
    std::unique_ptr<Road> road_;  // this frame's, its lists reused from frame to frame
    // The coins, road blocks and traffic as the world's tag lists had them when they last changed.
    struct Tagged {
        const engine::World* world = nullptr;
        unsigned long long version = 0;
        std::vector<engine::GameObject*> coins, barriers, traffic;
    };
    Tagged tagged_;
    std::vector<float> lanes_;  // lane centres, left to right
    double lastT_ = -1.0;
    int runFrames_ = 0;
    float x_ = 0.0f;  // the bike across the road, this frame
    // The steering as the buttons ramp it (0 to 1) and its direction, from the keys held so far.
    float steer_ = 0.0f;
    int steerDir_ = 0;
    std::array<float, 2> sent_{};  // the sideways speed asked for in the last two frames, older first
    float maxSideSpeed_ = 48.0f;   // across the road at full steering: a first guess until measured
    float sideRun_ = 0.0f, sideTime_ = 0.0f;
    // The bike's speed at each pace as last seen; for the race pace the fastest seen, so that a plan
    // never counts on less speed than the bike may have.
    std::array<float, 3> paceSpeed_{33.0f, 66.0f, 132.0f};
    Pace pace_ = Pace::Cruise;
    int paceFrames_ = 0;
    float targetX_ = 0.0f;
    int favouriteLane_ = 2;
    double nextFavourite_ = 0.0;
    bool left_ = false, right_ = false, up_ = false, down_ = false;
    float topSpeed_ = 0.0f;
};

}  // namespace game
