#pragma once
// The settings' controls page, opened over the settings by their CONTROLS button: a veil, one row per
// race action (its name, two key slots "Key<action>_<slot>" and the controller slot "Pad<action>"),
// the message line, RESET CONTROLS ("ResetControls") and BACK ("ControlsBack"), carrying ControlsPanel.
// Built inactive.
namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class ControlsPanel;

namespace scene {
class Node;
}

struct ControlsScreen {
    engine::GameObject* root = nullptr;  // "Controls"
    ControlsPanel* panel = nullptr;
    engine::Button* reset = nullptr;
    engine::Button* back = nullptr;
};

ControlsScreen buildControlsScreen(scene::Node parent);

}  // namespace game
