/*
 * Saves a run's choices and stored values as text settings, and restores them for a replay.
 * describeRun() reads the current choices and the key-value store into the record. applyRun() goes
 * the other way: it checks the choices, sets them in state::choices and pins the saved values
 * instead of writing them to the store. The two must agree on the setting names, the mode words
 * and the "save." prefix, so a change to one needs the same change in the other.
 */
#include "game/race/run_record.h"

#include <charconv>
#include <map>

#include "engine/core/world.h"
#include "engine/input/input_record.h"
#include "engine/storage/key_value_store.h"
#include "game/player/control_mode.h"
#include "game/progress/bike_configuration.h"
#include "game/progress/saved_keys.h"
#include "game/progress/stored_values.h"
#include "game/state/run_state.h"

namespace game {

namespace {

using Stat = BikeConfiguration::Stat;
constexpr std::string_view kSavePrefix = "save.";
constexpr int kBikes = BikeConfiguration::kStatBikes;

const keys::FloatArrayKey& statKey(Stat stat, int bike) {
    return stat == Stat::Speed   ? keys::BikeSpeed(bike)
           : stat == Stat::Brake ? keys::BikeBrake(bike)
                                 : keys::BikeHandling(bike);
}

// Accepts a whole decimal number and nothing after it: "3" passes, while "", "3x", "+3" and a
// value too large for int fail. "-1" does parse, so callers must check the range themselves.
bool parseIndex(const std::string& text, int& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

void describeRun(engine::World& world, engine::InputRecord& record) {
    auto& s = record.settings;
    const int bike = state::choices.BIKEIndex;
    s["bike"] = std::to_string(bike);
    s["bikeModel"] = std::to_string(state::choices.CarIndex);
    s["traffic"] = state::choices.trafficMode == 1 ? "two-way" : "one-way";
    s["control"] = state::choices.mode == ControlMode::Gyro ? "tilt" : "touch";
    const engine::KeyValueStore* store = world.findService<engine::KeyValueStore>();
    // Without a store the record holds just the four choices and no "save." entries.
    if (!store) return;
    // Raw saved texts: the replay's readers apply the same rules to them. A triple never saved is kept
    // empty, which the readers take as never saved.
    if (bike >= 0 && bike < kBikes) {
        // The range check above keeps statKey() to bikes that have stats; for another index the
        // triples are left out.
        for (Stat stat : {Stat::Speed, Stat::Brake, Stat::Handling}) {
            const std::string_view key = statKey(stat, bike).name;
            s[std::string(kSavePrefix) + std::string(key)] = store->hasKey(key) ? store->getString(key) : "";
        }
    }
    // Every saved value the ride depends on: the tilt's sensitivity and level steer, reduced motion
    // changes the streaks and the crash shake the autopilot and the camera see.
    for (const keys::IntKey* key : {&keys::NitrousCount, &keys::MagnetCount, &keys::ChaseView,
                                    &keys::TiltSensitivity, &keys::TiltLevel, &keys::ReducedMotion})
        s[std::string(kSavePrefix) + std::string(key->name)] = std::to_string(keys::get(*store, *key));
}

std::string applyRun(engine::World&, const engine::InputRecord& record) {
    // The fallback "\x01" marks an absent setting, so one that is present but empty counts as
    // found and is judged by the checks below.
    auto need = [&](const char* key, std::string& out) {
        out = record.setting(key, "\x01");
        return out != "\x01";
    };
    std::string bikeText, modelText, traffic, control;
    for (auto [key, out] : {std::pair{"bike", &bikeText}, std::pair{"bikeModel", &modelText},
                            std::pair{"traffic", &traffic}, std::pair{"control", &control}})
        if (!need(key, *out)) return std::string("the record names no ") + key;
    int bike = 0, model = 0;
    const std::string range = " (0 to " + std::to_string(kBikes - 1) + ")";
    if (!parseIndex(bikeText, bike) || bike < 0 || bike >= kBikes)
        return "bike index '" + bikeText + "' is out of range" + range;
    if (!parseIndex(modelText, model) || model < 0 || model >= kBikes)
        return "bike model index '" + modelText + "' is out of range" + range;
    if (traffic != "one-way" && traffic != "two-way") return "unknown traffic mode '" + traffic + "'";
    if (control != "touch" && control != "tilt") return "unknown control mode '" + control + "'";

    std::map<std::string, std::string, std::less<>> pins;
    // rfind with position 0 tests just the start of the key. The prefix is cut off, so the pins
    // carry the store's own key names.
    for (const auto& [key, value] : record.settings)
        if (key.rfind(kSavePrefix, 0) == 0) pins[key.substr(kSavePrefix.size())] = value;
    // Each check that can refuse the record returns before this point. A new check belongs above
    // it, or a refused record would leave the choices half changed.
    state::choices.BIKEIndex = bike;
    state::choices.CarIndex = model;
    state::choices.trafficMode = traffic == "two-way" ? 1 : 0;
    state::choices.mode = control == "tilt" ? ControlMode::Gyro : ControlMode::Touchs;
    stored::pin(std::move(pins));
    // An empty string means success; the refusals above all return a text.
    return {};
}

}  // namespace game
