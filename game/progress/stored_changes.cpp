/*
 * Changes saved numbers by reading, computing and writing inside a single store update. Each
 * function hands the store a lambda that reads through the range-checking readers, so the new
 * value is built from a usable one. Balance changes end in setBalance, whose write count tells
 * wallets to refresh.
 */
#include "game/progress/stored_changes.h"

#include <limits>
#include <memory>
#include <optional>

#include "game/progress/keystash_x.h"
#include "game/state/run_state.h"

namespace game::stored {

namespace {

// Adds in 64 bits so that the sum does not wrap before it is cut to the int range: 100 with delta
// -250 gives 0, and int max with delta 1 stays int max.
int shifted(int balance, long long delta) {
    const long long v = static_cast<long long>(balance) + delta;
    constexpr long long hi = std::numeric_limits<int>::max();
    return static_cast<int>(v < 0 ? 0 : v > hi ? hi : v);
}

}  // namespace

void setBalance(engine::KeyValueStore& s, int coins) {
    keys::set(s, keys::TotalCoins, coins);
    ++state::process.balanceWrites;
}

bool addToBalance(engine::KeyValueStore& store, long long delta) {
    return store.update([delta](engine::KeyValueStore& s) { setBalance(s, shifted(balance(s), delta)); });
}

bool spend(engine::KeyValueStore& store, int price, const engine::KeyValueStore::Change& alsoWrite) {
    // The first run decides what the caller is told; a retry after a lock decides again on the file's
    // balance of that moment (shared state: a retry may run after this call has returned).
    auto decided = std::make_shared<std::optional<bool>>();
    store.update([price, alsoWrite, decided](engine::KeyValueStore& s) {
        const int coins = balance(s);
        // A negative price is refused because subtracting it would raise the balance; a price of 0
        // passes even with no coins.
        const bool affordable = price >= 0 && coins >= price;
        if (!decided->has_value()) *decided = affordable;
        if (!affordable) return;
        setBalance(s, coins - price);
        if (alsoWrite) alsoWrite(s);
    });
    return decided->value_or(false);
}

bool changeInt(engine::KeyValueStore& store, const keys::IntKey& key, const std::function<int(int)>& change) {
    return store.update(
        [&key, change](engine::KeyValueStore& s) { keys::set(s, key, change(readInt(s, key))); });
}

bool changeIntArray(engine::KeyValueStore& store, const keys::IntArrayKey& key,
                    const std::function<void(std::vector<int>&)>& change, size_t length) {
    return store.update([&key, change, length](engine::KeyValueStore& s) {
        // May be empty, so `change` must check the size before it indexes.
        std::vector<int> values = counterArray(s, key, length);
        change(values);
        if (!values.empty()) KeystashX::SetIntArray(s, key.name, values);
    });
}

}  // namespace game::stored
