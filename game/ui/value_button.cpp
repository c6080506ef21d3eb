/*
 * Builds a secondary menu button and hands back pointers to both its Button and its caption text,
 * so the caption can be rewritten later. Unlike an option button, captionStyle keeps its own
 * sorting, which should be above the face's.
 */
#include "game/ui/value_button.h"

#include <utility>

#include "game/ui/menu_button.h"
#include "game/ui/menu_textures.h"

namespace game::ui {

ValueButton valueButton(Node parent, std::string name, const glm::vec3& at, glm::vec2 size,
                        std::string caption, const TextStyle& captionStyle, int sorting) {
    const menutex::Faces& faces = menutex::shared().secondary;
    Node node = button(parent, std::move(name), at, size, faces.normal, sorting);
    engine::TextMesh& shown = text(node, "Caption", std::move(caption), {0.0f, 0.0f, -0.1f}, captionStyle);
    return {&menuLook(node, faces), &shown};
}

}  // namespace game::ui
