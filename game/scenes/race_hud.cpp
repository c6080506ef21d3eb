/*
 * Builds the in-race HUD as ordinary world objects far above the road and hands back pointers to
 * the parts the race changes while it runs. Everything hangs from one root, which carries the HUD
 * camera and two components; the visible parts sit in a group below it. Small helpers make labels,
 * backing panels and steering buttons, placed in the camera's own units. The components are added
 * first, then given pointers to their labels as those are built.
 */
#include "game/scenes/race_hud.h"

#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"
#include "game/content/palette.h"
#include "game/hud/ui_control.h"
#include "game/pickups/nitrous_indicator.h"
#include "game/scenes/layers.h"
#include "game/scenes/scene_object.h"

namespace game {

namespace {

// Far from the road, so that nothing of the race ever drifts into the HUD camera's box.
const glm::vec3 kHudOrigin{0.0f, 2000.0f, 0.0f};
// Half the visible height, so y runs from -5 to 5. The score panel, centred at 4.15 and 1.35 high,
// ends at 4.825, just inside the top.
constexpr float kHudHalfHeight = 5.0f;

engine::TextMesh& label(scene::Node parent, const char* name, const std::string& text, glm::vec3 at, float size,
                        const glm::vec4& colour, engine::TextAnchor anchor) {
    // Returns the component by reference, because the callers that must change the text later keep
    // its address.
    scene::Node node = parent.child(name).at(at);
    auto& t = node.add<engine::TextMesh>(text);
    t.characterSize = size;
    t.color = colour;
    t.anchor = anchor;
    t.sortingOrder = 2;
    return t;
}

// Pushes the backing 0.5 further along z than the given position, away from the camera at z -20,
// so a label at z 0 lies in front of it.
void panel(scene::Node parent, const char* name, glm::vec3 at, glm::vec2 size) {
    auto material = engine::Material::createUnlit(palette::hudPanel);
    material->alphaBlend = true;
    parent.child(name).at(at + glm::vec3(0.0f, 0.0f, 0.5f)).mesh(engine::Mesh::quad(size), material);
}

engine::GameObject& steeringButton(scene::Node parent, const char* name, const char* arrow, glm::vec3 at) {
    // The arrow is drawn into the texture itself, so a button needs no child label. The white
    // material colour leaves the texture's colours as they are.
    auto face = engine::Texture::label(128, 128, arrow, palette::hudText, palette::hudPanel, palette::hudCaption, 4);
    auto material = engine::Material::createUnlit(glm::vec4(1.0f), face);
    material->alphaBlend = true;
    return parent.child(name).at(at).mesh(engine::Mesh::quad({1.7f, 1.7f}), material);
}

}  // namespace

RaceHud buildRaceHud(engine::World& world) {
    RaceHud hud;
    scene::Node root(world, "HUD");
    root.layer(layers::Ui).at(kHudOrigin);
    hud.root = &root.object();

    // From z -20 the clip planes take in z -19.9 to 40 around the root, which holds the labels at
    // 0 and the panels at 0.5.
    scene::Node cameraNode = root.child("HUD Camera").at({0.0f, 0.0f, -20.0f});
    cameraNode.with<engine::Camera>([](engine::Camera& c) {
        c.orthographic = true;
        c.orthographicSize = kHudHalfHeight;
        c.nearClipPlane = 0.1f;
        c.farClipPlane = 60.0f;
        // Drawn over the race camera's picture: only depth is cleared, so the road stays visible
        // behind the HUD.
        c.depth = 1.0f;
        c.clearFlags = engine::CameraClearFlags::DepthOnly;
        c.cullingMask = layers::bit(layers::Ui);
    });
    auto& control = root.add<UIControl>();
    auto& nitrous = root.add<NitrousIndicator>();

    scene::Node ui = root.child("GameplayUI");
    ui.tag("GameplayUI");
    hud.gameplayUi = &ui.object();

    // Score, top left; distance, top centre; speed, bottom right.
    panel(ui, "ScorePanel", {-5.2f, 4.15f, 0.0f}, {2.9f, 1.35f});
    label(ui, "ScoreCaption", "SCORE", {-6.45f, 4.7f, 0.0f}, 0.36f, palette::hudCaption, engine::TextAnchor::UpperLeft);
    hud.score = &label(ui, "ScoreText", "0", {-6.45f, 4.25f, 0.0f}, 0.7f, palette::hudText, engine::TextAnchor::UpperLeft);

    panel(ui, "DistancePanel", {0.0f, 4.15f, 0.0f}, {3.0f, 1.35f});
    label(ui, "DistanceCaption", "DISTANCE KM", {0.0f, 4.7f, 0.0f}, 0.36f, palette::hudCaption,
          engine::TextAnchor::UpperCenter);
    hud.distance =
        &label(ui, "DistanceText", "0.1", {0.0f, 4.25f, 0.0f}, 0.7f, palette::hudAccent, engine::TextAnchor::UpperCenter);

    panel(ui, "SpeedPanel", {5.2f, -4.05f, 0.0f}, {2.9f, 1.5f});
    label(ui, "SpeedCaption", "SPEED", {6.45f, -3.45f, 0.0f}, 0.36f, palette::hudCaption, engine::TextAnchor::UpperRight);
    // Anchored at its right edge, so a longer number grows left into the panel instead of off the
    // screen.
    hud.speed = &label(ui, "SpeedText", "0", {6.45f, -3.9f, 0.0f}, 0.8f, palette::hudText, engine::TextAnchor::UpperRight);

    hud.gameOver = &label(ui, "GameOverText", "", {0.0f, 1.6f, 0.0f}, 1.1f, palette::hudAlert, engine::TextAnchor::MiddleCenter);

    // Nitrous charge, bottom centre.
    panel(ui, "NitrousPanel", {0.0f, -4.05f, 0.0f}, {2.4f, 1.5f});
    label(ui, "NitrousCaption", "NITRO", {0.0f, -3.45f, 0.0f}, 0.36f, palette::hudCaption, engine::TextAnchor::UpperCenter);
    nitrous.countDown =
        &label(ui, "NitrousCount", "010", {0.0f, -3.9f, 0.0f}, 0.8f, palette::hudAccent, engine::TextAnchor::UpperCenter);

    // Close-call message: shown by the first close call, with the overtake count.
    scene::Node message = ui.child("CloseCallMessage").at({0.0f, 2.6f, 0.0f});
    label(message, "CloseCallCaption", "CLOSE CALL!", {0.0f, 0.4f, 0.0f}, 0.6f, palette::hudAccent,
          engine::TextAnchor::MiddleCenter);
    control.coinMessageText =
        &label(message, "CloseCallCount", "0", {0.0f, -0.35f, 0.0f}, 0.5f, palette::hudText, engine::TextAnchor::MiddleCenter);
    // The message is hidden only after its labels are made and handed over; UIControl holds what
    // it needs to fill it in and show it.
    control.messageParent = message.object();
    message.active(false);

    hud.leftButton = &steeringButton(ui, "LeftButton", "<", {-5.9f, -3.6f, 0.0f});
    hud.rightButton = &steeringButton(ui, "RightButton", ">", {-3.9f, -3.6f, 0.0f});
    return hud;
}

}  // namespace game
