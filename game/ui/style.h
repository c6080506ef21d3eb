#pragma once
// The one style vocabulary of every screen: the menus, the garages, the shop and its dialogs, the HUD and
// the results. Screens name a colour or a text style from here instead of writing their own, so that a
// change of the game's look is one line.
#include <glm/glm.hpp>

#include "engine/render/color.h"
#include "game/ui/ui_kit.h"

namespace game::style {

// The menus' and dialogs' colours.
inline constexpr glm::vec4 gold = engine::rgb(0xFCA311);  // titles, prices, the main buttons
inline constexpr glm::vec4 ink = engine::rgb(0x14213D);   // captions on light faces, dark cards
inline constexpr glm::vec4 white = engine::rgb(0xFFFFFF);
inline constexpr glm::vec4 muted = engine::rgb(0xA9C7E8);  // headings and notes of the menu screens
inline constexpr glm::vec4 soft = engine::rgb(0xD9DEE8);   // secondary lines, secondary buttons
inline constexpr glm::vec4 alert = engine::rgb(0xE63946);
inline constexpr glm::vec4 go = engine::rgb(0x2DC653);           // upgrade, free coins
inline constexpr glm::vec4 card = engine::rgb(0x14213D, 0.94f);  // a see-through plate over a backdrop
// A dialog's card is opaque, so that it hides the screen behind it whatever that draws with.
inline constexpr glm::vec4 dialogCard = engine::rgb(0x14213D);
inline constexpr glm::vec4 stripe = engine::rgb(0x14213D, 0.72f);  // a price tag's band

// The HUD's colours, over the moving road.
inline constexpr glm::vec4 hudPanel = engine::rgb(0x101820, 0.55f);
inline constexpr glm::vec4 hudText = engine::rgb(0xffffff);
inline constexpr glm::vec4 hudCaption = engine::rgb(0xa9c7e8);
inline constexpr glm::vec4 hudAccent = engine::rgb(0xffc940);
inline constexpr glm::vec4 hudAlert = engine::rgb(0xff5a4a);

// Text styles of the menu screens.
inline const ui::TextStyle title{0.95f, gold, engine::TextAnchor::MiddleCenter, 3};
inline const ui::TextStyle heading{0.42f, muted, engine::TextAnchor::MiddleCenter, 3};
inline const ui::TextStyle primaryCaption{0.62f, ink, engine::TextAnchor::MiddleCenter, 3};
inline const ui::TextStyle secondaryCaption{0.46f, white, engine::TextAnchor::MiddleCenter, 3};
inline const ui::TextStyle optionCaption{0.55f, white, engine::TextAnchor::MiddleCenter, 3};
inline const ui::TextStyle optionNote{0.3f, muted, engine::TextAnchor::MiddleCenter, 3};

// A style at another size, anchor or colour.
inline ui::TextStyle sized(ui::TextStyle style, float size) {
    style.size = size;
    return style;
}
// The same style drawn over surfaces of a lower sorting order (a screen opened over another).
inline ui::TextStyle over(ui::TextStyle style, int sorting) {
    style.sorting = sorting;
    return style;
}
// A left- or right-aligned line of `colour`.
inline ui::TextStyle line(float size, const glm::vec4& colour,
                          engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter, int sorting = 3) {
    return {size, colour, anchor, sorting};
}

}  // namespace game::style
