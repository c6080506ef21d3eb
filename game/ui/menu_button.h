#pragma once
// The menu screens' buttons: a face from the menu textures whose look follows the engine button's state
// (normal, pressed and, when it cannot be pressed, the chosen face at full colour), with a caption.
//
//   engine::Button& back = ui::menuButton(body, "SettingsBack", {-2.2f, -3.75f, 0.2f}, {3.6f, 0.95f},
//                                         menutex::shared().secondary, "BACK", style::secondaryCaption, 7);
#include <string>

#include "game/ui/menu_textures.h"
#include "game/ui/ui_kit.h"

namespace game::ui {

// The engine button on `node`, its look following its state.
engine::Button& menuLook(Node& node, const menutex::Faces& faces);

engine::Button& menuButton(Node parent, std::string name, const glm::vec3& at, glm::vec2 size,
                           const menutex::Faces& faces, std::string caption, const TextStyle& captionStyle,
                           int sorting);

}  // namespace game::ui
