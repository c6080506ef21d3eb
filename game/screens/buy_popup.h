#pragma once
// The classic garage's purchase confirmation, "buyPopUp": the price of the bike on show (costText, " "
// and the price, next to a coin) and the buttons "YES" and "NO" (buyPopUP on the root). It drops in
// from the top each time it opens.
//
// Built inactive under the menu's screen root and seen by its camera. The classic garage opens it: it
// sets buyPopUP::BIKECost and activates `root`; either answer activates `garage` again and closes the
// pop-up. If the garage is made after the pop-up, set `popUp->BIKESelectionMenu` then.
#include "game/ui/ui_kit.h"

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine

namespace game {

class buyPopUP;

struct BuyPopup {
    engine::GameObject* root = nullptr;  // "buyPopUp"
    buyPopUP* popUp = nullptr;
    engine::TextMesh* cost = nullptr;
    engine::GameObject* yes = nullptr;  // "YES"
    engine::GameObject* no = nullptr;   // "NO"
};

BuyPopup buildBuyPopup(const ui::Screen& screen, engine::GameObject* garage);

}  // namespace game
