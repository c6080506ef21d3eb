#pragma once
// The race HUD's screen groups, one builder each; buildHud composes them and wires them to the HUD's
// behaviours. Each builder returns the handles it made and knows nothing of who uses them.
#include "game/builder/scene_object.h"

namespace engine {
class Button;
class Camera;
class GameObject;
class MeshRenderer;
class TextMesh;
class Transform;
}  // namespace engine

namespace game {

class NitrousIndicator;

namespace hudtex {
struct HudTextures;
}

// Draw order among the HUD's see-through surfaces: backings, faces, texts; the pause menu above all.
enum HudSort { kHudBacking = 0, kHudFace = 1, kHudText = 2, kMenuBacking = 5, kMenuFace = 6, kMenuText = 7 };

// The in-race group "GameplayUI" (tag "GameplayUI"), which the race hides at the crash: counters,
// speedometer, close-call message, the race controls, the speed streaks and the nitrous charge.
struct GameplayUi {
    engine::GameObject* root = nullptr;
    engine::GameObject* coins = nullptr;     // "CoinGroup"
    engine::GameObject* distance = nullptr;  // "DistanceGroup"
    engine::TextMesh* score = nullptr;
    engine::TextMesh* distanceText = nullptr;
    engine::TextMesh* speedText = nullptr;
    engine::TextMesh* gameOver = nullptr;
    engine::Transform* needle = nullptr;
    engine::GameObject* message = nullptr;  // "CloseCallMessage", inactive
    engine::TextMesh* messageCount = nullptr;
    engine::GameObject* pause = nullptr;  // "pauseIngame"
    engine::MeshRenderer* pauseFace = nullptr;
    engine::MeshRenderer* cameraFace = nullptr;  // "CameraChangeAngleBtn"
    engine::GameObject* nitrousGroup = nullptr;
    engine::MeshRenderer* nitrousFace = nullptr;  // "NitrousButton"
    NitrousIndicator* nitrous = nullptr;
    engine::Button* race = nullptr;
    engine::Button* brake = nullptr;  // reports only: the HUD dispatch swaps its face
    engine::MeshRenderer* brakeFace = nullptr;
    engine::Button* fire = nullptr;
    engine::TextMesh* ammo = nullptr;  // "txtBulletCounter"
    engine::Button* left = nullptr;
    engine::Button* right = nullptr;
    engine::GameObject* leftButton = nullptr;
    engine::GameObject* rightButton = nullptr;
};

GameplayUi buildGameplayUi(scene::Node hudRoot, engine::Camera& camera, const hudtex::HudTextures& tex);

// "PauseMenu", inactive: a dimmed screen that swallows presses, the title and the buttons "resume",
// "PlayAgain", "mainmenu" and "fShare", whose actions the HUD dispatch picks by name.
struct PauseMenu {
    engine::GameObject* root = nullptr;
    engine::MeshRenderer* resumeFace = nullptr;
    engine::MeshRenderer* playAgainFace = nullptr;
    engine::MeshRenderer* mainMenuFace = nullptr;
    engine::MeshRenderer* shareFace = nullptr;
};

PauseMenu buildPauseMenu(scene::Node hudRoot, const hudtex::HudTextures& tex);

}  // namespace game
