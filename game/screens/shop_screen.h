#pragma once
// The consumables shop screen of the menu scene, "StoreMenu": nitrous units and magnet levels for coins
// (PurchaseItems on the root), with the wallet, each item's price, the count label of nitrous units
// bought, the four magnet marks and the buttons "BuyNitrous", "BuyMagnet" and "BackBtn". It slides in
// from the top each time it opens.
//
// Built inactive under the menu's screen root and seen by its camera. The main menu's "Store" opens it
// by activating `root`; "BackBtn" activates `mainMenu` and deactivates the shop. If the main menu is
// made after the shop, set `shop->mainmenu` then.
#include <array>

#include "game/ui/ui_kit.h"

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine

namespace game {

class PurchaseItems;

struct ShopScreen {
    engine::GameObject* root = nullptr;  // "StoreMenu"
    PurchaseItems* shop = nullptr;
    engine::GameObject* buyNitrous = nullptr;  // "BuyNitrous"
    engine::GameObject* buyMagnet = nullptr;   // "BuyMagnet"
    engine::GameObject* back = nullptr;        // "BackBtn"
    engine::TextMesh* nitrousCount = nullptr;
    std::array<engine::GameObject*, 4> magnetMarks{};
};

ShopScreen buildShopScreen(const ui::Screen& screen, engine::GameObject* mainMenu);

}  // namespace game
