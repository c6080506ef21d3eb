#pragma once
// Colours and text styles the menu screens share, so that the main menu, the settings and the traffic
// mode read as one game.
#include "engine/render/button.h"
#include "engine/render/color.h"
#include "game/ui/menu_textures.h"
#include "game/ui/ui_kit.h"

namespace game::menustyle {

inline constexpr glm::vec4 kGold = engine::rgb(0xFCA311);
inline constexpr glm::vec4 kInk = engine::rgb(0x14213D);
inline constexpr glm::vec4 kWhite = engine::rgb(0xFFFFFF);
inline constexpr glm::vec4 kMuted = engine::rgb(0xA9C7E8);

inline const ui::TextStyle kTitle{0.95f, kGold, engine::TextAnchor::MiddleCenter, 3};
inline const ui::TextStyle kHeading{0.42f, kMuted, engine::TextAnchor::MiddleCenter, 3};
inline const ui::TextStyle kPrimaryCaption{0.62f, kInk, engine::TextAnchor::MiddleCenter, 3};
inline const ui::TextStyle kSecondaryCaption{0.46f, kWhite, engine::TextAnchor::MiddleCenter, 3};
inline const ui::TextStyle kOptionCaption{0.55f, kWhite, engine::TextAnchor::MiddleCenter, 3};
inline const ui::TextStyle kOptionNote{0.3f, kMuted, engine::TextAnchor::MiddleCenter, 3};

// The same style drawn over surfaces of a lower sorting order (a screen opened over another).
inline ui::TextStyle over(ui::TextStyle style, int sorting) {
    style.sorting = sorting;
    return style;
}

// A button face whose look follows the engine button's state: normal, pressed and, when it cannot be
// pressed, the chosen face at full colour.
inline engine::Button& look(ui::Node& node, const menutex::Faces& faces) {
    engine::Button& b = ui::pressLook(node, {faces.normal, faces.pressed});
    b.disabledTexture = faces.chosen;
    b.disabledColor = glm::vec4(1.0f);
    return b;
}

}  // namespace game::menustyle
