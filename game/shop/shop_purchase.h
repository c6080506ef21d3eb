#pragma once
// How the shops spend coins. Stored counts and the balance are read by the game's one rule for stored
// numbers (game/progress/stored_values.h): a count outside its range reads as the nearest end. A purchase
// checks the balance and the cap, stores what was bought and only then charges, so a failure part-way never
// takes coins for nothing, and a price above the balance (or a negative one) buys nothing: the balance never
// goes below zero here.
#include "game/progress/saved_keys.h"
#include "game/progress/stored_values.h"

namespace engine {
class KeyValueStore;
}

namespace game {
class TotalCoins;
}

namespace game::shop {

inline constexpr int kNitrousCap = stored::kMaxNitrousCount;  // nitrous units a player can own
inline constexpr int kMagnetCap = stored::kMaxMagnetCount;    // magnet levels a player can own

enum class Purchase { Bought, ShortOfCoins, AtCap, BadPrice };

// One more unit of `key` for `price` coins, while the stored count (read within 0..cap) is below `cap`.
Purchase buyOneMore(engine::KeyValueStore& store, TotalCoins& wallet, const keys::IntKey& key, int cap,
                    int price);

// Marks `bike` (1..5) as owned for `price` coins. An owned bike is not charged again.
Purchase buyBike(engine::KeyValueStore& store, TotalCoins& wallet, int bike, int price);

}  // namespace game::shop
