/*
 * Builds a choice button by putting a clickable face under the parent, then a caption and a note
 * as its children. Both texts sort one above the face, so a face at 7 gets texts at 8. The face
 * set goes to menuLook, whose Button is returned.
 */
#include "game/ui/option_button.h"

#include <utility>

#include "game/ui/menu_button.h"
#include "game/ui/menu_textures.h"
#include "game/ui/style.h"

namespace game::ui {

engine::Button& optionButton(Node parent, std::string name, const glm::vec3& at, glm::vec2 size,
                             std::string caption, std::string note, const OptionStyle& look) {
    const menutex::Faces& faces = menutex::shared().option;
    Node node = button(parent, std::move(name), at, size, faces.normal, look.sorting);
    TextStyle captionStyle = style::over(style::optionCaption, look.sorting + 1);
    captionStyle.size = look.captionSize;
    text(node, "Caption", std::move(caption), {0.0f, look.captionY, -0.1f}, captionStyle);
    text(node, "Note", std::move(note), {0.0f, look.noteY, -0.1f},
         style::over(style::optionNote, look.sorting + 1));
    return menuLook(node, faces);
}

}  // namespace game::ui
