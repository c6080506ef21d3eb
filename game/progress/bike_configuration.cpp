/*
 * Holds the first-run stats of the bikes and moves stat triples to and from the key-value store.
 * Initialization writes the whole default table in one store update, while the getters all go
 * through one read that applies the rule for stored values. defaultTriple needs no store, so a
 * bike can ride on its defaults before anything has been saved.
 */
#include "game/progress/bike_configuration.h"

#include <string>

#include "game/progress/keystash_x.h"
#include "game/progress/saved_keys.h"
#include "game/progress/stored_values.h"

namespace game {

namespace {

using Triple = std::array<float, 3>;
// Rows are bike indices 0 to 5; in every triple the maximum is two upgrade steps of 0.1 above the value.
// Bike 5, the dearest, sits one step above bike 4 in all three stats.
constexpr auto kSpeed = std::to_array<Triple>({{0.3f, 0.4f, 0.5f},
                                               {0.4f, 0.5f, 0.6f},
                                               {0.5f, 0.6f, 0.7f},
                                               {0.6f, 0.7f, 0.8f},
                                               {0.7f, 0.8f, 0.9f},
                                               {0.8f, 0.9f, 1.0f}});
// Through the riding table, the first values of bikes 0 to 3 (0.2, 0.2, 0.4, 0.6) all give brake
// factor 2; bike 4 gets 3 and bike 5 gets 4.
constexpr auto kBrake = std::to_array<Triple>({{0.2f, 0.3f, 0.4f},
                                               {0.2f, 0.3f, 0.4f},
                                               {0.4f, 0.5f, 0.6f},
                                               {0.6f, 0.7f, 0.8f},
                                               {0.7f, 0.8f, 0.9f},
                                               {0.8f, 0.9f, 1.0f}});
// First values 0.2, 0.3, 0.5, 0.5, 0.7 and 0.8 ride at turn speeds 22, 24, 25, 25, 26 and 26.
constexpr auto kHandling = std::to_array<Triple>({{0.2f, 0.3f, 0.4f},
                                                  {0.3f, 0.4f, 0.5f},
                                                  {0.5f, 0.6f, 0.7f},
                                                  {0.5f, 0.6f, 0.7f},
                                                  {0.7f, 0.8f, 0.9f},
                                                  {0.8f, 0.9f, 1.0f}});

// The tables take their size from their rows, so a new bike needs a row in all three before this
// compiles.
static_assert(kSpeed.size() == BikeConfiguration::kStatBikes &&
                  kBrake.size() == BikeConfiguration::kStatBikes &&
                  kHandling.size() == BikeConfiguration::kStatBikes,
              "a default triple per bike");

// Must be asked before an index is cast to size_t, where -1 would turn into a huge one.
bool hasStats(int bikeIndex) {
    return bikeIndex >= 0 && bikeIndex < BikeConfiguration::kStatBikes;
}

}  // namespace

std::vector<float> BikeConfiguration::defaultTriple(Stat stat, int bikeIndex) {
    // Still three values, so callers can read element 0; zeros land on the first row of each
    // riding table.
    if (!hasStats(bikeIndex)) return {0.0f, 0.0f, 0.0f};
    const auto& table = stat == Stat::Speed ? kSpeed : stat == Stat::Brake ? kBrake : kHandling;
    const Triple& t = table[static_cast<size_t>(bikeIndex)];
    return {t.begin(), t.end()};
}

const char* BikeConfiguration::statName(Stat stat) {
    switch (stat) {
        case Stat::Speed:
            return "speed";
        case Stat::Brake:
            return "brake";
        case Stat::Handling:
            break;
    }
    return "handling";
}

void BikeConfiguration::Initialization() {
    // One transaction for the whole first-run table, instead of thirty.
    store_->update([this](engine::KeyValueStore&) { writeDefaults(); });
}

// Does not look at what is stored, so running it again puts upgraded bikes back to their defaults.
// Five arrays for each of six bikes make the thirty writes. The members speed, brake and handling
// are left holding the last bike's triples.
void BikeConfiguration::writeDefaults() {
    for (int bike = 0; bike < kStatBikes; ++bike) {
        speed = defaultTriple(Stat::Speed, bike);
        brake = defaultTriple(Stat::Brake, bike);
        handling = defaultTriple(Stat::Handling, bike);
        KeystashX::SetFloatArray(*store_, keys::BikeSpeed(bike).name, speed);
        KeystashX::SetFloatArray(*store_, keys::BikeBrake(bike).name, brake);
        KeystashX::SetFloatArray(*store_, keys::BikeHandling(bike).name, handling);
    }
    for (int bike = 0; bike < kStatBikes; ++bike) {
        KeystashX::SetIntArray(*store_, keys::bikeupdate(bike).name, {0, 0, 0});
        KeystashX::SetIntArray(*store_, keys::bikeupdateprice(bike).name,
                               {kDefaultPrice, kDefaultPrice, kDefaultPrice});
    }
}

// Through the rule for stored values: a triple read back is always three values in [0, 1].
std::vector<float> BikeConfiguration::get(Stat stat, int bikeIndex) const {
    // The result can be empty when nothing has been saved, a case SetBikeConfiguration fills from
    // defaultTriple.
    return stored::statTriple(*store_, stat, bikeIndex);
}

std::vector<float> BikeConfiguration::GetBikeSpeed(int BikeIndex) const {
    return get(Stat::Speed, BikeIndex);
}
std::vector<float> BikeConfiguration::GetBikeBrake(int BikeIndex) const {
    return get(Stat::Brake, BikeIndex);
}
std::vector<float> BikeConfiguration::GetBikeHandling(int BikeIndex) const {
    return get(Stat::Handling, BikeIndex);
}

}  // namespace game
