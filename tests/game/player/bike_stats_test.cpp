// The bike's riding values from its stats: the three mapping tables, and what it rides on when the
// stats were never saved.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.h"
#include "game/garage/bike_selection.h"
#include "game/player/player_bike_control.h"
#include "game/progress/bike_configuration.h"
#include "game/support/race_rig.h"

namespace game {
namespace {

float above(float f) {
    return std::nextafter(f, 2.0f);
}

TEST(BikeStatTables, MapElementZeroWithLessOrEqualInTableOrder) {
    const struct {
        float stat, carSpeed;
    } speed[] = {{0.0f, 3},           {0.3f, 3},     {0.5f, 3},  {above(0.5f), 4}, {0.6f, 4},
                 {above(0.6f), 4.5f}, {0.7f, 4.5f},  {0.8f, 5},  {0.9f, 5.5f},     {1.0f, 5.8f},
                 {above(1.0f), 5.8f}, {1.05f, 5.8f}, {NAN, 5.8f}};
    for (const auto& c : speed) EXPECT_EQ(playerBIKEControl::carSpeedFor(c.stat), c.carSpeed) << c.stat;

    const struct {
        float stat, brakeFactor;
    } brake[] = {{0.2f, 2}, {0.6f, 2}, {above(0.6f), 3}, {0.7f, 3},
                 {0.8f, 4}, {1.0f, 4}, {1.5f, 4},        {NAN, 4}};
    for (const auto& c : brake) EXPECT_EQ(playerBIKEControl::brakeFactorFor(c.stat), c.brakeFactor) << c.stat;

    const struct {
        float stat, turnSpeed;
    } handling[] = {{0.2f, 22}, {above(0.2f), 24}, {0.3f, 24}, {0.4f, 25}, {0.5f, 25},
                    {0.7f, 26}, {1.0f, 26},        {2.0f, 26}, {NAN, 26}};
    for (const auto& c : handling) EXPECT_EQ(playerBIKEControl::turnSpeedFor(c.stat), c.turnSpeed) << c.stat;
}

struct StatsCase {
    int bike;
    bool saved;
    float carSpeed, brakeFactor, turnSpeed;
};

class BikeStats : public ::testing::TestWithParam<StatsCase> {};

TEST_P(BikeStats, SetUpReadsTheSelectedBikesTriples) {
    const StatsCase c = GetParam();
    testsupport::RaceRig rig;
    if (c.saved) {
        BikeConfiguration(rig.h.store).Initialization();
        rig.h.store.setString("BikeSpeed4", "0.95|1|1");  // bike 3 upgraded once: speed past 0.9
    }
    const size_t entries = rig.h.store.size();
    BIKESelection::BIKEIndex = c.bike;
    playerBIKEControl& bike = rig.spawnBike(0);  // the model does not choose the stats
    rig.h.frames(1);
    EXPECT_EQ(bike.carSpeed, c.carSpeed);
    EXPECT_EQ(bike.brakeFactor, c.brakeFactor);
    EXPECT_EQ(bike.turnSpeed, c.turnSpeed);
    EXPECT_EQ(rig.h.store.size(), entries) << "riding never writes the stats";
    // Only a bike with stat keys whose triples are missing says so, once.
    const bool fallsBack = !c.saved && c.bike >= 0 && c.bike < BikeConfiguration::kStatBikes;
    EXPECT_EQ(rig.h.log.count("No saved speed, brake, handling stats for bike " + std::to_string(c.bike) +
                              ": riding on its defaults"),
              fallsBack ? 1 : 0);
    rig.h.frames(5);
    EXPECT_EQ(rig.h.log.count("Ember Roadster"), 1) << "the bike logs its name once, when it starts";
}

INSTANTIATE_TEST_SUITE_P(
    Bikes, BikeStats,
    ::testing::Values(StatsCase{0, true, 3, 2, 22}, StatsCase{3, true, 5.8f, 2, 25},
                      StatsCase{4, true, 4.5f, 3, 26},
                      // Never saved: the bike's own first-run values, as the garage would write them.
                      StatsCase{0, false, 3, 2, 22}, StatsCase{2, false, 3, 2, 25},
                      StatsCase{4, false, 4.5f, 3, 26},
                      // The sixth bike rides one step above the fifth.
                      StatsCase{5, true, 5, 4, 26}, StatsCase{5, false, 5, 4, 26},
                      // An index without a bike gets the lowest values.
                      StatsCase{6, true, 3, 2, 22}));

}  // namespace
}  // namespace game

namespace game {
namespace {

// Bad stored triples reach the real race: the bike always rides on table values, and keeps riding.
TEST(BikeStats, BadSavedTriplesRideOnTableValues) {
    const struct {
        const char* brake;
        float brakeFactor;
    } cases[] = {{"nan|nan|nan", 2}, {"inf|1|1", 2}, {"7|7|7", 4}, {"-1|0|0", 2}, {"0.65", 2}};
    for (const auto& c : cases) {
        testsupport::RaceRig rig;
        BikeConfiguration(rig.h.store).Initialization();
        rig.h.store.setString("BikeBrake1", c.brake);
        BIKESelection::BIKEIndex = 0;
        playerBIKEControl& bike = rig.spawnBike(0);
        rig.h.frames(60);
        EXPECT_EQ(bike.brakeFactor, c.brakeFactor) << c.brake;
        EXPECT_TRUE(std::isfinite(bike.transform().position().z)) << c.brake;
        EXPECT_TRUE(rig.h.log.contains("'BikeBrake1'")) << c.brake;
    }
}

}  // namespace
}  // namespace game
