/*
 * Draws from the spawn functions hundreds or thousands of times in a headless world, then compares
 * what was seen with the exact set of values allowed. The fixture fills a controller's template
 * lists with plain objects whose names end in their index, so a spawned copy's name tells which
 * template was drawn. A copy's forward axis, measured against the template's own heading, tells
 * whether it was turned around. Distances are taken from a bike object placed at a fixed z, which
 * must be set in the controller before anything is spawned.
 */
#include "game/race/spawning.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/core/failure.h"
#include "game/content/highway_layout.h"
#include "game/menus/level_selection.h"
#include "game/race/game_play_controller.h"
#include "support/headless_world.h"

namespace game {
namespace {

// This value and the whole-number offsets expected below add up exactly in float, so p.z - kBikeZ
// can be compared for equality and collected in sets: 380 ahead is -582.5, and subtracting gives
// 380 again.
constexpr float kBikeZ = -962.5f;
constexpr float kTemplateYaw = 10.0f;  // a template's own heading, to see that copies keep it

// Plain objects named "<list><index>", turned by kTemplateYaw, away from where the spawner puts them.
std::vector<engine::Template> templates(const std::string& list, int count) {
    std::vector<engine::Template> out;
    for (int i = 0; i < count; ++i) {
        const std::string name = list + std::to_string(i);
        // The name is captured by value because the builder runs long after this loop's string is
        // gone.
        out.push_back({name, [name](engine::World& w) -> engine::GameObject& {
                           auto& g = w.createObject(name);
                           g.transform().setPosition({100.0f, 50.0f, 7.0f});
                           g.transform().setEulerAngles({0.0f, kTemplateYaw, 0.0f});
                           return g;
                       }});
    }
    return out;
}

// Needs the same list name the templates were built with: "car12" with "car" leaves "12", so 12.
int indexOf(const engine::GameObject& g, const std::string& list) {
    return std::stoi(g.name().substr(list.size()));
}

// The copy's forward axis: the template's heading (+1) or turned around (-1).
float headingOf(const engine::GameObject& g) {
    // Both vectors have unit length, so the dot product is the cosine of the angle between them.
    // The 10 degree yaw matters: a copy reset to heading zero would give about 0.985, outside the
    // 1e-5 tolerance the tests use.
    const glm::vec3 templateForward =
        engine::Transform::euler({0.0f, kTemplateYaw, 0.0f}) * glm::vec3(0, 0, 1);
    return glm::dot(g.transform().forward(), templateForward);
}

struct SpawningTest : ::testing::Test {
    testsupport::HeadlessWorld h{20240601};
    GamePlayController race;  // its lists only: the spawn functions take the world explicitly

