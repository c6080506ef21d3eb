#pragma once
// Read-change-write of stored counters and arrays, each inside one store transaction that reads the
// value from the file there (never from a copy loaded at start), with the stored-value rule applied to
// what it reads. Two games on one data folder, or a game and any other writer, never lose each other's
// changes. Every change of the balance, the nitrous and magnet counts, upgrade levels and prices,
// purchase flags, the screenshot number and the tutorial counter goes through here:
//   game::stored::addToBalance(store, run.totalCash);
//   bool bought = game::stored::spend(store, 500, [](auto& s) { game::keys::set(s,
//   game::keys::isBIKEPurchased(2), 1); });
// Each returns as documented below; a change that meets a busy file still shows at once and is written
// when the file is free (see KeyValueStore::update).
#include <functional>
#include <vector>

#include "engine/storage/key_value_store.h"
#include "game/progress/saved_keys.h"
#include "game/progress/stored_values.h"

namespace game::stored {

// Writes the balance inside a change and tells every wallet that it changed (state::process.balanceWrites).
// Every writer of the balance goes through here.
void setBalance(engine::KeyValueStore& s, int coins);
// Balance + delta, clamped to 0..int max. Returns whether it is stored already.
bool addToBalance(engine::KeyValueStore& store, long long delta);
// Spends `price` when the balance read inside the transaction covers it, and then runs `alsoWrite` in the
// same transaction (the purchase itself). Returns whether it was bought.
bool spend(engine::KeyValueStore& store, int price, const engine::KeyValueStore::Change& alsoWrite = {});
// Stores change(current) for an int key; current is read by the key's own rule (see readInt).
// Returns whether it is stored already.
bool changeInt(engine::KeyValueStore& store, const keys::IntKey& key, const std::function<int(int)>& change);
// Stores the array `change` leaves for a counter array (levels, prices); `current` is the stored array
// by the rule (empty when absent or unreadable). An empty result writes nothing.
bool changeIntArray(engine::KeyValueStore& store, const keys::IntArrayKey& key,
                    const std::function<void(std::vector<int>& current)>& change,
                    size_t length = kTripleLength);

}  // namespace game::stored
