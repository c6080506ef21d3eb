/*
 * Builds screens out of nodes: a root with its own camera, groups that follow the window's shape,
 * and the texts, faces, icons and buttons placed in them. The larger pieces are made from the
 * smaller ones: a labelled button is a button with a text, a button is a panel with a collider,
 * and a panel is a child node with a face. Sorting orders are passed through as given, so the
 * caller has to keep them rising from backing to text.
 */
#include "game/ui/ui_kit.h"

#include <utility>

#include "engine/core/world.h"
#include "engine/render/button.h"
#include "engine/render/color.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "game/builder/layers.h"
#include "game/hud/screen_anchor.h"
#include "game/menus/screen_fit.h"

namespace game::ui {

namespace {
constexpr glm::vec4 kCoinGold = engine::rgb(0xFCA311);
constexpr glm::vec4 kCoinRim = engine::rgb(0xB8760A);
constexpr float kHitDepth = 0.2f;  // of a button's box collider
}  // namespace

Screen screen(engine::World& world, std::string name, const glm::vec3& origin, std::string cameraName,
              const ScreenCamera& view) {
    Node root(world, std::move(name));
    root.layer(layers::Ui).at(origin);
    // The camera's clip planes count from here, not from the root. With the defaults it stands at
    // z -20 and sees from 0.1 to 60 units ahead, which is z -19.9 to 40 in the root's units;
    // content outside that range is not drawn.
    Node cameraNode = root.child(std::move(cameraName)).at({0.0f, 0.0f, -view.distance});
    auto& camera = cameraNode.add<engine::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = view.halfHeight;
    camera.nearClipPlane = view.nearClip;
    camera.farClipPlane = view.farClip;
    camera.depth = view.depth;
    camera.clearFlags = view.clear;
    camera.cullingMask = layers::bit(layers::Ui);
    // The camera pointer does not own the component, so it must not be used after the camera's
    // object is gone.
    return {root, &camera};
}

Node anchored(Node parent, std::string name, engine::Camera& camera, glm::vec2 anchor, glm::vec2 offset) {
    Node node = parent.child(std::move(name));
    auto& a = node.add<ScreenAnchor>();
    a.camera = camera;
    a.anchor = anchor;
    a.offset = offset;
    return node;
}

Node& tallLayout(Node& anchoredNode, glm::vec2 anchor, glm::vec2 offset, float scale) {
    // The group must already carry the ScreenAnchor that anchored() adds, so this call comes
    // second. It fills in only the tall values; the anchor and offset given to anchored() stay as
    // they were.
    auto& a = engine::require(anchoredNode.object().getComponent<ScreenAnchor>(), "anchored group");
    a.hasTallLayout = true;
    a.tallAnchor = anchor;
    a.tallOffset = offset;
    a.tallScale = scale;
    return anchoredNode;
}

Node& fitWidth(Node& node, engine::Camera& camera, float designWidth) {
    node.with<ScreenFit>([&](ScreenFit& f) {
        f.camera = camera;
        f.designWidth = designWidth;
    });
    return node;
}

engine::TextMesh& text(Node parent, std::string name, std::string content, const glm::vec3& at,
                       const TextStyle& style) {
    Node node = parent.child(std::move(name)).at(at);
    auto& t = node.add<engine::TextMesh>(std::move(content));
    t.characterSize = style.size;
    t.color = style.colour;
    t.anchor = style.anchor;
    t.sortingOrder = style.sorting;
    return t;
}

engine::MeshRenderer& face(Node& node, glm::vec2 size, const TexturePtr& texture, int sorting) {
    // The white tint leaves the texture's own colours unchanged. Each call makes a new material,
    // so a texture swapped on this face does not show on others; for faces that should change
    // together, use the overload that takes a material.
    auto material = engine::Material::createUnlit(glm::vec4(1.0f), texture);
    material->alphaBlend = true;
    return face(node, size, std::move(material), sorting);
}

engine::MeshRenderer& face(Node& node, glm::vec2 size, MaterialPtr material, int sorting) {
    node.mesh(engine::Mesh::quad(size), std::move(material));
    engine::MeshRenderer& r = node.renderer();
    r.sortingOrder = sorting;
    return r;
}

Node panel(Node parent, std::string name, const glm::vec3& at, glm::vec2 size, const TexturePtr& texture,
           int sorting) {
    Node node = parent.child(std::move(name)).at(at);
    face(node, size, texture, sorting);
    return node;
}

Node panel(Node parent, std::string name, const glm::vec3& at, glm::vec2 size, MaterialPtr material,
           int sorting) {
    Node node = parent.child(std::move(name)).at(at);
    face(node, size, std::move(material), sorting);
    return node;
}

Node icon(Node parent, std::string name, const glm::vec3& at, std::shared_ptr<engine::Mesh> mesh) {
    Node node = parent.child(std::move(name)).at(at);
    node.mesh(std::move(mesh), engine::Material::createUnlit());
    return node;
}

Node coinIcon(Node parent, std::string name, const glm::vec3& at, const CoinStyle& style) {
    Node coin = icon(
        parent, std::move(name), at,
        engine::Mesh::cylinder(style.radius, style.thickness, style.segments, engine::Axis::Z, kCoinGold));
    // The rim is a child of the coin, so it moves with it, and it lies at z 0.03, farther from the
    // camera. Only the part beyond the coin's radius can show, so rimRadius has to be larger than
    // radius.
    if (style.rimRadius > 0.0f)
        icon(coin, "Rim", {0.0f, 0.0f, 0.03f},
             engine::Mesh::cylinder(style.rimRadius, 0.02f, style.segments, engine::Axis::Z, kCoinRim));
    return coin;
}

Node button(Node parent, std::string name, const glm::vec3& at, glm::vec2 size, const TexturePtr& texture,
            int sorting) {
    Node node = panel(parent, std::move(name), at, size, texture, sorting);
    // The collider sits on the same object as the face and has its full width and height, so the
    // area that reacts is the quad's rectangle, including any transparent corners of the texture.
    node.box(glm::vec3(size, kHitDepth));
    return node;
}

Node button(Node parent, std::string name, const glm::vec3& at, glm::vec2 size, MaterialPtr material,
            int sorting) {
    Node node = panel(parent, std::move(name), at, size, std::move(material), sorting);
    node.box(glm::vec3(size, kHitDepth));
    return node;
}

namespace {
// Puts the text at z -0.1, nearer the camera than the face, and returns the button's node rather
// than the text's, so callers can go on to give it a press look. The style's sorting is used as it
// is and should be above the face's.
Node caption(Node node, std::string caption, const TextStyle& style) {
    text(node, "Caption", std::move(caption), {0.0f, 0.0f, -0.1f}, style);
    return node;
}
}  // namespace

Node labelledButton(Node parent, std::string name, const glm::vec3& at, glm::vec2 size,
                    const TexturePtr& texture, std::string captionText, const TextStyle& captionStyle,
                    int sorting) {
    return caption(button(parent, std::move(name), at, size, texture, sorting), std::move(captionText),
                   captionStyle);
}

Node labelledButton(Node parent, std::string name, const glm::vec3& at, glm::vec2 size, MaterialPtr material,
                    std::string captionText, const TextStyle& captionStyle, int sorting) {
    return caption(button(parent, std::move(name), at, size, std::move(material), sorting),
                   std::move(captionText), captionStyle);
}

engine::Button& pressLook(Node& node, const Look& look, bool ownLook) {
    auto& b = node.add<engine::Button>();
    b.transition = ownLook;
    // Both colours are white, so pressing does not tint the face and the feedback comes from the
    // two textures alone.
    b.normalColor = b.pressedColor = glm::vec4(1.0f);
    b.normalTexture = look.normal;
    b.pressedTexture = look.pressed;
    return b;
}

}  // namespace game::ui
