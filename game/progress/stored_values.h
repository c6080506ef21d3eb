#pragma once
// The one rule for numbers read from the save. The save is outside input (edited by hand, written by
// an older build, damaged), so every reader of a stored number goes through these functions instead of
// reading the store directly:
//   int nitrous = game::stored::nitrousCount(store);                       // always 0..100
//   std::vector<float> brake = game::stored::statTriple(store, Stat::Brake, bike);  // 3 finite values
//
// The rule, one kind of bad value at a time:
//   - text that does not parse, NaN, infinity, or an int key holding text: the key's absent value (a stat
//     triple: that bike's default triple);
//   - a stat element outside [0, 1]: the nearest end;
//   - "NitrousCount" outside 0..100, "MagnetCount" outside 0..4: the nearest end;
//   - the balance below 0: 0 (beyond the int range it already reads as the int maximum);
//   - an array of the wrong length: its absent value;
//   - any other counter ("number", "tiltPlayTimes", upgrade levels and prices) below 0: 0;
//   - a setting that picks one of a few choices ("ChaseView", "ghost", ...) or a player setting (tilt
//     sensitivity and level, reduced motion, frame cap, vsync, window size, full screen) that is not one
//     of its usable values: its absent value, the default.
// Two switches keep the reading rule of their own screens, outside the rule above: "ControMode" (any
// value but 0 is tilt) and "sound" (any value but 1 is off). switchValue() gives their stored value as it
// is, logging one line naming the key when it is neither 0 nor 1 (text reads as the absent value).
// Each replacement logs one line naming the key. The stored row is left as it is: it changes only when
// the game writes that key for its own reasons.
#include <charconv>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/key_value_store.h"
#include "game/progress/bike_configuration.h"
#include "game/progress/saved_keys.h"

namespace game::stored {

inline constexpr int kMaxNitrousCount = 100;
inline constexpr int kMaxMagnetCount = 4;
inline constexpr size_t kTripleLength = 3;

// A bike's stat triple: three finite values in [0, 1]. Unreadable, wrong length or not finite: the bike's
// default triple. A bike without stat keys reads as 0, 0, 0 without touching the store. Absent: empty
// (the caller decides what a never-saved triple means), without a log line.
std::vector<float> statTriple(const engine::KeyValueStore& store, BikeConfiguration::Stat stat, int bike);
// The same rule on a text already read (for readers inside a store transaction).
std::vector<float> statTripleFrom(std::string_view key, std::string_view text, BikeConfiguration::Stat stat,
                                  int bike);

int nitrousCount(const engine::KeyValueStore& store);  // 0..100
int magnetCount(const engine::KeyValueStore& store);   // 0..4
int balance(const engine::KeyValueStore& store);       // 0..int max
int switchValue(const engine::KeyValueStore& store, const keys::IntKey& key);
// Any other stored counter: below 0 reads as 0.
int counter(const engine::KeyValueStore& store, const keys::IntKey& key);
// Any int key of the catalogue by its own rule (nitrous, magnets, balance, else a counter from 0 up).
int readInt(const engine::KeyValueStore& store, const keys::IntKey& key);
// An int key clamped to [lo, hi]; the building block of the readers above.
int clampedInt(const engine::KeyValueStore& store, const keys::IntKey& key, int lo, int hi);

// A player setting: its stored value when `usable` accepts it, else (text, out of range) the key's absent
// value with one log line.
template <class Usable>
int setting(const engine::KeyValueStore& store, const keys::IntKey& key, Usable usable);
int settingIn(const engine::KeyValueStore& store, const keys::IntKey& key, int lo, int hi);

// Upgrade levels and prices of a bike (0..4): `length` elements each at least 0. Unreadable or of
// another length: empty (the absent value).
std::vector<int> counterArray(const engine::KeyValueStore& store, const keys::IntArrayKey& key,
                              size_t length = kTripleLength);

// A setting that picks one of `choices` values (0 .. choices - 1): anything else, text included, reads
// as the key's absent value with one log line.
int setting(const engine::KeyValueStore& store, const keys::IntKey& key, int choices);

// A replayed run rides on the saved values it was recorded with, not on today's save: while pinned,
// the readers above give these texts (ints as decimal text) for their keys instead of the store's, and
// the store is never written for it. An empty pinned stat triple reads as never saved. Process-wide;
// unpinAll() is part of resetting the process state.
void pin(std::map<std::string, std::string, std::less<>> values);
void unpinAll();
const std::string* pinned(std::string_view key);

namespace detail {
bool holdsText(const engine::KeyValueStore& store, std::string_view key);
void unusable(const keys::IntKey& key, const std::string& stored);
}  // namespace detail

template <class Usable>
int setting(const engine::KeyValueStore& store, const keys::IntKey& key, Usable usable) {
    if (const std::string* p = pinned(key.name)) {
        int v = 0;
        const auto [end, ec] = std::from_chars(p->data(), p->data() + p->size(), v);
        if (ec == std::errc() && end == p->data() + p->size() && usable(v)) return v;
        detail::unusable(key, "\"" + *p + "\"");
        return key.absent;
    }
    if (!store.hasKey(key.name)) return key.absent;
    if (detail::holdsText(store, key.name)) {
        detail::unusable(key, "\"" + store.getString(key.name) + "\"");
        return key.absent;
    }
    const int v = keys::get(store, key);
    if (usable(v)) return v;
    detail::unusable(key, std::to_string(v));
    return key.absent;
}

}  // namespace game::stored
