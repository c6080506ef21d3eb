#pragma once
// The settings screen over the main menu: a dimming veil that keeps presses off the menu below, the
// steering choice (interface buttons "Touch" and "Gyro", the chosen one in gold), the player settings
// (tilt sensitivity "TiltDown"/"TiltUp" and "Calibrate"; "ReducedMotion", "FullScreen", "FrameCap" and
// "Vsync", each showing its value), "save" (closes on press) and a back button, carrying ControlMode and
// PlayerSettingsPanel. Built inactive; the main menu's "settings" opens it.
namespace engine {
class Button;
class Camera;
class GameObject;
}  // namespace engine

namespace game {

class ControlMode;
class PlayerSettingsPanel;

namespace scene {
class Node;
}

struct SettingsScreen {
    engine::GameObject* root = nullptr;  // "Settings"
    ControlMode* controlMode = nullptr;
    PlayerSettingsPanel* player = nullptr;
    engine::Button* touch = nullptr;
    engine::Button* gyro = nullptr;
    engine::GameObject* save = nullptr;
    engine::Button* back = nullptr;
};

SettingsScreen buildSettingsScreen(scene::Node parent, engine::Camera& camera);

}  // namespace game
