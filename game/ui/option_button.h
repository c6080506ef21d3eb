#pragma once
// A choice between ways to play (steering by buttons or tilt, one-way or two-way traffic): a large option
// face with its caption and a note under it. The choice in force cannot be pressed again and shows the
// chosen face; the screen's behaviour makes it so by clearing the button's `interactable`.
//
//   engine::Button& tilt = ui::optionButton(body, "Gyro", {2.1f, 2.3f, 0.2f}, {3.9f, 1.35f}, "TILT",
//                                           "lean the phone", {7, 0.2f, -0.36f});
#include <string>

#include "game/ui/ui_kit.h"

namespace game::ui {

struct OptionStyle {
    int sorting = 2;  // of the face; its texts are drawn one over it
    float captionY = 0.4f;
    float noteY = -0.5f;
    float captionSize = 0.55f;
};

engine::Button& optionButton(Node parent, std::string name, const glm::vec3& at, glm::vec2 size,
                             std::string caption, std::string note, const OptionStyle& style = {});

}  // namespace game::ui
