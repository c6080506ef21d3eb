#pragma once
// The coin wallet: the balance is the "TotalCoins" entry of the key-value store; this behaviour reads,
// adds to and subtracts from it and keeps a label showing it. One wallet object per screen that shows
// the balance; everyone else reaches the wallet through TotalCoins::staticInstance.
//
// Every wallet follows the store: any write of the balance by the game (through stored::setBalance)
// makes each wallet on screen re-read it in its next frame, so the garage, shop and classic garage
// labels of one scene never show different balances.
//
// Developer shortcuts (keyboard, every frame): G adds 1000 coins, D erases every saved entry without
// refreshing the label. They only work while game::devMode is on (the app's --dev option): on a desktop
// D is an ordinary key, and a stray press must never wipe a player's progress.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/render/text_mesh.h"
#include "game/state/run_state.h"

namespace engine {
class KeyValueStore;
}

namespace game {

// Developer mode: off by default, switched on by the app's --dev option. Gates the keyboard shortcuts
// that add coins or erase saved data (the wallet's here, the garages' too).
inline bool& devMode = state::choices.devMode;

class TotalCoins : public engine::Behaviour {
public:
    int totalCoins = 0;                      // the balance as last refreshed from the store
    engine::Ref<engine::TextMesh> coinsTxt;  // the label showing the balance

    // The wallet that started most recently. Never cleared: once its scene is gone, reaching through it
    // fails like a missing reference (logged, the step stops) instead of touching freed memory.
    inline static engine::Ref<TotalCoins>& staticInstance = state::handles.totalCoins;

    // The stored balance (0 when absent); neither the cached field nor the label is touched.
    int getCoinCount() const;
    // Store balance + coins (balance - coins), read and written in one store transaction, and refresh.
    // The result is kept within 0..int max (a negative balance would read as 0); callers check the
    // price before they spend.
    void AddCoins(int coins);
    void deductCoins(int coins);
    // Erases every entry of the store (the whole catalogue, not only the balance), then refreshes.
    void ClearCoins();

    void start() override;
    void update() override;

private:
    void UpdateCoins();
    // The count of balance writes this wallet last refreshed at: another wallet's purchase, the
    // results' credit or a shop's spend makes every other wallet re-read at its next frame.
    unsigned seenBalanceWrites_ = 0;
    engine::KeyValueStore& store() const;
};

}  // namespace game
