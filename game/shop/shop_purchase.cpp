#include "game/shop/shop_purchase.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/storage/key_value_store.h"
#include "game/progress/total_coins.h"

namespace game::shop {
namespace {

int storedInRange(const engine::KeyValueStore& store, const keys::IntKey& key, int lo, int hi) {
    const int raw = keys::get(store, key);
    const int value = std::clamp(raw, lo, hi);
    if (value != raw)
        engine::Log::line(std::string(key.name) + " " + std::to_string(raw) + " is outside " +
                          std::to_string(lo) + " to " + std::to_string(hi) + ", read as " +
                          std::to_string(value));
    return value;
}

bool affordable(const TotalCoins& wallet, int price) {
    return price >= 0 && wallet.getCoinCount() >= price;
}

}  // namespace

int storedNitrousCount(const engine::KeyValueStore& store) {
    return storedInRange(store, keys::NitrousCount, 0, kNitrousCap);
}

int storedMagnetCount(const engine::KeyValueStore& store) {
    return storedInRange(store, keys::MagnetCount, 0, kMagnetCap);
}

Purchase buyOneMore(engine::KeyValueStore& store, TotalCoins& wallet, const keys::IntKey& key, int cap,
                    int price) {
    if (price < 0) return Purchase::BadPrice;
    if (!affordable(wallet, price)) return Purchase::ShortOfCoins;
    const int count = storedInRange(store, key, 0, cap);
    if (count >= cap) return Purchase::AtCap;
    keys::set(store, key, count + 1);
    wallet.deductCoins(price);
    return Purchase::Bought;
}

Purchase buyBike(engine::KeyValueStore& store, TotalCoins& wallet, int bike, int price) {
    if (price < 0 || bike < keys::kFirstPurchasableBike || bike > keys::kLastPurchasableBike)
        return Purchase::BadPrice;
    const keys::IntKey& flag = keys::isBIKEPurchased(bike);
    if (keys::get(store, flag) == 1) return Purchase::AtCap;
    if (!affordable(wallet, price)) return Purchase::ShortOfCoins;
    keys::set(store, flag, 1);
    wallet.deductCoins(price);
    return Purchase::Bought;
}

}  // namespace game::shop
