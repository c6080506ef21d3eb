#pragma once
// The traffic-mode panel the garage's start opens: interface buttons "OneWay" and "TwoWay", the
// "back" button, and the progress bar (a slider with its "LOADING" caption, hidden until a mode is
// chosen), carrying levelSelection. Built inactive.
namespace engine {
class Button;
class Camera;
class GameObject;
class Slider;
}  // namespace engine

namespace game {

class levelSelection;

namespace scene {
class Node;
}

struct LevelSelectionPanel {
    engine::GameObject* root = nullptr;  // "TrafficModeSelection"
    levelSelection* selection = nullptr;
    engine::Button* oneWay = nullptr;
    engine::Button* twoWay = nullptr;
    engine::Button* back = nullptr;
    engine::Slider* loadingbar = nullptr;
};

LevelSelectionPanel buildLevelSelectionPanel(scene::Node parent, engine::Camera& camera);

}  // namespace game
