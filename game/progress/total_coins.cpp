#include "game/progress/total_coins.h"

#include <string>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/storage/key_value_store.h"
#include "game/progress/saved_keys.h"
#include "game/progress/stored_changes.h"

namespace game {

engine::KeyValueStore& TotalCoins::store() const {
    return world().service<engine::KeyValueStore>();
}

int TotalCoins::getCoinCount() const {
    return stored::balance(store());
}

// Read-change-write inside one store transaction: another game on the same save keeps its coins.
void TotalCoins::AddCoins(int coins) {
    stored::addToBalance(store(), coins);
    UpdateCoins();
}

void TotalCoins::deductCoins(int coins) {
    stored::addToBalance(store(), -static_cast<long long>(coins));
    UpdateCoins();
}

void TotalCoins::ClearCoins() {
    store().deleteAll();
    ++state::process.balanceWrites;
    UpdateCoins();
}

void TotalCoins::UpdateCoins() {
    seenBalanceWrites_ = state::process.balanceWrites;
    totalCoins = getCoinCount();
    coinsTxt->text = std::to_string(totalCoins);
}

void TotalCoins::start() {
    staticInstance = this;
    UpdateCoins();
}

void TotalCoins::update() {
    if (seenBalanceWrites_ != state::process.balanceWrites) UpdateCoins();
    if (!devMode) return;
    const auto* input = world().findService<engine::Input>();
    if (!input) return;
    if (input->keyDown(engine::Key::G)) AddCoins(1000);
    // Erases without refreshing: the label keeps the old balance until the next wallet operation.
    if (input->keyDown(engine::Key::D)) store().deleteAll();
}

}  // namespace game
