// The paid upgrade steps of BikeConfiguration and the tables bike 5 gained after the first saves.
#include <climits>
#include <cmath>

#include "engine/core/ref.h"
#include "game/progress/bike_configuration.h"
#include "game/progress/keystash_x.h"
#include "game/progress/saved_keys.h"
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

void BikeConfiguration::upgrade(Stat stat, int bikeIndex) {
    if (bikeIndex < 0 || bikeIndex >= kStatBikes) return;
    std::vector<float>& t = field(stat);
    // An unreadable triple reads as the bike's default, the same values the garage shows for it.
    t = stored::statTriple(*store_, stat, bikeIndex);
    if (t.size() != 3) return;   // never written: the garage writes the tables before any upgrade
    if (!(t[0] < t[2])) return;  // at its maximum: nothing charged
    t[0] += kStep;
    if (t[1] < t[2]) t[1] += kStep;
    t[0] = roundTwoDecimals(t[0]);
    t[2] = roundTwoDecimals(t[2]);
    // A value that would land above its maximum (only a hand-edited save gets there) cannot be stored,
    // so it is not charged either.
    if (t[0] > t[2]) return;
    if (!calculateAmountAndDeduct(bikeIndex, static_cast<int>(stat))) return;
    KeystashX::SetFloatArray(*store_, tripleKey(stat, bikeIndex).name, t);
}

bool BikeConfiguration::calculateAmountAndDeduct(int bikeIndex, int updateIndex) {
    const auto k = static_cast<size_t>(updateIndex);
    const keys::IntArrayKey& levelKey = keys::bikeupdate(bikeIndex);
    std::vector<int> level = readTable(*store_, levelKey, {0, 0, 0});
    const int L = level[k];
    if (L == INT_MAX) return false;  // the next count cannot be stored
    const int price = stepPrice(L);
    TotalCoins& wallet = engine::require(TotalCoins::staticInstance, "TotalCoins.staticInstance");
    if (wallet.getCoinCount() < price) return false;
    level[k] = L + 1;
    KeystashX::SetIntArray(*store_, levelKey.name, level);
    wallet.deductCoins(price);
    const keys::IntArrayKey& priceKey = keys::bikeupdateprice(bikeIndex);
    std::vector<int> prices = readTable(*store_, priceKey, {kDefaultPrice, kDefaultPrice, kDefaultPrice});
    prices[k] = price + kDefaultPrice;
    KeystashX::SetIntArray(*store_, priceKey.name, prices);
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
