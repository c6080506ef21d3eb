#pragma once
// The main menu panel: the title and the 3D buttons "Play", "settings", "Store", "more" and "sound"
// (whose caption is the sound label), carrying MainMenu, and "ClassicGarage", which MainMenu does not
// know: the scene gives its engine Button the way to the classic garage. The buttons slide in each
// time the menu shows. The scene wires the fields that point at other screens.
namespace engine {
class Button;
class Camera;
class GameObject;
class TextMesh;
}  // namespace engine

namespace game {

class MainMenu;

namespace scene {
class Node;
}

struct MainMenuScreen {
    engine::GameObject* root = nullptr;  // "MainMenuPanel"
    MainMenu* menu = nullptr;
    engine::GameObject* play = nullptr;
    engine::GameObject* settings = nullptr;
    engine::GameObject* store = nullptr;
    engine::GameObject* more = nullptr;
    engine::GameObject* sound = nullptr;
    engine::TextMesh* soundLabel = nullptr;
    engine::GameObject* classicGarage = nullptr;  // "ClassicGarage"
    engine::Button* classicGarageButton = nullptr;
};

MainMenuScreen buildMainMenuScreen(scene::Node parent, engine::Camera& camera);

}  // namespace game
