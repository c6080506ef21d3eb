#pragma once
// The settings screen over the main menu: a dimming veil that keeps presses off the menu below, the
// steering choice (interface buttons "Touch" and "Gyro", the chosen one in gold), "save" (closes on
// press) and a back button, carrying ControlMode. Built inactive; the main menu's "settings" opens it.
namespace engine {
class Button;
class Camera;
class GameObject;
}  // namespace engine

namespace game {

class ControlMode;

namespace scene {
class Node;
}

struct SettingsScreen {
    engine::GameObject* root = nullptr;  // "Settings"
    ControlMode* controlMode = nullptr;
    engine::Button* touch = nullptr;
    engine::Button* gyro = nullptr;
    engine::GameObject* save = nullptr;
    engine::Button* back = nullptr;
};

SettingsScreen buildSettingsScreen(scene::Node parent, engine::Camera& camera);

}  // namespace game
