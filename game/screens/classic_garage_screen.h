#pragma once
// The classic garage of the menu scene, "BIKESelection": its own screen root and UI camera, the six
// bike models of its showcase, the model, top-speed and price lines, three stat displays (tagged
// "SpeedSlider", "BrakeSlider" and "HandlingSlider", each with its green, yellow and red bar and its
// upgrade button "Buy1", "Buy2" or "Buy3" with the price beside it), the buttons "next", "previous",
// "buyBIKE", "play", "back" and "FreeCoins", and on the same camera the purchase pop-up, the coin-pack
// panel and the free-coins panel, each opened over the garage.
//
// Pressed looks: the garage gives a pressed face on press and, on release, restores the idle face only
// of renderers whose object name contains "previos". The button faces therefore sit on child objects
// named "previosFace", so every pressed look is restored by the next release; the buttons' own objects
// keep the dispatch names.
//
// BIKESelection drives it (on `root`), a BikeSelectionPanel sits on each stat display. Built inactive;
// the menu opens it by activating `root`. "back" returns to `links.mainMenu`, Escape to `links.menuObj`,
// "play" shows `links.BgMain` and `links.loadingLevelObj` (the object carrying the loading indicator).
// Links not known when the garage is built can be set later on `garage`. "FreeCoins" opens the
// free-coins panel over the garage, as nothing in the behaviours does.
#include <array>
#include <memory>
#include <vector>

#include "game/screens/buy_popup.h"
#include "game/screens/coin_pack_panel.h"
#include "game/screens/free_coins_panel.h"
#include "game/ui/ui_kit.h"

namespace engine {
class Camera;
class GameObject;
class MeshRenderer;
class TextMesh;
class Texture;
}  // namespace engine

namespace game {

class BIKESelection;

// Objects of the menu the garage leads to.
struct ClassicGarageLinks {
    engine::GameObject* mainMenu = nullptr;
    engine::GameObject* menuObj = nullptr;
    engine::GameObject* BgMain = nullptr;
    engine::GameObject* loadingLevelObj = nullptr;
};

struct ClassicGarageScreen {
    engine::GameObject* screenRoot = nullptr;  // "ClassicGarageUI", holding the camera and the dialogs
    engine::Camera* uiCamera = nullptr;
    engine::GameObject* root = nullptr;  // "BIKESelection": the screen's own panel
    BIKESelection* garage = nullptr;
    engine::GameObject* showcase = nullptr;         // "_showcase", the models' parent
    std::vector<engine::GameObject*> BIKEMeshObjs;  // one model per bike index, only bike 0 shown
    engine::GameObject* bg = nullptr;               // the backdrop fitted to the screen's aspect ratio
    // [0] next, [1] previous, [2] play, [3] buyBIKE, [4] Buy1, [5] Buy2, [6] Buy3: the faces.
    std::vector<engine::MeshRenderer*> buttonRenders;
    std::vector<std::shared_ptr<engine::Texture>> buttonTexture;  // [0] idle, [1] pressed
    engine::GameObject* next = nullptr;
    engine::GameObject* previous = nullptr;
    engine::GameObject* buyButton = nullptr;   // "buyBIKE"
    engine::GameObject* playButton = nullptr;  // "play"
    engine::GameObject* back = nullptr;        // "back"
    engine::GameObject* freeCoins = nullptr;   // "FreeCoins"
    engine::GameObject* priceTag = nullptr;
    std::vector<engine::GameObject*> Buybuttons;  // "Buy1", "Buy2", "Buy3"
    engine::TextMesh* headingText = nullptr;
    engine::TextMesh* BIKESpeedDisplayText = nullptr;
    engine::TextMesh* BIKEPriceDisplayText = nullptr;
    engine::TextMesh* cash1 = nullptr;
    engine::TextMesh* cash2 = nullptr;
    engine::TextMesh* cash3 = nullptr;
    struct StatDisplay {
        engine::GameObject* panel = nullptr;  // tagged "SpeedSlider", "BrakeSlider" or "HandlingSlider"
        engine::GameObject* green = nullptr;
        engine::GameObject* yellow = nullptr;
        engine::GameObject* red = nullptr;
    };
    std::array<StatDisplay, 3> stats;
    BuyPopup buyPopUp;
    CoinPackPanel InAPPMenu;
    FreeCoinsPanel freeCoinsPanel;
};

// origin: where the screen's root sits, away from every other screen's camera box.
ClassicGarageScreen buildClassicGarageScreen(engine::World& world, const glm::vec3& origin,
                                             const ClassicGarageLinks& links);

}  // namespace game
