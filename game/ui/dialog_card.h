#pragma once
// A dialog over a screen: a root under the screen, built inactive (something opens it), nearer the camera
// than the screen's own content, with an opaque card and a title. The card hides whatever the screen
// behind draws, texts included, and its collider ("Card") takes the pointer, so that no button behind
// reacts through it. A modal dialog also lays a shade over the whole screen that takes every press
// missing the dialog's own buttons. The caller adds the dialog's lines and buttons.
//
//   ui::Node popUp = ui::dialogCard(screen, "buyPopUp", "BUY THIS BIKE?", {{8.0f, 5.0f}, 1.6f});
#include <string>

#include "game/ui/ui_kit.h"

namespace game::ui {

struct DialogStyle {
    glm::vec2 size{8.0f, 5.0f};
    float titleY = 1.6f;
    float titleSize = 0.75f;
    glm::vec3 at{0.0f, 0.0f, -2.0f};  // toward the camera, which looks along +z
    int sorting = 0;                  // of the card: the shade is drawn under it, faces and texts over it
    bool modal = false;
};

Node dialogCard(const Screen& screen, std::string name, std::string title, const DialogStyle& style);

// The sorting order of a dialog's texts and of its buttons' faces.
inline int dialogFace(const DialogStyle& style) {
    return style.sorting + 2;
}
inline int dialogText(const DialogStyle& style) {
    return style.sorting + 3;
}

}  // namespace game::ui
