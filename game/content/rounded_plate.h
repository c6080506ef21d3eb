#pragma once
// A painted rounded plate: an anti-aliased rounded box with a border and a soft vertical light, on a
// transparent ground. The faces of the HUD's and the menus' buttons and panels.
#include <glm/glm.hpp>
#include <memory>

namespace engine {
class Texture;
}

namespace game::content {

struct PlateStyle {
    glm::vec4 fill;
    glm::vec4 border;
    float radius = 0.45f;  // share of the shorter half side; 1 makes a pill or a circle
    float borderPx = 4.0f;
    float light = 0.36f;  // how much brighter the top is than the bottom
};

// `dim` darkens the fill (a pressed face).
std::shared_ptr<engine::Texture> roundedPlate(int w, int h, const PlateStyle& s, float dim = 1.0f);

}  // namespace game::content
