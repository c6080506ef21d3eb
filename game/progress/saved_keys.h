#pragma once
// Every entry the game keeps in the persistent key-value store, listed once with its type and the value a
// read gives when the entry is absent. Readers and writers name keys only through these constants, so a
// key is spelled in exactly one place.
//
//   int n = game::keys::get(store, game::keys::NitrousCount);
//   game::keys::set(store, game::keys::isBIKEPurchased(3), 1);
//   KeystashX::GetFloatArray(game::keys::BikeSpeed(0).name)   // array entries go through the array codec
//
// Reading never creates an entry. Erasing all saved data (store.deleteAll()) makes every key read as
// absent again.
#include <array>
#include <string_view>

#include "engine/storage/key_value_store.h"
#include "game/content/bike_count.h"

namespace game::keys {

// An int entry and the value it reads as when absent.
struct IntKey {
    std::string_view name;
    int absent = 0;
};

// Array entries are string entries in the "|"-joined array format; an absent one reads as an empty array.
struct FloatArrayKey {
    std::string_view name;
};
struct IntArrayKey {
    std::string_view name;
};

// ---- single int entries ----
inline constexpr IntKey TotalCoins{"TotalCoins", 0};        // coin balance
inline constexpr IntKey BestScore{"BestScore", 0};          // best score of any run
inline constexpr IntKey NitrousCount{"NitrousCount", 0};    // nitrous units bought (the run starts with +10)
inline constexpr IntKey MagnetCount{"MagnetCount", 0};      // extra magnet seconds bought
inline constexpr IntKey Startup{"startup", 0};              // 1 once the default stat tables are written
inline constexpr IntKey ControMode{"ControMode", 0};        // 0 touch buttons, 1 tilt
inline constexpr IntKey Sound{"sound", 1};                  // 1 sound on, 0 off
inline constexpr IntKey ShowHyzApp{"ShowHyzApp", 0};        // one-shot flag read by the main menu
inline constexpr IntKey TiltPlayTimes{"tiltPlayTimes", 0};  // how often the tilt tutorial was shown
inline constexpr IntKey ScreenshotNumber{"number", 0};      // number of the next screenshot file
inline constexpr IntKey ChaseView{"ChaseView", 0};          // chase camera preset: 0 standard, 1 close
inline constexpr IntKey GhostRide{"ghost", 1};              // 1 the best run's ghost rides along, 0 not
// Player settings (read through stored_values.h's settings rule: an unusable value reads as absent).
inline constexpr IntKey TiltSensitivity{"TiltSensitivity", 100};  // percent: 50..200
inline constexpr IntKey TiltLevel{"TiltLevel", 0};          // sideways reading taken as level, in 1/1000 g
inline constexpr IntKey ReducedMotion{"ReducedMotion", 0};  // 1: no crash shake, fewer speed streaks
inline constexpr IntKey FrameCap{"FrameCap", 0};            // frames a second: 30, 60, or 0 the display's
inline constexpr IntKey Vsync{"Vsync", 1};                  // 1 waits for the display's refresh
inline constexpr IntKey WindowWidth{"WindowWidth", 0};      // the window's last size in pixels (0: none
inline constexpr IntKey WindowHeight{"WindowHeight", 0};    // kept yet)
inline constexpr IntKey FullScreen{"FullScreen", 0};        // 1: the window opens full screen

// ---- families indexed by bike ----
// Purchase flags of every bike but bike 0 (always owned, no flag): 1 when owned.
inline constexpr int kFirstPurchasableBike = 1;
inline constexpr int kLastPurchasableBike = content::kBikeCount - 1;
// Stat triples, upgrade levels and upgrade prices exist for every bike (bike 5's came later: the garage
// adds them to older saves where they are absent).
inline constexpr int kStatBikeCount = content::kBikeCount;

namespace detail {
// Every single entry above, in the order listed; a key missing here is missing from allKeyNames.
inline constexpr std::array singles{&TotalCoins,      &BestScore,        &NitrousCount,  &MagnetCount,
                                    &Startup,         &ControMode,       &Sound,         &ShowHyzApp,
                                    &TiltPlayTimes,   &ScreenshotNumber, &ChaseView,     &GhostRide,
                                    &TiltSensitivity, &TiltLevel,        &ReducedMotion, &FrameCap,
                                    &Vsync,           &WindowWidth,      &WindowHeight,  &FullScreen};

inline constexpr auto purchased = std::to_array<IntKey>({{"isBIKE1Purchased", 0},
                                                         {"isBIKE2Purchased", 0},
                                                         {"isBIKE3Purchased", 0},
                                                         {"isBIKE4Purchased", 0},
                                                         {"isBIKE5Purchased", 0}});
// The stat keys are numbered from 1 (bike index + 1).
inline constexpr auto speed = std::to_array<FloatArrayKey>(
    {{"BikeSpeed1"}, {"BikeSpeed2"}, {"BikeSpeed3"}, {"BikeSpeed4"}, {"BikeSpeed5"}, {"BikeSpeed6"}});
inline constexpr auto brake = std::to_array<FloatArrayKey>(
    {{"BikeBrake1"}, {"BikeBrake2"}, {"BikeBrake3"}, {"BikeBrake4"}, {"BikeBrake5"}, {"BikeBrake6"}});
inline constexpr auto handling = std::to_array<FloatArrayKey>({{"BikeHandling1"},
                                                               {"BikeHandling2"},
                                                               {"BikeHandling3"},
                                                               {"BikeHandling4"},
                                                               {"BikeHandling5"},
                                                               {"BikeHandling6"}});
// The level and price keys are numbered from 0 (the bike index itself).
inline constexpr auto level = std::to_array<IntArrayKey>(
    {{"bikeupdate0"}, {"bikeupdate1"}, {"bikeupdate2"}, {"bikeupdate3"}, {"bikeupdate4"}, {"bikeupdate5"}});
inline constexpr auto price = std::to_array<IntArrayKey>({{"bikeupdateprice0"},
                                                          {"bikeupdateprice1"},
                                                          {"bikeupdateprice2"},
                                                          {"bikeupdateprice3"},
                                                          {"bikeupdateprice4"},
                                                          {"bikeupdateprice5"}});
static_assert(purchased.size() == kLastPurchasableBike - kFirstPurchasableBike + 1,
              "a flag per bike for sale");
static_assert(speed.size() == kStatBikeCount && brake.size() == kStatBikeCount &&
                  handling.size() == kStatBikeCount && level.size() == kStatBikeCount &&
                  price.size() == kStatBikeCount,
              "a stat, level and price key per bike");
}  // namespace detail

// The accessors throw std::out_of_range for an index without a key (a caller's bug: bike 0 has no
// purchase flag, bike 6 does not exist); the engine logs it and the step stops.
const IntKey& isBIKEPurchased(int bike);       // bike 1..5
const FloatArrayKey& BikeSpeed(int bike);      // bike 0..5 -> "BikeSpeed<bike+1>"
const FloatArrayKey& BikeBrake(int bike);      // bike 0..5 -> "BikeBrake<bike+1>"
const FloatArrayKey& BikeHandling(int bike);   // bike 0..5 -> "BikeHandling<bike+1>"
const IntArrayKey& bikeupdate(int bike);       // bike 0..5 -> "bikeupdate<bike>"
const IntArrayKey& bikeupdateprice(int bike);  // bike 0..5 -> "bikeupdateprice<bike>"

// ---- typed access ----
inline int get(const engine::KeyValueStore& store, const IntKey& key) {
    return store.getInt(key.name, key.absent);
}
inline void set(engine::KeyValueStore& store, const IntKey& key, int value) {
    store.setInt(key.name, value);
}
inline bool has(const engine::KeyValueStore& store, const IntKey& key) {
    return store.hasKey(key.name);
}
inline bool has(const engine::KeyValueStore& store, const FloatArrayKey& key) {
    return store.hasKey(key.name);
}
inline bool has(const engine::KeyValueStore& store, const IntArrayKey& key) {
    return store.hasKey(key.name);
}

// Every key of the catalogue, in the order listed above (single entries, then the families).
inline constexpr int kKeyCount = static_cast<int>(
    detail::singles.size() + detail::purchased.size() + detail::speed.size() + detail::brake.size() +
    detail::handling.size() + detail::level.size() + detail::price.size());
std::array<std::string_view, kKeyCount> allKeyNames();

}  // namespace game::keys
