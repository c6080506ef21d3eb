// The paid upgrade steps of BikeConfiguration and the tables bike 5 gained after the first saves.
#include <climits>
#include <cmath>
#include <memory>
#include <optional>

#include "engine/core/ref.h"
#include "game/progress/bike_configuration.h"
#include "game/progress/keystash_x.h"
#include "game/progress/saved_keys.h"
#include "game/progress/stored_changes.h"
#include "game/progress/stored_values.h"
#include "game/progress/total_coins.h"

namespace game {

namespace {

constexpr int kLastPricedStep = 6;  // prices are listed for 0 to 6 steps already bought
constexpr float kStep = 0.1f;
constexpr int kBike5 = 5;

const keys::FloatArrayKey& tripleKey(BikeConfiguration::Stat stat, int bikeIndex) {
    switch (stat) {
        case BikeConfiguration::Stat::Speed:
            return keys::BikeSpeed(bikeIndex);
        case BikeConfiguration::Stat::Brake:
            return keys::BikeBrake(bikeIndex);
        case BikeConfiguration::Stat::Handling:
            break;
    }
    return keys::BikeHandling(bikeIndex);
}

// Two decimals in single precision: x 100, nearest integer with halves to the even one, / 100.
float roundTwoDecimals(float value) {
    const float scaled = value * 100.0f;
    const float below = std::floor(scaled);
    const float rest = scaled - below;
    float whole = below;
    if (rest > 0.5f || (rest == 0.5f && std::fmod(below, 2.0f) != 0.0f)) whole = below + 1.0f;
    return whole / 100.0f;
}

// A level or price table as the stored-values rule reads it, or `fallback` when that gives no table
// (never written, cut short or unreadable): the step then starts from the first-run table instead of
// indexing past the end.
std::vector<int> readTable(const engine::KeyValueStore& store, const keys::IntArrayKey& key,
                           std::vector<int> fallback) {
    std::vector<int> table = stored::counterArray(store, key);
    return table.empty() ? fallback : table;
}

}  // namespace

int BikeConfiguration::stepPrice(int stepsBought) {
    if (stepsBought < 0 || stepsBought > kLastPricedStep) return 0;
    return kDefaultPrice * (stepsBought + 1);
}

std::vector<float>& BikeConfiguration::field(Stat stat) {
    return stat == Stat::Speed ? speed : stat == Stat::Brake ? brake : handling;
}

void BikeConfiguration::UpdateBikeSpeed(int bikeIndex) {
    upgrade(Stat::Speed, bikeIndex);
}
void BikeConfiguration::UpdateBikeBrake(int bikeIndex) {
    upgrade(Stat::Brake, bikeIndex);
}
void BikeConfiguration::UpdateBikeHandling(int bikeIndex) {
    upgrade(Stat::Handling, bikeIndex);
}

// The whole step is one store transaction: the triple, the level, the balance and the price are read
// from the file inside it and written together. It may run again later against the file's values (a
// busy file), so it keeps no reference to this object; the working copy takes the first run's values.
void BikeConfiguration::upgrade(Stat stat, int bikeIndex) {
    if (bikeIndex < 0 || bikeIndex >= kStatBikes) return;
    const engine::Ref<TotalCoins> wallet = TotalCoins::staticInstance;
    engine::require(wallet, "TotalCoins.staticInstance");  // no wallet: the step stops before any change
    auto firstRun = std::make_shared<std::optional<std::vector<float>>>();
    store_->update([stat, bikeIndex, wallet, firstRun](engine::KeyValueStore& s) {
        // An unreadable triple reads as the bike's default, the same values the garage shows for it.
        std::vector<float> t = stored::statTriple(s, stat, bikeIndex);
        auto keep = [&] {
            if (!firstRun->has_value()) *firstRun = t;
        };
        if (t.size() != 3) return keep();   // never written: the garage writes the tables first
        if (!(t[0] < t[2])) return keep();  // at its maximum: nothing charged
        t[0] += kStep;
        if (t[1] < t[2]) t[1] += kStep;
        t[0] = roundTwoDecimals(t[0]);
        t[2] = roundTwoDecimals(t[2]);
        keep();
        // A value that would land above its maximum (only a damaged save gets there) cannot be stored, so
        // it is not charged either.
        if (t[0] > t[2]) return;
        if (!calculateAmountAndDeduct(s, wallet, bikeIndex, static_cast<int>(stat))) return;
        KeystashX::SetFloatArray(s, tripleKey(stat, bikeIndex).name, t);
    });
    if (firstRun->has_value()) field(stat) = **firstRun;
}

bool BikeConfiguration::calculateAmountAndDeduct(engine::KeyValueStore& s,
                                                 const engine::Ref<TotalCoins>& wallet, int bikeIndex,
                                                 int updateIndex) {
    const auto k = static_cast<size_t>(updateIndex);
    const keys::IntArrayKey& levelKey = keys::bikeupdate(bikeIndex);
    std::vector<int> level = readTable(s, levelKey, {0, 0, 0});
    const int L = level[k];
    if (L == INT_MAX) return false;  // the next count cannot be stored
    const int price = stepPrice(L);
    if (stored::balance(s) < price) return false;
    level[k] = L + 1;
    KeystashX::SetIntArray(s, levelKey.name, level);
    // Paid through the wallet so that its label follows; its own transaction joins this one.
    if (TotalCoins* w = wallet.get())
        w->deductCoins(price);
    else
        stored::addToBalance(s, -static_cast<long long>(price));
    const keys::IntArrayKey& priceKey = keys::bikeupdateprice(bikeIndex);
    std::vector<int> prices = readTable(s, priceKey, {kDefaultPrice, kDefaultPrice, kDefaultPrice});
    prices[k] = price + kDefaultPrice;
    KeystashX::SetIntArray(s, priceKey.name, prices);
    return true;
}

void BikeConfiguration::writeAbsentBike5Tables() {
    for (Stat stat : {Stat::Speed, Stat::Brake, Stat::Handling}) {
        const std::string_view key = tripleKey(stat, kBike5).name;
        if (!store_->hasKey(key)) KeystashX::SetFloatArray(*store_, key, defaultTriple(stat, kBike5));
    }
    if (!store_->hasKey(keys::bikeupdate(kBike5).name))
        KeystashX::SetIntArray(*store_, keys::bikeupdate(kBike5).name, {0, 0, 0});
    if (!store_->hasKey(keys::bikeupdateprice(kBike5).name))
        KeystashX::SetIntArray(*store_, keys::bikeupdateprice(kBike5).name,
                               {kDefaultPrice, kDefaultPrice, kDefaultPrice});
}

}  // namespace game
