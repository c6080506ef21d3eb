/*
 * Puts a labelled button together with a set of menu faces, so that the engine button changes the
 * texture with its state.
 */
#include "game/ui/menu_button.h"

#include <utility>

#include "engine/render/button.h"

namespace game::ui {

engine::Button& menuLook(Node& node, const menutex::Faces& faces) {
    engine::Button& b = pressLook(node, {faces.normal, faces.pressed});
    b.disabledTexture = faces.chosen;
    // White leaves the chosen texture untinted, so a disabled button shows its own colours.
    b.disabledColor = glm::vec4(1.0f);
    return b;
}

engine::Button& menuButton(Node parent, std::string name, const glm::vec3& at, glm::vec2 size,
                           const menutex::Faces& faces, std::string caption, const TextStyle& captionStyle,
                           int sorting) {
    Node node = labelledButton(parent, std::move(name), at, size, faces.normal, std::move(caption),
                               captionStyle, sorting);
    return menuLook(node, faces);
}

}  // namespace game::ui
