#pragma once
// The garage screen of the menu scene, "CarSelectionPanel" (CarSelectionNew on the root): the showcase
// turntable with all six bike models, previous / next arrows, the model and price lines, the three stat
// displays tagged "SpeedSlider", "BrakeSlider", "HandlingSlider" (green, yellow and red bars), the
// wallet, buy / upgrade (with the combined price) / start / back buttons, and four dialogs: the purchase
// confirmation, not enough coins to buy, not enough coins to upgrade, upgrade done.
//
// Built inactive under the menu's screen root and seen by its camera; whoever shows it activates `root`.
//   GarageScreen g = buildGarageScreen(menuScreen);
//   g.garage->openTrafficMode = [&stack] { stack.push(trafficMode); };  // the start button
//   g.garage->backToMenu = [&stack] { stack.pop(); };                    // the back button
// Without those two hooks start and back toggle g.garage->trafficModePanel, ->MainmenuPanel and the
// root themselves (set those fields then).
//
// The turntable casts its rays from the main camera (tagged "MainCamera"): when the world has none at
// build time, the screen's camera is tagged so. When the world has no light the showcase brings a key
// light, so the bikes are never drawn dark.
#include <array>

#include "game/ui/ui_kit.h"

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine

namespace game {

class BikeSelectionPanel;
class CarSelectionNew;
class Moveontouch;

struct GarageScreen {
    engine::GameObject* root = nullptr;  // "CarSelectionPanel", inactive
    CarSelectionNew* garage = nullptr;
    engine::GameObject* showcase = nullptr;  // what the turntable turns; parent of the six models
    Moveontouch* turntable = nullptr;
    std::array<engine::GameObject*, 6> models{};
    std::array<BikeSelectionPanel*, 3> stats{};  // speed, brake, handling
    // Buttons (an engine::Button each, also found by these object names).
    engine::GameObject* previous = nullptr;  // "PrevBtn"
    engine::GameObject* next = nullptr;      // "NextBtn"
    engine::GameObject* buy = nullptr;       // "BuyBtn"
    engine::GameObject* upgrade = nullptr;   // "UpgradeBtn"
    engine::GameObject* start = nullptr;     // "StartBtn"
    engine::GameObject* back = nullptr;      // "BackBtn"
    // Dialogs (inactive) and their buttons.
    engine::GameObject* buyConfirm = nullptr;            // "BuyConfirmDialog"
    engine::GameObject* buyYes = nullptr;                // "BuyYesBtn"
    engine::GameObject* buyNo = nullptr;                 // "BuyNoBtn"
    engine::GameObject* notEnoughToBuy = nullptr;        // "InsuffCashPanel"
    engine::GameObject* notEnoughToBuyOk = nullptr;      // "InsuffCashOkBtn"
    engine::GameObject* notEnoughToUpgrade = nullptr;    // "UpgradeInsuffDialog"
    engine::GameObject* notEnoughToUpgradeOk = nullptr;  // "UpgradeInsuffOkBtn"
    engine::GameObject* upgradeDone = nullptr;           // "UpgradeDoneDialog"
    engine::GameObject* upgradeDoneOk = nullptr;         // "UpgradeDoneOkBtn"
};

GarageScreen buildGarageScreen(const ui::Screen& screen);

}  // namespace game
