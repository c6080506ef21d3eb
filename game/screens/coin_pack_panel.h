#pragma once
// The classic garage's coin-pack panel, "InAppMenu" (InappPurchases on the root): three pack buttons
// "buy1", "buy2", "buy3" and "BACK". There is no purchase service, so the packs grant nothing; a pack
// button shows the note "Coin packs are not available" for a moment instead. It slides in from the
// right each time it opens.
//
// Built inactive under the menu's screen root and seen by its camera. The classic garage opens it when
// the balance does not cover a bike; "BACK" activates `garage` again and closes the panel. If the garage
// is made after the panel, set `panel->bikeSelectionMenu` then.
#include <array>

#include "game/ui/ui_kit.h"

namespace engine {
class GameObject;
}

namespace game {

class InappPurchases;

struct CoinPackPanel {
    engine::GameObject* root = nullptr;  // "InAppMenu"
    InappPurchases* panel = nullptr;
    std::array<engine::GameObject*, 3> packs{};  // "buy1", "buy2", "buy3"
    engine::GameObject* back = nullptr;          // "BACK"
    engine::GameObject* unavailableNote = nullptr;
};

CoinPackPanel buildCoinPackPanel(const ui::Screen& screen, engine::GameObject* garage);

}  // namespace game
