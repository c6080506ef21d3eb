/*
 * Paints a button's two faces and builds the button around one of them, handing back the renderer
 * that carries the face so the caller can swap textures on it.
 */
#include "game/ui/faced_button.h"

#include <utility>

#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "game/ui/style.h"

namespace game::ui {

std::vector<TexturePtr> buttonFaces(const glm::vec4& colour) {
    // Only the colour darkens, the alpha stays: a channel of 0.5 becomes 0.36.
    const glm::vec4 pressed(glm::vec3(colour) * 0.72f, colour.a);
    return {engine::Texture::label(256, 72, "", style::ink, colour, style::white, 4),
            engine::Texture::label(256, 72, "", style::ink, pressed, engine::rgb(0xFFE7B0), 4)};
}

FacedButton facedButton(Node parent, std::string name, const glm::vec3& at, glm::vec2 size,
                        const TexturePtr& face, std::string caption, const FacedButtonStyle& look) {
    const TextStyle captionStyle{look.captionSize, style::ink, engine::TextAnchor::MiddleCenter,
                                 look.sorting + 1};
    if (look.faceChild.empty()) {
        Node node = labelledButton(parent, std::move(name), at, size, face, std::move(caption), captionStyle,
                                   look.sorting);
        return {node, &node.renderer()};
    }
    // The collider stays on the named node, while the face sits on a child just behind the
    // caption; the renderer returned must therefore be the child's, not the node's.
    Node node = parent.child(std::move(name)).at(at);
    node.box(glm::vec3(size, 0.2f));
    Node faceNode = panel(node, look.faceChild, {0.0f, 0.0f, 0.05f}, size, face, look.sorting);
    text(node, "Caption", std::move(caption), {0.0f, 0.0f, -0.1f}, captionStyle);
    return {node, &faceNode.renderer()};
}

}  // namespace game::ui
