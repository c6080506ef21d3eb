#pragma once
// A bike's stat as three bars over a dark track: red, yellow and green from back to front, so that the
// green (the bike's own value) shows in front of its two upgrades. Each bar is a pivot at the track's
// left end holding a full-length quad: its local x-scale is the value shown (0 empty, 1 the whole track).
// Built empty; the garage's BikeSelectionPanel sets the scales.
//
//   ui::StatBars speed = ui::statBars(stats, "SpeedSliderDisplay", "SPEED", {0.0f, 0.0f, 0.0f}, kGarageBars);
//   panel.green = speed.green;
#include <string>

#include "game/ui/ui_kit.h"

namespace engine {
class GameObject;
}

namespace game::ui {

struct StatBarsStyle {
    float length = 3.0f;  // of the track: a value of 1 fills it
    float barHeight = 0.22f;
    glm::vec2 trackMargin{0.0f, 0.06f};  // the track is this much longer and taller than the bars
    float left = 0.0f;                   // the track's left end, in the row's units
    glm::vec3 labelAt{0.0f};
    TextStyle label;
    glm::vec4 track{0.0f};
    glm::vec4 red{1.0f}, yellow{1.0f}, green{1.0f};
    float trackZ = 0.1f;  // the bars in front of it, from barZ toward the camera by barStep each
    float barZ = 0.06f;
    float barStep = 0.02f;
};

struct StatBars {
    Node row;
    engine::GameObject* red;
    engine::GameObject* yellow;
    engine::GameObject* green;
};

// The row `name` at `at`, tagged `tag` (the garages find their displays by it).
StatBars statBars(Node parent, std::string name, std::string tag, std::string label, const glm::vec3& at,
                  const StatBarsStyle& style);

}  // namespace game::ui
