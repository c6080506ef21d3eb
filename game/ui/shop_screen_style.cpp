#include "game/ui/shop_screen_style.h"

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "game/builder/layers.h"

namespace game::shopui {

namespace {
constexpr float kDialogZ = -2.0f;  // toward the camera, which looks along +z
}  // namespace

std::vector<ui::TexturePtr> buttonFaces(const glm::vec4& colour) {
    const glm::vec4 pressed(glm::vec3(colour) * 0.72f, colour.a);
    return {engine::Texture::label(256, 72, "", kDark, colour, kInk, 4),
            engine::Texture::label(256, 72, "", kDark, pressed, engine::rgb(0xFFE7B0), 4)};
}

FacedButton facedButton(ui::Node parent, std::string name, const glm::vec3& at, glm::vec2 size,
                        const std::vector<ui::TexturePtr>& faces, std::string caption, float captionSize) {
    ui::Node node = ui::labelledButton(parent, std::move(name), at, size, faces.at(0), std::move(caption),
                                       {captionSize, kDark, engine::TextAnchor::MiddleCenter, 3}, 2);
    return {node, &node.renderer()};
}

ui::Node dialog(const ui::Screen& screen, std::string name, glm::vec2 size, std::string title, float titleY) {
    // In front of the screens it opens over, and its card catches the pointer, so that no button of the
    // screen behind reacts through it.
    ui::Node root = screen.root.child(std::move(name)).at({0.0f, 0.0f, kDialogZ});
    root.layer(layers::Ui).active(false);
    ui::panel(root, "Card", {0.0f, 0.0f, 0.6f}, size, engine::Material::createUnlit(kDialogCard), 0)
        .box(glm::vec3(size, 0.1f));
    ui::text(root, "Title", std::move(title), {0.0f, titleY, 0.0f},
             {0.75f, kGold, engine::TextAnchor::MiddleCenter, 3});
    return root;
}

}  // namespace game::shopui
