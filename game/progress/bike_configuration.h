#pragma once
// The three performance stats of every bike (speed, brake, handling) as saved triples: element 0 the
// current value, 1 the value after the next upgrade, 2 the maximum. Also the upgrade level and price
// tables, and the defaults written on first run. Each user creates its own instance and keeps it; the
// fields are working copies, the store is the authority.
#include <array>
#include <vector>

#include "engine/storage/key_value_store.h"

namespace game {

class BikeConfiguration {
public:
    enum class Stat { Speed, Brake, Handling };
    static constexpr int kStatBikes = 5;  // bikes 0 to 4 have saved stats; any other index reads 0, 0, 0

    explicit BikeConfiguration(engine::KeyValueStore& store) : store_(&store) {}

    std::vector<float> speed;
    std::vector<float> brake;
    std::vector<float> handling;

    // Writes every default triple, level table and price table, overwriting what is stored.
    void Initialization();

    // A new array on every call: the stored triple of bikes 0 to 4 by the rule for stored values
    // (stored_values.h: unreadable reads as the default triple, elements clamped to [0, 1]; empty when
    // never written), 0, 0, 0 for any other index without reading the store.
    std::vector<float> GetBikeSpeed(int BikeIndex) const;
    std::vector<float> GetBikeBrake(int BikeIndex) const;
    std::vector<float> GetBikeHandling(int BikeIndex) const;
    std::vector<float> get(Stat stat, int bikeIndex) const;

    // The first-run triple of a bike (0, 0, 0 outside 0 to 4).
    static std::vector<float> defaultTriple(Stat stat, int bikeIndex);
    static const char* statName(Stat stat);

    static constexpr int kDefaultPrice = 1000;

private:
    void writeDefaults();
    engine::KeyValueStore* store_;
};

}  // namespace game
