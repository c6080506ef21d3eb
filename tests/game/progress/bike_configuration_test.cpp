/*
 * Checks the tables that BikeConfiguration keeps in a key-value store: the first-run values, the
 * readers and the static default table. Each test works on a MemoryStore of its own, so nothing
 * carries over between them. Initialization fills the store, and the readers then parse a stored
 * text into three floats: current value, next value, maximum. Stat keys are numbered from 1 while
 * level and price keys are numbered from 0, so bike 4 uses BikeSpeed5 but bikeupdateprice4.
 */
#include "game/progress/bike_configuration.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/storage/memory_store.h"

namespace game {
namespace {

using Triple = std::vector<float>;

TEST(BikeConfiguration, InitializationWritesEveryDefaultTable) {
    engine::MemoryStore store;
    BikeConfiguration config(store);
    config.Initialization();
    EXPECT_EQ(store.getString("BikeSpeed1"), "0.3|0.4|0.5");
    EXPECT_EQ(store.getString("BikeBrake3"), "0.4|0.5|0.6");
    EXPECT_EQ(store.getString("BikeHandling4"), "0.5|0.6|0.7");
    EXPECT_EQ(store.getString("BikeSpeed5"), "0.7|0.8|0.9");
    EXPECT_EQ(store.getString("bikeupdate3"), "0|0|0");
    EXPECT_EQ(store.getString("bikeupdateprice0"), "1000|1000|1000");
    EXPECT_EQ(store.getString("bikeupdateprice4"), "1000|1000|1000");
    EXPECT_EQ(store.getString("BikeHandling6"), "0.8|0.9|1");
    EXPECT_EQ(store.getString("bikeupdateprice5"), "1000|1000|1000");
    EXPECT_EQ(store.size(), 30u) << "18 triples, 6 level and 6 price tables, nothing else";
    // The working copies end on the last bike's triples.
    EXPECT_EQ(config.speed, (Triple{0.8f, 0.9f, 1.0f}));
    EXPECT_EQ(config.brake, (Triple{0.8f, 0.9f, 1.0f}));
    EXPECT_EQ(config.handling, (Triple{0.8f, 0.9f, 1.0f}));
}

TEST(BikeConfiguration, ReadersGiveTheStoredTripleAndZerosOutsideTheStatBikes) {
    engine::MemoryStore store;
    BikeConfiguration config(store);
    // A valid bike whose key is absent gives an empty vector, whereas an index outside the table
    // gives three zeros, so callers must not index the result before the tables exist.
    EXPECT_TRUE(config.GetBikeSpeed(0).empty()) << "nothing written yet";
    config.Initialization();
    EXPECT_EQ(config.GetBikeSpeed(4), (Triple{0.7f, 0.8f, 0.9f}));
    EXPECT_EQ(config.GetBikeBrake(1), (Triple{0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(config.GetBikeHandling(2), (Triple{0.5f, 0.6f, 0.7f}));
    EXPECT_EQ(config.GetBikeBrake(5), (Triple{0.8f, 0.9f, 1.0f}));
    EXPECT_EQ(config.GetBikeBrake(6), (Triple{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(config.GetBikeHandling(-1), (Triple{0.0f, 0.0f, 0.0f}));
    // A new array each call: editing one leaves the fields and the store alone.
    Triple t = config.GetBikeSpeed(0);
    t[0] = 0.9f;
    EXPECT_EQ(config.GetBikeSpeed(0)[0], 0.3f);
}

TEST(BikeConfiguration, InitializationAgainRestoresUpgradedValues) {
    engine::MemoryStore store;
    BikeConfiguration config(store);
    config.Initialization();
    // These three texts are bike 1 after one speed step: 0.4|0.5|0.6 has moved up to 0.5|0.6|0.6,
    // one step is counted and the next costs 2000. Running Initialization again discards that
    // progress, so it must not run on a save worth keeping.
    store.setString("BikeSpeed2", "0.5|0.6|0.6");
    store.setString("bikeupdate1", "1|0|0");
    store.setString("bikeupdateprice1", "2000|1000|1000");
    config.Initialization();
    EXPECT_EQ(config.GetBikeSpeed(1), (Triple{0.4f, 0.5f, 0.6f}));
    EXPECT_EQ(store.getString("bikeupdate1"), "0|0|0");
    EXPECT_EQ(store.getString("bikeupdateprice1"), "1000|1000|1000");
}

TEST(BikeConfiguration, DefaultTriplesFollowTheTable) {
    using Stat = BikeConfiguration::Stat;
    EXPECT_EQ(BikeConfiguration::defaultTriple(Stat::Speed, 0), (Triple{0.3f, 0.4f, 0.5f}));
    EXPECT_EQ(BikeConfiguration::defaultTriple(Stat::Brake, 3), (Triple{0.6f, 0.7f, 0.8f}));
    EXPECT_EQ(BikeConfiguration::defaultTriple(Stat::Handling, 1), (Triple{0.3f, 0.4f, 0.5f}));
    EXPECT_EQ(BikeConfiguration::defaultTriple(Stat::Handling, 5), (Triple{0.8f, 0.9f, 1.0f}));
    EXPECT_EQ(BikeConfiguration::defaultTriple(Stat::Speed, 6), (Triple{0.0f, 0.0f, 0.0f}));
    for (int bike = 0; bike < BikeConfiguration::kStatBikes; ++bike)
        for (Stat s : {Stat::Speed, Stat::Brake, Stat::Handling}) {
            const Triple t = BikeConfiguration::defaultTriple(s, bike);
            // Adding 0.1f rounds in single precision, so the spacing is compared within a small
            // tolerance, unlike the exact triples above.
            EXPECT_NEAR(t[1], t[0] + 0.1f, 1e-6f);
            EXPECT_NEAR(t[2], t[0] + 0.2f, 1e-6f) << "two upgrade steps to the maximum";
        }
}

}  // namespace
}  // namespace game
