/*
 * Turns raw save entries into numbers the game can use, replacing bad ones only in the returned
 * value and logging what was replaced. Bounded integers go through clampedInt, player settings
 * through the setting template and stat triples through statTripleFrom; those three routes look at
 * the pinned texts before the store. Arrays and switches have readers of their own. The store is
 * taken as const throughout, so a bad entry is met, and logged, again at the next read.
 */
#include "game/progress/stored_values.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/log.h"
#include "game/progress/keystash_x.h"
#include "game/state/run_state.h"

namespace game::stored {

namespace {

std::map<std::string, std::string, std::less<>>& pins() {
    return state::process.pinnedValues;
}

// Handling leaves by the break and shares the final return, which gives the function a result on
// every path.
std::string_view statKey(BikeConfiguration::Stat stat, int bike) {
    switch (stat) {
        case BikeConfiguration::Stat::Speed:
            return keys::BikeSpeed(bike).name;
        case BikeConfiguration::Stat::Brake:
            return keys::BikeBrake(bike).name;
        case BikeConfiguration::Stat::Handling:
            break;
    }
    return keys::BikeHandling(bike).name;
}

// Only reports; the caller has already put the corrected value in its own copy.
void replaced(std::string_view key, const std::string& stored, const std::string& readAs) {
    engine::Log::warning("Saved value '" + std::string(key) + "' (" + stored + ") is out of range: read as " +
                         readAs);
}

}  // namespace

namespace detail {

// An int entry holds text when two different defaults come back: the typed store gives the default for
// an entry of the other type.
bool holdsText(const engine::KeyValueStore& store, std::string_view key) {
    // A stored 0 comes back as 0 both times and a stored 1 as 1 both times, so each fails one
    // test; text gives 0 and then 1. hasKey is needed because an absent entry echoes both defaults
    // too.
    return store.hasKey(key) && store.getInt(key, 0) == 0 && store.getInt(key, 1) == 1;
}

void unusable(const keys::IntKey& key, const std::string& stored) {
    engine::Log::warning("Saved value '" + std::string(key.name) + "' (" + stored +
                         ") is unusable: read as " + std::to_string(key.absent));
}

}  // namespace detail

int settingIn(const engine::KeyValueStore& store, const keys::IntKey& key, int lo, int hi) {
    // Both ends are accepted, and a value outside is not pulled to the nearest one: with 0..3, a
    // stored 7 reads as the key's absent value, not as 3.
    return setting(store, key, [lo, hi](int v) { return v >= lo && v <= hi; });
}

// Judges only the text it is given, without looking at pins or the store. `key` serves the log
// lines alone, while `stat` and `bike` pick the fallback.
std::vector<float> statTripleFrom(std::string_view key, std::string_view text, BikeConfiguration::Stat stat,
                                  int bike) {
    bool ok = false;
    std::vector<float> values = KeystashX::parseFloats(text, &ok);
    const bool finite = std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
    // Has to come before the clamp: infinity would turn into a plausible 1, and NaN would pass
    // through std::clamp unchanged.
    if (!ok || !finite || values.size() != kTripleLength) {
        std::vector<float> fallback = BikeConfiguration::defaultTriple(stat, bike);
        engine::Log::warning("Saved value '" + std::string(key) + "' (\"" + std::string(text) +
                             "\") is unreadable: read as this bike's default triple");
        return fallback;
    }
    bool clamped = false;
    for (float& v : values) {
        const float c = std::clamp(v, 0.0f, 1.0f);
        // Remembers a change to any element, so the triple is logged once: 0.5, 1.2, -0.1 becomes
        // 0.5, 1, 0 with a single warning.
        clamped = clamped || c != v;
        v = c;
    }
    if (clamped) {
        std::string readAs;
        for (size_t i = 0; i < values.size(); ++i) readAs += (i ? "|" : "") + KeystashX::floatText(values[i]);
        replaced(key, "\"" + std::string(text) + "\"", readAs);
    }
    return values;
}

std::vector<float> statTriple(const engine::KeyValueStore& store, BikeConfiguration::Stat stat, int bike) {
    if (bike < 0 || bike >= BikeConfiguration::kStatBikes) return {0.0f, 0.0f, 0.0f};
    const std::string_view key = statKey(stat, bike);
    if (const std::string* p = pinned(key))
        return p->empty() ? std::vector<float>{} : statTripleFrom(key, *p, stat, bike);
    if (!store.hasKey(key)) return {};
    return statTripleFrom(key, store.getString(key), stat, bike);
}

int clampedInt(const engine::KeyValueStore& store, const keys::IntKey& key, int lo, int hi) {
    if (const std::string* p = pinned(key.name)) {
        // from_chars leaves v untouched when it finds no number or one too big for an int, so such
        // a pin reads as the absent value, then clamped. With 0..100, a pinned 250 gives 100.
        int v = key.absent;
        std::from_chars(p->data(), p->data() + p->size(), v);
        return std::clamp(v, lo, hi);
    }
    // Caught before the normal read, which would quietly give a default for text and leave no
    // trace in the log.
    if (detail::holdsText(store, key.name)) {
        engine::Log::warning("Saved value '" + std::string(key.name) + "' (\"" + store.getString(key.name) +
                             "\") is not a number: read as " + std::to_string(key.absent));
        return key.absent;
    }
    const int v = keys::get(store, key);
    const int c = std::clamp(v, lo, hi);
    if (c != v) replaced(key.name, std::to_string(v), std::to_string(c));
    return c;
}

int nitrousCount(const engine::KeyValueStore& store) {
    return clampedInt(store, keys::NitrousCount, 0, kMaxNitrousCount);
}

int magnetCount(const engine::KeyValueStore& store) {
    return clampedInt(store, keys::MagnetCount, 0, kMaxMagnetCount);
}

int balance(const engine::KeyValueStore& store) {
    return clampedInt(store, keys::TotalCoins, 0, std::numeric_limits<int>::max());
}

int switchValue(const engine::KeyValueStore& store, const keys::IntKey& key) {
    if (detail::holdsText(store, key.name)) {
        engine::Log::line("Saved value '" + std::string(key.name) + "' (\"" + store.getString(key.name) +
                          "\") is neither 0 nor 1: read by its own rule as " + std::to_string(key.absent));
        return key.absent;
    }
    // The value is returned unchanged even when it is logged: a stored 2 stays 2, and the caller's
    // own test decides what it means.
    const int v = store.getInt(key.name, key.absent);
    if (v != 0 && v != 1)
        engine::Log::line("Saved value '" + std::string(key.name) + "' (" + std::to_string(v) +
                          ") is neither 0 nor 1: read by its own rule");
    return v;
}

int counter(const engine::KeyValueStore& store, const keys::IntKey& key) {
    return clampedInt(store, key, 0, std::numeric_limits<int>::max());
}

int readInt(const engine::KeyValueStore& store, const keys::IntKey& key) {
    // Keys are matched by name. changeInt reads its current value here, so a change to a stored
    // nitrous count of 130 starts from 100. A key with its own range needs a line here, or it is
    // treated as a plain counter.
    if (key.name == keys::NitrousCount.name) return nitrousCount(store);
    if (key.name == keys::MagnetCount.name) return magnetCount(store);
    if (key.name == keys::TotalCoins.name) return balance(store);
    return counter(store, key);
}

std::vector<int> counterArray(const engine::KeyValueStore& store, const keys::IntArrayKey& key,
                              size_t length) {
    if (!store.hasKey(key.name)) return {};
    const std::string text = store.getString(key.name);
    bool ok = false;
    std::vector<int> values = KeystashX::parseInts(text, &ok);
    // A wrong length discards the whole array, since nothing tells which element is missing; a
    // negative element, below, costs only itself.
    if (!ok || values.size() != length) {
        engine::Log::warning("Saved value '" + std::string(key.name) + "' (\"" + text +
                             "\") is unreadable: read as absent");
        return {};
    }
    // Elements 2, -1, 0 become 2, 0, 0 and are logged as 2|0|0. The text is built only when
    // something is negative.
    if (std::any_of(values.begin(), values.end(), [](int v) { return v < 0; })) {
        std::string readAs;
        for (int& v : values) {
            v = std::max(v, 0);
            readAs += (readAs.empty() ? "" : "|") + std::to_string(v);
        }
        replaced(key.name, "\"" + text + "\"", readAs);
    }
    return values;
}

int setting(const engine::KeyValueStore& store, const keys::IntKey& key, int choices) {
    return setting(store, key, [choices](int v) { return v >= 0 && v < choices; });
}

void pin(std::map<std::string, std::string, std::less<>> values) {
    // Replaces the whole set and does not merge: a key pinned earlier but absent from `values`
    // goes back to the store.
    pins() = std::move(values);
}

void unpinAll() {
    pins().clear();
}

// The pointer refers into the pinned map, so use it before the next pin() or unpinAll(). The map's
// std::less<> comparator lets find take the string_view without building a string.
const std::string* pinned(std::string_view key) {
    const auto& p = pins();
    if (p.empty()) return nullptr;
    const auto it = p.find(key);
    return it == p.end() ? nullptr : &it->second;
}

}  // namespace game::stored
