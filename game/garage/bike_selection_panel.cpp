/*
 * Draws one stored stat as three bars and passes upgrade steps on to BikeConfiguration.
 * SetBikeSliderConfig() makes sure the stored tables exist, reads the triple that its object's tag
 * selects and scales the bars. The update methods change the stat but draw nothing, so a caller
 * follows them with SetBikeSliderConfig() on the tagged panel. Panels share their data through the
 * key-value store, as each one holds its own BikeConfiguration.
 */
#include "game/garage/bike_selection_panel.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/wiring.h"
#include "engine/core/world.h"
#include "engine/storage/key_value_store.h"
#include "game/garage/car_selection_new.h"
#include "game/progress/saved_keys.h"
#include "game/progress/stored_values.h"

namespace game {

namespace {

void setBar(engine::GameObject& bar, float value) {
    engine::Transform& t = bar.transform();
    // Only x changes: a bar scaled (1, 0.2, 1) given 0.6 becomes (0.6, 0.2, 1). The value is not
    // clamped.
    const glm::vec3 s = t.localScale();
    t.setLocalScale({value, s.y, s.z});
}

}  // namespace

BikeSelectionPanel* BikeSelectionPanel::find(const engine::World& world, std::string_view tag) {
    // Tagged objects without this component are passed over, and the first panel found wins.
    for (engine::GameObject* g : world.findGameObjectsWithTag(tag))
        if (auto* panel = g->getComponent<BikeSelectionPanel>()) return panel;
    engine::Log::line("No stat panel tagged " + std::string(tag));
    return nullptr;
}

void BikeSelectionPanel::start() {
    engine::Log::line(gameObject().name());
}

BikeConfiguration& BikeSelectionPanel::config() {
    // Built on first use, because the untagged upgrader is not sent through SetBikeSliderConfig()
    // by the garages and would otherwise have no configuration when an upgrade is asked for.
    if (!bikeConfig)
        bikeConfig = std::make_unique<BikeConfiguration>(world().service<engine::KeyValueStore>());
    return *bikeConfig;
}

void BikeSelectionPanel::SetBikeSliderConfig(int bikeIndex) {
    auto& store = world().service<engine::KeyValueStore>();
    bikeConfig = std::make_unique<BikeConfiguration>(store);
    // This runs before the tag is looked at, so even an untagged panel would set up the tables.
    // The flag is written after the tables: if the set-up is cut short, the next call starts it
    // again.
    if (stored::counter(store, keys::Startup) == 0) {
        bikeConfig->Initialization();
        keys::set(store, keys::Startup, 1);
    } else {
        bikeConfig->writeAbsentBike5Tables();
    }
    std::vector<float>* triple = nullptr;
    BikeConfiguration::Stat stat{};
    if (gameObject().compareTag(kSpeedSliderTag)) {
        triple = &speed;
        stat = BikeConfiguration::Stat::Speed;
    } else if (gameObject().compareTag(kBrakeSliderTag)) {
        triple = &brake;
        stat = BikeConfiguration::Stat::Brake;
    } else if (gameObject().compareTag(kHandlingSliderTag)) {
        triple = &handling;
        stat = BikeConfiguration::Stat::Handling;
    } else {
        return;  // an untagged panel (the one the garages upgrade through) shows nothing
    }
    *triple = stored::statTriple(store, stat, bikeIndex);
    // Only a row deleted by hand after the first run reads absent: empty bars rather than a crash.
    if (triple->size() != 3) *triple = {0.0f, 0.0f, 0.0f};
    setBar(WIRED(green), (*triple)[0]);
    setBar(WIRED(yellow), (*triple)[1]);
    setBar(WIRED(red), (*triple)[2]);
}

void BikeSelectionPanel::UpdateSpeed() {
    // The bike comes from the shared selection and not from the bike last drawn, since the
    // upgrader draws none.
    config().UpdateBikeSpeed(CarSelectionNew::CarIndex);
}
void BikeSelectionPanel::UpdateBrake() {
    config().UpdateBikeBrake(CarSelectionNew::CarIndex);
}
void BikeSelectionPanel::UpdateHandling() {
    config().UpdateBikeHandling(CarSelectionNew::CarIndex);
}

}  // namespace game
