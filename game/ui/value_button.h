#pragma once
// A secondary menu button whose caption shows a value the screen keeps current (a toggle's state, a
// step's sign): the button and its caption, for the screen's behaviour to write.
//
//   ui::ValueButton ghost = ui::valueButton(body, "Ghost", {0.0f, -2.8f, 0.2f}, {3.9f, 0.8f}, "", caption,
//   7); player.ghostText = *ghost.caption;
#include <string>

#include "game/ui/ui_kit.h"

namespace engine {
class TextMesh;
}

namespace game::ui {

struct ValueButton {
    engine::Button* button;
    engine::TextMesh* caption;
};

ValueButton valueButton(Node parent, std::string name, const glm::vec3& at, glm::vec2 size,
                        std::string caption, const TextStyle& captionStyle, int sorting);

}  // namespace game::ui
