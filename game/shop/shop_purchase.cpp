#include "game/shop/shop_purchase.h"

#include <memory>
#include <optional>

#include "engine/storage/key_value_store.h"
#include "game/progress/stored_changes.h"
#include "game/progress/total_coins.h"

namespace game::shop {
namespace {

// Runs one purchase inside one store transaction: `decide` reads the stored values there, and on
// Bought the item and the lower balance are written together. The first run's outcome is returned; a
// retry after a busy file decides again on the values of that moment (it may run after this returns,
// so everything it needs is held by value).
template <class Decide>
Purchase purchase(engine::KeyValueStore& store, TotalCoins& wallet, int price, Decide decide) {
    if (price < 0) return Purchase::BadPrice;
    auto outcome = std::make_shared<std::optional<Purchase>>();
    store.update([price, decide, outcome](engine::KeyValueStore& s) {
        const int coins = stored::balance(s);
        Purchase p = coins < price ? Purchase::ShortOfCoins : decide(s);
        if (p == Purchase::Bought) stored::setBalance(s, coins - price);
        if (!outcome->has_value()) *outcome = p;
    });
    // The wallet's label shows the stored balance again (adding nothing re-reads it).
    if (outcome->value_or(Purchase::ShortOfCoins) == Purchase::Bought) wallet.AddCoins(0);
    return outcome->value_or(Purchase::ShortOfCoins);
}

}  // namespace

Purchase buyOneMore(engine::KeyValueStore& store, TotalCoins& wallet, const keys::IntKey& key, int cap,
                    int price) {
    return purchase(store, wallet, price, [k = key, cap](engine::KeyValueStore& s) {
        const int count = stored::clampedInt(s, k, 0, cap);
        if (count >= cap) return Purchase::AtCap;
        keys::set(s, k, count + 1);
        return Purchase::Bought;
    });
}

Purchase buyBike(engine::KeyValueStore& store, TotalCoins& wallet, int bike, int price) {
    if (bike < keys::kFirstPurchasableBike || bike > keys::kLastPurchasableBike) return Purchase::BadPrice;
    const keys::IntKey flag = keys::isBIKEPurchased(bike);
    // An owned bike is never charged again, whatever the balance.
    if (keys::get(store, flag) == 1) return Purchase::AtCap;
    return purchase(store, wallet, price, [flag](engine::KeyValueStore& s) {
        if (keys::get(s, flag) == 1) return Purchase::AtCap;
        keys::set(s, flag, 1);
        return Purchase::Bought;
    });
}

}  // namespace game::shop
