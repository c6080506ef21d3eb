#pragma once
// The three performance stats of every bike (speed, brake, handling) as saved triples: element 0 the
// current value, 1 the value after the next upgrade, 2 the maximum. Also the upgrade level and price
// tables, and the defaults written on first run. Each user creates its own instance and keeps it; the
// fields are working copies, the store is the authority.
#include <array>
#include <vector>

#include "engine/core/ref.h"
#include "engine/storage/key_value_store.h"
#include "game/content/bike_count.h"

namespace game {

class TotalCoins;

class BikeConfiguration {
public:
    enum class Stat { Speed, Brake, Handling };
    // Every bike has saved stats; any other index reads 0, 0, 0.
    static constexpr int kStatBikes = content::kBikeCount;

    explicit BikeConfiguration(engine::KeyValueStore& store) : store_(&store) {}

    std::vector<float> speed;
    std::vector<float> brake;
    std::vector<float> handling;

    // Writes every default triple, level table and price table, overwriting what is stored.
    void Initialization();

    // Writes the default tables of bike 5 where they are absent: saves made before it had tables of its
    // own already have "startup" at 1, so Initialization never runs for them again.
    void writeAbsentBike5Tables();

    // A new array on every call: the stored triple of bikes 0 to 5 by the rule for stored values
    // (stored_values.h: unreadable reads as the default triple, elements clamped to [0, 1]; empty when
    // never written), 0, 0, 0 for any other index without reading the store.
    std::vector<float> GetBikeSpeed(int BikeIndex) const;
    std::vector<float> GetBikeBrake(int BikeIndex) const;
    std::vector<float> GetBikeHandling(int BikeIndex) const;
    std::vector<float> get(Stat stat, int bikeIndex) const;

    // One paid upgrade step of a stat (bike_upgrades.cpp): +0.1 up to the stat's maximum, priced by the
    // steps already bought and paid through TotalCoins::staticInstance. Reports nothing: callers read the
    // store again. Any index outside 0 to 5 does nothing.
    void UpdateBikeSpeed(int bikeIndex);
    void UpdateBikeBrake(int bikeIndex);
    void UpdateBikeHandling(int bikeIndex);
    // The price of the next step of a stat after `stepsBought` steps: 1000 x (steps + 1) for 0 to 6
    // steps, 0 for any other count.
    static int stepPrice(int stepsBought);

    // The first-run triple of a bike (0, 0, 0 outside 0 to 5).
    static std::vector<float> defaultTriple(Stat stat, int bikeIndex);
    static const char* statName(Stat stat);

    static constexpr int kDefaultPrice = 1000;

private:
    void writeDefaults();
    void upgrade(Stat stat, int bikeIndex);
    // Prices the step, charges it and records it, all on `s` (the running store transaction); true when
    // paid.
    static bool calculateAmountAndDeduct(engine::KeyValueStore& s, const engine::Ref<TotalCoins>& wallet,
                                         int bikeIndex, int updateIndex);
    std::vector<float>& field(Stat stat);

    engine::KeyValueStore* store_;
};

}  // namespace game
