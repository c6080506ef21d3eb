/*
 * Builds a dialog's frame as an inactive subtree: an optional shade, the card with its collider,
 * then the title, stacked by depth and sorting order alike.
 */
#include "game/ui/dialog_card.h"

#include <utility>

#include "engine/render/button.h"
#include "engine/render/material.h"
#include "game/builder/layers.h"
#include "game/ui/style.h"

namespace game::ui {

Node dialogCard(const Screen& screen, std::string name, std::string title, const DialogStyle& look) {
    Node root = screen.root.child(std::move(name)).at(look.at);
    root.layer(layers::Ui).active(false);
    if (look.modal) {
        // Larger z is farther from the camera: with the default `at`, the shade lies at -2 + 0.9 =
        // -1.1, behind the card at -1.4.
        Node shade = panel(root, "Shade", {0.0f, 0.0f, 0.9f}, {60.0f, 40.0f},
                           engine::Material::createUnlit(style::stripe), look.sorting - 1);
        shade.add<engine::Button>().transition = false;
    }
    panel(root, "Card", {0.0f, 0.0f, 0.6f}, look.size, engine::Material::createUnlit(style::dialogCard),
          look.sorting)
        .box(glm::vec3(look.size, 0.1f));
    text(root, "Title", std::move(title), {0.0f, look.titleY, 0.0f},
         style::over(style::sized(style::title, look.titleSize), look.sorting + 3));
    return root;
}

}  // namespace game::ui
