/*
 * Carries out a purchase as a chain of checks followed by a store write and a charge. Each refusal
 * returns before anything is written, so a result other than Bought means that store and wallet
 * were left alone.
 */
#include "game/shop/shop_purchase.h"

#include "engine/storage/key_value_store.h"
#include "game/progress/total_coins.h"

namespace game::shop {
namespace {

bool affordable(const engine::KeyValueStore& store, int price) {
    return price >= 0 && stored::balance(store) >= price;
}

}  // namespace

Purchase buyOneMore(engine::KeyValueStore& store, TotalCoins& wallet, const keys::IntKey& key, int cap,
                    int price) {
    if (price < 0) return Purchase::BadPrice;
    if (!affordable(store, price)) return Purchase::ShortOfCoins;
    // With a cap of 5, a stored 7 reads as 5 and is refused, while a stored 4 becomes 5.
    const int count = stored::clampedInt(store, key, 0, cap);
    if (count >= cap) return Purchase::AtCap;
    keys::set(store, key, count + 1);
    wallet.deductCoins(price);
    return Purchase::Bought;
}

Purchase buyBike(engine::KeyValueStore& store, TotalCoins& wallet, int bike, int price) {
    if (price < 0 || bike < keys::kFirstPurchasableBike || bike > keys::kLastPurchasableBike)
        return Purchase::BadPrice;
    const keys::IntKey& flag = keys::isBIKEPurchased(bike);
    // Ownership is tested before coins, so an owned bike gives AtCap even with an empty wallet.
    if (keys::get(store, flag) == 1) return Purchase::AtCap;
    if (!affordable(store, price)) return Purchase::ShortOfCoins;
    keys::set(store, flag, 1);
    wallet.deductCoins(price);
    return Purchase::Bought;
}

}  // namespace game::shop