    void SetUp() override {
        // Indices run from 0 to 28, so the highest even index is the last template.
        race.trafficCars = templates("car", 29);
        race.roadBlocks = templates("block", 1);
        race.powerPickups = templates("power", 3);
        race.coinsParent = templates("coins", 3);
        race.trafficPositions.assign(highway::kLanes.begin(), highway::kLanes.end());
        auto& bike = h.world.createObject("bike");
        bike.transform().setPosition({-3.0f, 0.0f, kBikeZ});
        race.playerObj = bike;
    }
};

TEST_F(SpawningTest, TrafficIndicesAreEvenNeverRepeatAndADoubleRepeatSpawnsNothing) {
    std::set<int> seen;
    // No spawned car may have index 0, so starting here cannot trip the repeat check on the first
    // car.
    int previous = 0, skipped = 0;
    for (int call = 0; call < 4000; ++call) {
        const size_t before = h.world.objects().size();
        const int lastBefore = race.lastRandom;
        engine::GameObject* car = spawning::spawnTrafficVehicle(race, h.world);
        if (!car) {
            ++skipped;
            EXPECT_EQ(race.lastRandom, lastBefore) << "a skipped call keeps the previous index";
            EXPECT_EQ(h.world.objects().size(), before) << "a skipped call creates nothing";
            // previous stays as it is too, so the next car is compared with the last one really
            // spawned.
            continue;
        }
        const int r = indexOf(*car, "car");
        ASSERT_EQ(r % 2, 0);
        ASSERT_GE(r, 2);
        ASSERT_LE(r, 28);
        ASSERT_NE(r, previous) << "call " << call;
        EXPECT_EQ(race.lastRandom, r);
        previous = r;
        seen.insert(r);
    }
    // The even numbers from 2 to 28 make 14, so each allowed index has to turn up.
    EXPECT_EQ(seen.size(), 14u);
    // Both draws repeat with probability 1/196: some calls, but few, come out empty.
    EXPECT_GT(skipped, 0);
    // 4000 calls at 1/196 give about 20 skips, so 60 leaves wide room for chance.
    EXPECT_LT(skipped, 60);
}

TEST_F(SpawningTest, TrafficLanesDistanceAndTurningByMode) {
    struct Case {
        int mode;
        bool oncomingLanesTurned;
    };
    for (const Case c : {Case{0, false}, Case{1, true}}) {
        // The mode lives outside the fixture, so it is set before the spawns that depend on it.
        levelSelection::trafficMode = c.mode;
        std::set<float> lanes, ahead;
        for (int call = 0; call < 600; ++call) {
            engine::GameObject* car = spawning::spawnTrafficVehicle(race, h.world);
            // A double repeat returns null; about 3 of the 600 calls end here.
            if (!car) continue;
            const glm::vec3 p = car->transform().position();
            lanes.insert(p.x);
            ahead.insert(p.z - kBikeZ);
            EXPECT_EQ(p.y, 0.0f);
            const bool oncomingLane = p.x == highway::kLanes[0] || p.x == highway::kLanes[1];
            // Only lanes 0 and 1 in mode 1 expect -1; in mode 0 those same lanes keep the
            // template's heading.
            const float expected = oncomingLane && c.oncomingLanesTurned ? -1.0f : 1.0f;
            ASSERT_NEAR(headingOf(*car), expected, 1e-5f) << "mode " << c.mode << " lane x " << p.x;
        }
        EXPECT_EQ(lanes, std::set<float>(highway::kLanes.begin(), highway::kLanes.end()))
            << "mode " << c.mode;
        EXPECT_EQ(ahead, (std::set<float>{380.0f, 390.0f})) << "mode " << c.mode;
    }
}

TEST_F(SpawningTest, LanesAreComparedByValue) {
    // A lane table that repeats lane 0's value further on: vehicles there face the bike too.
    levelSelection::trafficMode = 1;
    race.trafficPositions = {-9.0f, -5.0f, 3.0f, -9.0f};
    for (int call = 0; call < 300; ++call) {
        engine::GameObject* car = spawning::spawnTrafficVehicle(race, h.world);
        if (!car) continue;
        // The last entry has index 3 but x -9, so a choice made by lane index would leave its
        // vehicles unturned and fail here.
        ASSERT_NEAR(headingOf(*car), car->transform().position().x == 3.0f ? 1.0f : -1.0f, 1e-5f);
    }
}

TEST_F(SpawningTest, RoadBlocksCloseLaneOneFacingTheBike) {
    std::set<float> ahead;
    for (int call = 0; call < 200; ++call) {
        // This returns a reference, so there is no skipped call to handle as there is with
        // traffic.
        engine::GameObject& block = spawning::spawnRoadBlock(race, h.world);
        const glm::vec3 p = block.transform().position();
        ASSERT_EQ(p.x, highway::kLanes[1]);
        ASSERT_EQ(p.y, 0.0f);
        ASSERT_NEAR(headingOf(block), -1.0f, 1e-5f);
        ahead.insert(p.z - kBikeZ);
    }
    EXPECT_EQ(ahead, (std::set<float>{480.0f, 490.0f}));
}

TEST_F(SpawningTest, PowerupsAndCoinsNeverUseTheLastTemplate) {
    struct Case {
        const char* list;
        int templates;
        std::set<int> expected;
    };
    // Three templates must yield both 0 and 1 but not 2, while a list of one must still yield its
    // single index 0.
    const Case cases[] = {{"power", 3, {0, 1}}, {"power", 1, {0}}, {"coins", 3, {0, 1}}, {"coins", 1, {0}}};
    for (const Case& c : cases) {
        const bool power = std::string(c.list) == "power";
        (power ? race.powerPickups : race.coinsParent) = templates(c.list, c.templates);
        std::set<int> used;
        for (int call = 0; call < 200; ++call) {
            engine::GameObject& g =
                power ? spawning::spawnPowerup(race, h.world) : spawning::spawnCoinGroup(race, h.world);
            used.insert(indexOf(g, c.list));
        }
        EXPECT_EQ(used, c.expected) << c.list << " with " << c.templates << " templates";
    }
}

TEST_F(SpawningTest, PowerupAndCoinPlacements) {
    std::set<float> powerX, powerAhead, coinX;
    for (int call = 0; call < 500; ++call) {
        const glm::vec3 p = spawning::spawnPowerup(race, h.world).transform().position();
        EXPECT_EQ(p.y, 5.0f);
        powerX.insert(p.x);
        powerAhead.insert(p.z - kBikeZ);
        const glm::vec3 c = spawning::spawnCoinGroup(race, h.world).transform().position();
        EXPECT_EQ(c.y, 3.0f);
        EXPECT_EQ(c.z - kBikeZ, 180.0f);
        coinX.insert(c.x);
    }
    // Both ends are included: ten x values for power-ups, nine distances from 410 to 490, and
    // fourteen x values for coins. Comparing whole sets catches a missing end as well as a value
    // out of range.
    std::set<float> xs, aheads, coinXs;
    for (int x = -5; x <= 4; ++x) xs.insert(static_cast<float>(x));
    for (int k = 1; k <= 9; ++k) aheads.insert(400.0f + 10.0f * static_cast<float>(k));
    for (int x = -8; x <= 5; ++x) coinXs.insert(static_cast<float>(x));
    EXPECT_EQ(powerX, xs);
    EXPECT_EQ(powerAhead, aheads);
    EXPECT_EQ(coinX, coinXs);
}

TEST_F(SpawningTest, WithoutTheBikeOrTwoLanesNothingIsCreated) {
    const size_t before = h.world.objects().size();
    // The bike is still set here, so these two throws come from the short lane list. The bike is
    // taken away only afterwards, to keep the two causes apart.
    race.trafficPositions = {1.75f};
    EXPECT_THROW(spawning::spawnTrafficVehicle(race, h.world), engine::MissingReference);
    EXPECT_THROW(spawning::spawnRoadBlock(race, h.world), engine::MissingReference);
    race.playerObj.reset();
    EXPECT_THROW(spawning::spawnPowerup(race, h.world), engine::MissingReference);
    EXPECT_THROW(spawning::spawnCoinGroup(race, h.world), engine::MissingReference);
    // Each call has to throw before it creates an object; a half-finished spawn would raise the
    // count.
    EXPECT_EQ(h.world.objects().size(), before);
}

}  // namespace
}  // namespace game
