#include "game/race/demo_autopilot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/bounds.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/content/highway_layout.h"
#include "game/player/button_controls.h"
#include "game/player/player_bike_control.h"
#include "game/progress/keystash_x.h"
#include "game/race/game_play_controller.h"
#include "game/state/run_state.h"

namespace game {

namespace {

using Pace = DemoAutopilot::Pace;

constexpr double kHorizon = 3.0;  // seconds each plan is ridden ahead
constexpr int kSteps = 90;
constexpr double kStep = kHorizon / kSteps;
constexpr float kSeeAhead = 500.0f;  // past the farthest spawn: nothing turns up closer unseen
constexpr float kSeeBehind = 60.0f;  // what is behind matters only while the bike is slower than it

// Room around the bike's middle: its collider is 0.7 wide and up to 2.4 long. A plan keeps the room
// to spare; when none can, the one that keeps the bike itself clear longest is the way out. Along the
// road the room to spare grows with the closing speed too, for timing the rider cannot know to the
// frame.
struct Room {
    float side, along;
    double lead;  // seconds of closing speed
};
constexpr Room kSpare{0.35f + 0.45f, 1.2f + 1.5f, 0.08};
constexpr Room kBare{0.35f + 0.05f, 1.2f + 0.2f, 0.0};
constexpr float kCoinReach = 0.8f + 0.35f - 0.25f;  // a coin's pickup box and the bike, a little inside
constexpr float kSettle = 0.15f;                    // close enough across the road to let go
// The steering keys hold the steering buttons, which ramp up every frame; demo runs step 60 a second.
constexpr float kRampPerSecond = ButtonControls::kRampPerFrame * 60.0f;
constexpr float kPhysicsStep = static_cast<float>(engine::Time::fixedDeltaTime);
constexpr float kMaxTrackedSpeed = 200.0f;  // faster than anything on the road: a jump, not motion
constexpr int kPaceFrames = 3;              // a new pace shows in the bike's speed by then
constexpr float kSideSample = 0.1f;         // five physics steps

// Something to keep clear of, as it stands now and as it moves.
struct Obstacle {
    float x = 0.0f;                   // centre across the road
    float left = 0.0f, right = 0.0f;  // extent across the road
    float back = 0.0f, front = 0.0f;  // extent along it
    float vz = 0.0f;                  // along the road; oncoming traffic is negative
    bool barrier = false;
    double from = 0.0, until = kHorizon;  // seconds from now while it stands there (a hop moves it)
};

struct Coin {
    float x, z;
};

// One candidate: where across the road to ride and how fast, and how it would go.
struct Plan {
    float x = 0.0f;
    bool between = false;  // the gap between two lanes
    Pace pace = Pace::Cruise;
    double contact = kHorizon;  // seconds until the room to spare is gone; kHorizon: clear
    double touch = kHorizon;    // seconds until the bike itself touches
    int coins = 0;
};

// Where the bike will be across the road at each step of a plan. Once it has settled it stays: the
// steps after `settled` are not written, they all read as that one.
struct SidePath {
    std::array<float, kSteps + 1> x;
    size_t settled = kSteps;
    float at(size_t step) const { return x[std::min(step, settled)]; }
    float last() const { return x[settled]; }
};

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// The tag parts of coins, traffic and road blocks.
constexpr std::string_view kCoinTag = "coin", kTrafficTag = "trafficCar", kBarrierTag = "Barrier";

size_t slot(Pace pace) {
    return static_cast<size_t>(pace);
}

// The world box of an object's solid collider, or a car-sized box around it without one.
// Both walk the components in place: no list is built for a look at a few of them every frame.
engine::Bounds solidBounds(const engine::GameObject& g) {
    for (const auto& component : g.components())
        if (const auto* c = engine::componentAs<const engine::Collider>(component.get());
            c && !c->isDestroyRequested() && !c->isTrigger() && c->enabled())
            return c->bounds();
    return engine::Bounds::fromCenterSize(g.transform().position(), {2.0f, 2.0f, 5.0f});
}

bool coinLeft(const engine::GameObject& g) {
    for (const auto& component : g.components())
        if (const auto* c = engine::componentAs<const engine::Collider>(component.get());
            c && !c->isDestroyRequested() && c->enabled())
            return true;
    return false;  // taken: the pickup removes its collider and the coin flies to the bike
}

}  // namespace

struct DemoAutopilot::Road {
    float bikeX = 0.0f, bikeZ = 0.0f;
    std::vector<float> lanes;  // lane centres, left to right
    bool twoWay = false;       // the two left lanes come toward the bike
    std::vector<Obstacle> obstacles;
    std::vector<Coin> coins;
};

namespace {

using Road = DemoAutopilot::Road;

// A vehicle that drives into a road block hops across at once: to the right-hand outer lane, or to the
// left-hand one when it stood exactly on the right-hand one. Expected in both places around the hop.
void addBarrierHops(Road& road) {
    const float hopLane = road.lanes.back(), hopFromLane = road.lanes.front();
    const size_t count = road.obstacles.size();
    for (size_t i = 0; i < count; ++i) {
        const Obstacle car = road.obstacles[i];
        if (car.barrier || car.vz <= 0.0f) continue;
        for (size_t j = 0; j < count; ++j) {
            const Obstacle& block = road.obstacles[j];
            if (!block.barrier || block.back < car.front || block.left > car.right || block.right < car.left)
                continue;
            const double at = (block.back - car.front) / car.vz;
            if (at >= kHorizon) continue;
            Obstacle hop = car;
            hop.x = car.x == hopLane ? hopFromLane : hopLane;
            hop.left += hop.x - car.x;
            hop.right += hop.x - car.x;
            hop.from = std::max(0.0, at - 0.2);
            road.obstacles.push_back(hop);
            road.obstacles[i].until = at + 0.3;
        }
    }
}

// The keys act on the bike two physics steps late, so first it moves on as the keys of the last two
// frames had it (`coast`); then the steering ramps up to full in a third of a second, from the speed
// asked for now (`steering`) if that already goes the right way, and lets go on arrival.
SidePath sidePath(float x, float coast, float steering, float maxSideSpeed, float targetX) {
    SidePath path;
    const float ramp = maxSideSpeed * kRampPerSecond * static_cast<float>(kStep);
    path.x[0] = x;
    x += coast;
    float speed = (targetX - x) * steering > 0.0f ? std::abs(steering) : 0.0f;
    for (size_t i = 1; i < path.x.size(); ++i) {
        path.x[i] = x;
        const float gap = targetX - x;
        if (std::abs(gap) <= kSettle) {
            // Close enough: the rider does not steer for it, so the bike stays there to the end.
            path.settled = i;
            break;
        }
        speed = std::min(maxSideSpeed, speed + ramp);
        x += std::copysign(std::min(std::abs(gap), speed * static_cast<float>(kStep)), gap);
    }
    return path;
}

// From step 1 on a side path only ever moves toward its target (never past it by more than the last
// rounding, where it stays): it is monotonic there, so its extremes are its ends and step 0.
std::pair<float, float> sweep(const SidePath& path) {
    const float a = path.x[0], b = path.x[1], c = path.last();
    return {std::min({a, b, c}), std::max({a, b, c})};
}

// When the bike at `speed` and `o` overlap along the road with the room given: [t0, t1] in seconds
// from now, empty (t0 > t1) when not within the look-ahead. The same for every plan at one pace.
struct Window {
    double t0 = 0.0, t1 = -1.0;
};

Window alongWindow(const Obstacle& o, float bikeZ, float speed, Room room) {
    // Along the road the two overlap while the distance closed lies between `near` and `far`.
    const double closing = speed - o.vz;
    const double along = room.along + room.lead * std::abs(closing);
    const double near = o.back - along - bikeZ, far = o.front + along - bikeZ;
    double t0 = 0.0, t1 = kHorizon;
    if (std::abs(closing) > 1e-3) {
        t0 = std::min(near, far) / closing;
        t1 = std::max(near, far) / closing;
        if (closing < 0.0) std::swap(t0, t1);
    } else if (near > 0.0 || far < 0.0) {
        return {};
    }
    return {std::max({t0, o.from, 0.0}), std::min({t1, o.until, kHorizon})};
}

// Seconds until the bike, riding `path`, first has `o` within the room across the road while they
// overlap along it; kHorizon if it never does.
double contactTime(const Obstacle& o, const SidePath& path, Window w, Room room) {
    if (w.t0 > w.t1) return kHorizon;
    // Whole steps around the window, so that a short one is not stepped over (both ends are >= 0:
    // the casts round down).
    const double from = w.t0 / kStep, to = w.t1 / kStep;
    const int first = static_cast<int>(from);
    int up = static_cast<int>(to);
    if (up < to) ++up;
    const int last = std::min(kSteps, up);
    if (first > last) return kHorizon;
    auto inside = [&](float x) { return x + room.side > o.left && x - room.side < o.right; };
    // The steps up to where the bike settles, then the settled place once: it is the same for the rest.
    const int settled = static_cast<int>(path.settled);
    for (int i = first; i <= std::min(last, settled); ++i)
        if (inside(path.x[static_cast<size_t>(i)])) return std::max(w.t0, i * kStep);
    if (first > settled && inside(path.last())) return std::max(w.t0, first * kStep);
    return kHorizon;
}

// When the bike at one pace passes a coin, and at which step of a plan's side path.
struct CoinPass {
    double t;
    size_t step;
    float x;
};

void coinPasses(const Road& road, float speed, std::vector<CoinPass>& out) {
    out.clear();
    for (const Coin& c : road.coins) {
        const double t = (c.z - road.bikeZ) / speed;
        if (t < 0.0 || t > kHorizon) continue;  // on no plan's path
        // The nearest step, halves up (t >= 0; the fraction after the cast is exact).
        const double at = t / kStep;
        auto step = static_cast<size_t>(at);
        if (at - static_cast<double>(step) >= 0.5) ++step;
        out.push_back({t, step, c.x});
    }
}

int coinsOnPath(const std::vector<CoinPass>& passes, const SidePath& path, double until) {
    int n = 0;
    for (const CoinPass& c : passes) {
        if (c.t > until) continue;
        if (std::abs(path.at(c.step) - c.x) < kCoinReach) ++n;
    }
    return n;
}

// Among plans that stay clear: race, take coins, keep to the bike's own side of the road (in two-way
// traffic, out of the two left lanes) and to its lane, drift toward the favourite lane. Two coins
// are worth about as much as racing instead of cruising.
double preference(const Plan& p, const Road& road, float previousX, float favouriteX) {
    const float laneWidth = road.lanes.size() > 1 ? road.lanes[1] - road.lanes[0] : highway::kLaneWidth;
    double score = p.pace == Pace::Race ? 3.0 : p.pace == Pace::Cruise ? 1.5 : 0.0;
    score += 0.8 * p.coins;
    score -= 0.4 * std::abs(p.x - road.bikeX) / laneWidth;
    if (p.x == previousX) score += 0.5;
    if (p.x == favouriteX) score += 0.3;
    if (p.between) score -= 0.8;
    if (road.twoWay && road.lanes.size() > 2 && p.x < road.lanes[2] - 0.1f) score -= 2.0;
    return score;
}

// Safety first: any plan clear for the whole look-ahead beats every plan that is not, and between
// those the later touch, then the later loss of room, wins; preferences decide the rest.
double valueOf(const Plan& p, const Road& road, float previousX, float favouriteX) {
    const double pref = preference(p, road, previousX, favouriteX);
    return p.contact >= kHorizon ? 100.0 + pref : 10.0 * p.touch + p.contact + 0.01 * pref;
}

// What the rider knows of its own bike and its last choice.
struct Rider {
    float coast, steering, maxSideSpeed;
    std::array<float, 3> paceSpeed;
    float previousX, favouriteX;
};

// Every lane and every gap between two lanes, each at the three paces. Where along the road the
// obstacles and coins are met depends on the pace alone: worked out once per pace, not per plan.
Plan bestPlan(const Road& road, const Rider& rider) {
    constexpr std::array<Pace, 3> kPaces{Pace::Brake, Pace::Cruise, Pace::Race};
    struct PaceView {
        float speed = 0.0f;
        std::vector<Window> spare, bare;
        std::vector<CoinPass> coins;
    };
    // Kept between frames: no allocation once warm.
    thread_local std::array<PaceView, 3> views;
    thread_local std::vector<size_t> near;  // the obstacles a plan's sweep comes near, at any pace
    for (size_t k = 0; k < kPaces.size(); ++k) {
        PaceView& v = views[k];
        v.speed = std::max(1.0f, rider.paceSpeed[slot(kPaces[k])]);
        v.spare.clear();
        v.bare.clear();
        for (const Obstacle& o : road.obstacles) {
            v.spare.push_back(alongWindow(o, road.bikeZ, v.speed, kSpare));
            v.bare.push_back(alongWindow(o, road.bikeZ, v.speed, kBare));
        }
        coinPasses(road, v.speed, v.coins);
    }
    Plan best;
    double bestValue = -1e9;
    for (size_t i = 0; i < 2 * road.lanes.size() - 1; ++i) {
        Plan p;
        p.between = i % 2 == 1;
        p.x = p.between ? (road.lanes[i / 2] + road.lanes[i / 2 + 1]) * 0.5f : road.lanes[i / 2];
        const SidePath path = sidePath(road.bikeX, rider.coast, rider.steering, rider.maxSideSpeed, p.x);
        const auto [left, right] = sweep(path);  // what the plan sweeps across the road
        near.clear();
        for (size_t n = 0; n < road.obstacles.size(); ++n) {
            const Obstacle& o = road.obstacles[n];
            if (!(o.right < left - kSpare.side || o.left > right + kSpare.side)) near.push_back(n);
        }
        for (size_t k = 0; k < kPaces.size(); ++k) {
            const PaceView& v = views[k];
            p.pace = kPaces[k];
            p.contact = p.touch = kHorizon;
            for (const size_t n : near) {
                const Obstacle& o = road.obstacles[n];
                const double contact = contactTime(o, path, v.spare[n], kSpare);
                if (contact >= kHorizon) continue;  // no touch either: the bare room lies inside
                p.contact = std::min(p.contact, contact);
                p.touch = std::min(p.touch, contactTime(o, path, v.bare[n], kBare));
            }
            p.coins = coinsOnPath(v.coins, path, p.contact);
            const double value = valueOf(p, road, rider.previousX, rider.favouriteX);
            if (value > bestValue) {
                bestValue = value;
                best = p;
            }
        }
    }
    return best;
}

}  // namespace

DemoAutopilot::DemoAutopilot(std::uint64_t seed)
    : rng_(seed ^ 0x5eedf00dULL), road_(std::make_unique<Road>()) {}

DemoAutopilot::~DemoAutopilot() = default;

void DemoAutopilot::drive(engine::World& world) {
    engine::Input* input = world.findService<engine::Input>();
    if (!input) return;
    const double t = world.time().timeSinceLevelLoad;
    if (t < lastT_) {
        startRun(*input);  // the scene was loaded again: let go now, ride from the next frame
        return;
    }
    const float dt = lastT_ < 0.0 ? 0.0f : static_cast<float>(t - lastT_);
    lastT_ = t;
    ++runFrames_;
    topSpeed_ = std::max(topSpeed_, state::run.CurrentBikeSpeed);
    if (state::run.isGameEnded) {
        releaseAll(*input);
        return;
    }
    learnBike(dt);
    const Road& road = look(world, dt);
    pickFavouriteLane(t, road);

    const float favouriteX = road.lanes[static_cast<size_t>(favouriteLane_) % road.lanes.size()];
    const Plan best = bestPlan(road, {coast(), sent_[1], maxSideSpeed_, paceSpeed_, targetX_, favouriteX});
    steerTo(*input, best.x);
    ride(*input, best.pace);
}

void DemoAutopilot::startRun(engine::Input& input) {
    releaseAll(input);
    seen_.clear();
    seenAt_ = 0;
    tagged_.world = nullptr;
    lanes_.clear();
    lastT_ = -1.0;
    runFrames_ = 0;
    steer_ = 0.0f;
    steerDir_ = 0;
    sent_ = {};
    paceFrames_ = 0;
    nextFavourite_ = 0.0;
}

void DemoAutopilot::learnBike(float dt) {
    const glm::vec3 bike = state::run.thisPosition;
    // The bike publishes its position from its first frame on; before that it is the last run's. Its
    // full sideways speed shows over a few frames of full steering (the physics steps at its own rate).
    if (runFrames_ > 2 && steer_ >= 1.0f) {
        sideRun_ += std::abs(bike.x - x_);
        sideTime_ += dt;
        if (sideTime_ >= kSideSample) {
            maxSideSpeed_ = std::min(sideRun_ / sideTime_, kMaxTrackedSpeed);
            sideRun_ = sideTime_ = 0.0f;
        }
    } else {
        sideRun_ = sideTime_ = 0.0f;
    }
    x_ = bike.x;
    if (++paceFrames_ <= kPaceFrames || runFrames_ <= 2) return;
    const float speed = state::run.CurrentBikeSpeed;
    float& known = paceSpeed_[slot(pace_)];
    known = pace_ == Pace::Race ? std::max(known, speed) : speed;
}

float DemoAutopilot::coast() const {
    return (sent_[0] + sent_[1]) * kPhysicsStep;
}

const DemoAutopilot::Road& DemoAutopilot::look(const engine::World& world, float dt) {
    Road& road = *road_;
    road.obstacles.clear();
    road.coins.clear();
    road.bikeX = x_;
    road.bikeZ = state::run.thisPosition.z;
    road.twoWay = state::choices.trafficMode != 0;
    road.lanes = lanes(world);

    // Through the world's tag index: the road's few hundred other objects are never looked at. A tag
    // with a coin part is a coin, else one with a barrier part a barrier, else traffic. The lists are
    // collected again only when some object's tag changed (one came, went or was retagged).
    if (tagged_.world != &world || tagged_.version != world.tagsVersion()) {
        tagged_.world = &world;
        tagged_.version = world.tagsVersion();
        tagged_.coins.clear();
        world.collectTaggedContaining(kCoinTag, tagged_.coins);
        for (const std::string_view part : {kBarrierTag, kTrafficTag}) {
            const bool barrier = part == kBarrierTag;
            auto& list = barrier ? tagged_.barriers : tagged_.traffic;
            list.clear();
            world.collectTaggedContaining(part, list);
            std::erase_if(list, [barrier](const engine::GameObject* g) {
                return contains(g->tag(), kCoinTag) || (!barrier && contains(g->tag(), kBarrierTag));
            });
        }
    }
    for (const engine::GameObject* g : tagged_.coins) {
        if (g->isDestroyRequested() || !g->activeInHierarchy()) continue;
        const glm::vec3 p = g->transform().position();
        if (p.z > road.bikeZ && p.z < road.bikeZ + kSeeAhead && coinLeft(*g))
            road.coins.push_back({p.x, p.z});
    }
    next_.clear();
    seenAt_ = 0;
    for (const bool barrier : {true, false})
        for (const engine::GameObject* g : barrier ? tagged_.barriers : tagged_.traffic)
            if (!g->isDestroyRequested() && g->activeInHierarchy()) addObstacle(road, *g, barrier, dt);
    std::swap(seen_, next_);
    addBarrierHops(road);
    return road;
}

void DemoAutopilot::addObstacle(Road& road, const engine::GameObject& g, bool barrier, float dt) {
    const engine::Bounds box = solidBounds(g);
    if (box.max.z < road.bikeZ - kSeeBehind || box.min.z > road.bikeZ + kSeeAhead) return;
    const glm::vec3 at = g.transform().position();
    Obstacle o;
    o.x = at.x;
    o.left = box.min.x;
    o.right = box.max.x;
    o.back = box.min.z;
    o.front = box.max.z;
    o.vz = speedOf(g, at.z, dt);
    o.barrier = barrier;
    road.obstacles.push_back(o);
}

const std::vector<float>& DemoAutopilot::lanes(const engine::World& world) {
    // The lane table stays as the race set it up; looked up once a run.
    if (lanes_.empty()) {
        const auto* race = world.findObjectOfType<GamePlayController>();
        if (race && !race->trafficPositions.empty())
            lanes_ = race->trafficPositions;
        else
            lanes_.assign(highway::kLanes.begin(), highway::kLanes.end());
        std::sort(lanes_.begin(), lanes_.end());
    }
    return lanes_;
}

float DemoAutopilot::speedOf(const engine::GameObject& object, float z, float dt) {
    // Last frame's sighting of this object, searched from after the one found before it.
    Sighting* before = nullptr;
    for (size_t n = 0; n < seen_.size() && !before; ++n) {
        Sighting& s = seen_[(seenAt_ + n) % seen_.size()];
        if (s.object == &object) {
            before = &s;
            seenAt_ = (seenAt_ + n + 1) % seen_.size();
        }
    }
    // The same object only while its life token is the one seen (an owner comparison: a token that
    // has gone keeps its owner apart from any later one).
    const std::shared_ptr<char>& life = object.lifeToken();
    const bool same = before && !before->life.owner_before(life) && !life.owner_before(before->life);
    Sighting& now = next_.emplace_back();
    now.object = &object;
    now.z = z;
    if (same) {
        now.life = before->life;
        now.vz = before->vz;
        const float v = dt > 0.0f ? (z - before->z) / dt : now.vz;
        if (std::abs(v) < kMaxTrackedSpeed) now.vz = v;
    } else {
        now.life = life;
    }
    return now.vz;
}

void DemoAutopilot::pickFavouriteLane(double t, const Road& road) {
    if (t < nextFavourite_) return;
    // In two-way traffic the favourite is one of the lanes that go the bike's way.
    const int lanes = static_cast<int>(road.lanes.size());
    favouriteLane_ = road.twoWay && lanes > 2 ? rng_.range(2, lanes) : rng_.range(0, lanes);
    nextFavourite_ = t + 3.0 + 4.0 * rng_.value();
}

void DemoAutopilot::steerTo(engine::Input& input, float targetX) {
    targetX_ = targetX;
    // Where the bike would stop if the keys were let go now, and how far that is from the target. A
    // target behind that point is reached by stopping first, not by throwing the bike the other way.
    const float rest = targetX - (x_ + coast());
    const float slack = kSettle + steer_ * maxSideSpeed_ * kPhysicsStep * 0.5f;
    int dir = rest > slack ? 1 : rest < -slack ? -1 : 0;
    if (steerDir_ != 0 && dir == -steerDir_) dir = 0;
    hold(input, engine::Key::Right, dir > 0);
    hold(input, engine::Key::Left, dir < 0);
    // The steering buttons ramp while held, from nothing after a let-go.
    steer_ = dir == 0 ? 0.0f : std::min(1.0f, steer_ + ButtonControls::kRampPerFrame);
    steerDir_ = dir;
    sent_ = {sent_[1], static_cast<float>(dir) * steer_ * maxSideSpeed_};
}

void DemoAutopilot::ride(engine::Input& input, Pace pace) {
    if (pace != pace_) paceFrames_ = 0;
    pace_ = pace;
    hold(input, engine::Key::Up, pace == Pace::Race);
    hold(input, engine::Key::Down, pace == Pace::Brake);
}

void DemoAutopilot::releaseAll(engine::Input& input) {
    for (engine::Key key : {engine::Key::Left, engine::Key::Right, engine::Key::Up, engine::Key::Down})
        hold(input, key, false);
    pace_ = Pace::Cruise;
}

void DemoAutopilot::hold(engine::Input& input, engine::Key key, bool down) {
    bool& held = key == engine::Key::Left    ? left_
                 : key == engine::Key::Right ? right_
                 : key == engine::Key::Up    ? up_
                                             : down_;
    if (held == down) return;
    held = down;
    input.feedKey(key, down);
}

std::string DemoAutopilot::report() const {
    const float top = std::max(topSpeed_, state::run.CurrentBikeSpeed);
    return "distance " + GamePlayController::distanceLabel(state::run.distanceTravelled) + " km, score " +
           std::to_string(state::run.score) + ", top speed " + KeystashX::floatText(top);
}

}  // namespace game
