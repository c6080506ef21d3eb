#pragma once
// The classic garage's free-coins panel, "FreeCoinsMenu" (freeCoinsADpromotion on the root): a
// "Download" button that offers nothing (no download service exists) and "BACK". It slides in from the
// left each time it opens.
//
// Built inactive under the menu's screen root and seen by its camera. Nothing in the game's code opens
// it: the classic garage's "FREE COINS" button does, by activating `root`. "BACK" activates `garage`
// again, closes the panel and, for a paid bike, shows `priceTag` again. If the garage is made after the
// panel, set `panel->BIKESelectionMenu` and `panel->pricetag` then.
#include "game/ui/ui_kit.h"

namespace engine {
class GameObject;
}

namespace game {

class freeCoinsADpromotion;

struct FreeCoinsPanel {
    engine::GameObject* root = nullptr;  // "FreeCoinsMenu"
    freeCoinsADpromotion* panel = nullptr;
    engine::GameObject* download = nullptr;  // "Download"
    engine::GameObject* back = nullptr;      // "BACK"
};

FreeCoinsPanel buildFreeCoinsPanel(const ui::Screen& screen, engine::GameObject* garage,
                                   engine::GameObject* priceTag);

}  // namespace game
