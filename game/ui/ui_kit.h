#pragma once
// The small kit every screen is built with: the HUD, the results, the menus and their pop-ups. A screen
// is a tree of 3D objects on layers::Ui seen by its own orthographic camera; its buttons are faces with
// a box collider, so the screen's ray finds them by their object's name (the hit name).
//
//   ui::Screen s = ui::screen(world, "MainMenuUI", {0.0f, 3000.0f, 0.0f}, "Menu Camera");
//   scene::Node top = ui::anchored(s.root, "TopBar", *s.camera, {0.0f, 1.0f}, {0.0f, -0.8f});
//   ui::panel(top, "Backing", {0.0f, 0.0f, 0.4f}, {6.0f, 1.2f}, textures.panel, 0);
//   ui::text(top, "Title", "GARAGE", glm::vec3(0.0f), {0.7f, style::hudAccent, TextAnchor::MiddleCenter,
//   2}); scene::Node play = ui::labelledButton(s.root, "PlayBtn", {0.0f, -2.0f, 0.0f}, {4.6f, 1.3f},
//   look.normal,
//                                         "PLAY", {0.55f, engine::rgb(0x14213D)}, 1);
//   ui::pressLook(play, look).onClick = [menu] { menu->play(); };
//   ui::coinIcon(top, "CoinIcon", {-2.5f, 0.0f, 0.1f}, {0.27f, 0.33f});
//
// Layout: x right, y up, in the screen root's local units; the camera looks along +z from z -20, so
// texts sit at z 0 and faces and backings behind them at small positive z. Among see-through surfaces
// the sorting order decides what is drawn over what: give backings, faces and texts rising orders.
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "game/builder/scene_object.h"

namespace engine {
class Button;
class Material;
class Mesh;
class MeshRenderer;
class Texture;
class World;
}  // namespace engine

namespace game::ui {

using scene::Node;
using TexturePtr = std::shared_ptr<engine::Texture>;
using MaterialPtr = std::shared_ptr<engine::Material>;

// A button's two faces.
struct Look {
    TexturePtr normal;
    TexturePtr pressed;
};

struct TextStyle {
    float size = 0.5f;  // with the default font size one line is `size` units high
    glm::vec4 colour{1.0f};
    engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter;
    int sorting = 0;
};

struct CoinStyle {
    float radius = 0.25f;
    float rimRadius = 0.0f;  // 0: no rim
    int segments = 20;
    float thickness = 0.04f;
};

struct ScreenCamera {
    float halfHeight = 5.0f;  // orthographic: the screen is 10 units tall
    float depth = 1.0f;       // drawn over cameras of lower depth
    engine::CameraClearFlags clear = engine::CameraClearFlags::DepthOnly;
    float distance = 20.0f;  // behind the root, looking along +z
    float nearClip = 0.1f;
    float farClip = 60.0f;
};

struct Screen {
    Node root;
    engine::Camera* camera;
};

// A screen root on layers::Ui at `origin` (far from the world's content, so that nothing else drifts
// into its camera's box or its rays), with a child camera that sees only that layer.
Screen screen(engine::World& world, std::string name, const glm::vec3& origin, std::string cameraName,
              const ScreenCamera& view = {});

// A group kept at a screen edge or corner at any window aspect (ScreenAnchor): anchor (-1, 1) is the
// top-left corner, offset in units from there. Its parent must share the camera's x/y frame.
Node anchored(Node parent, std::string name, engine::Camera& camera, glm::vec2 anchor, glm::vec2 offset);
// The same group's place on a screen taller than wide (a phone held upright), scaled by `scale`.
Node& tallLayout(Node& anchoredNode, glm::vec2 anchor, glm::vec2 offset, float scale = 1.0f);
// Scales `node`'s content down on a screen narrower than `designWidth` units (ScreenFit).
Node& fitWidth(Node& node, engine::Camera& camera, float designWidth);

engine::TextMesh& text(Node parent, std::string name, std::string content, const glm::vec3& at,
                       const TextStyle& style);

// A flat quad on `node` itself. A textured face blends by the texture's alpha; a material is used as it
// is (and may be shared, so that one texture swap changes every face that shares it).
engine::MeshRenderer& face(Node& node, glm::vec2 size, const TexturePtr& texture, int sorting);
engine::MeshRenderer& face(Node& node, glm::vec2 size, MaterialPtr material, int sorting = 0);

// A child holding a flat quad: a backing, a separator, a badge, a picture.
Node panel(Node parent, std::string name, const glm::vec3& at, glm::vec2 size, const TexturePtr& texture,
           int sorting);
Node panel(Node parent, std::string name, const glm::vec3& at, glm::vec2 size, MaterialPtr material,
           int sorting = 0);

// A child holding a solid mesh in its own vertex colours (a needle, a hub, a mark).
Node icon(Node parent, std::string name, const glm::vec3& at, std::shared_ptr<engine::Mesh> mesh);

// A gold coin, flat toward the camera, with a darker rim behind it when rimRadius is set.
Node coinIcon(Node parent, std::string name, const glm::vec3& at, const CoinStyle& style);

// A face with a box collider: the screen's ray finds it by `name`.
Node button(Node parent, std::string name, const glm::vec3& at, glm::vec2 size, const TexturePtr& texture,
            int sorting);
Node button(Node parent, std::string name, const glm::vec3& at, glm::vec2 size, MaterialPtr material,
            int sorting = 0);
// The same with a "Caption" child text in front of the face, so that the face's texture can be swapped
// without losing the caption.
Node labelledButton(Node parent, std::string name, const glm::vec3& at, glm::vec2 size,
                    const TexturePtr& texture, std::string caption, const TextStyle& captionStyle,
                    int sorting);
Node labelledButton(Node parent, std::string name, const glm::vec3& at, glm::vec2 size, MaterialPtr material,
                    std::string caption, const TextStyle& captionStyle, int sorting = 0);

// An engine Button on the node: held controls and press feedback. With ownLook the face follows the
// state (normal, pressed); without it something else swaps the face and the Button only reports.
engine::Button& pressLook(Node& node, const Look& look, bool ownLook = true);

}  // namespace game::ui
