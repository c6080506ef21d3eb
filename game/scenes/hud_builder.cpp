/*
 * Builds the race's HUD as a tree of faces, texts and colliders under one root, and returns
 * pointers to the parts the race drives. buildHud joins the pieces in order: the camera first,
 * since the edge groups are tied to it, then the controllers, whose handles the button callbacks
 * capture, then the in-race groups, the pause menu and the results screen. A held button calls a
 * controller directly; other faces are told apart by name. The closing block gives UIControl its
 * nodes, renderers and textures, so it has to follow everything it refers to.
 */
#include "game/scenes/hud_builder.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/render/button.h"
#include "engine/render/camera.h"
#include "engine/render/color.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"
#include "game/content/palette.h"
#include "game/hud/coin_count_label.h"
#include "game/hud/hud_keys.h"
#include "game/hud/screen_anchor.h"
#include "game/hud/speed_lines.h"
#include "game/hud/timed_hide.h"
#include "game/hud/ammo_label_flash.h"
#include "game/hud/ui_control.h"
#include "game/pickups/nitrous_indicator.h"
#include "game/player/button_controls.h"
#include "game/scenes/hud_textures.h"
#include "game/scenes/layers.h"
#include "game/scenes/results_screen.h"
#include "game/scenes/scene_object.h"

namespace game {

namespace {

using engine::TextAnchor;
using scene::Node;

// Far above the road, so that nothing of the race ever drifts into the HUD camera's box or its rays.
const glm::vec3 kHudOrigin{0.0f, 2000.0f, 0.0f};
constexpr float kHalfHeight = 5.0f;
// Width and height of a pause menu button. The rows stand 1.5 apart, so a height of 1.3 leaves a
// gap of 0.2 between two buttons.
constexpr glm::vec2 kMenuButton{4.6f, 1.3f};

// Draw order among the HUD's see-through surfaces: backings, faces, texts; the pause menu above all.
enum Sort { kBacking = 0, kFace = 1, kText = 2, kMenuBacking = 5, kMenuFace = 6, kMenuText = 7 };

// Degrees about z for the needle: normal riding, braking, boosting (0 points straight up; the dial
// runs from 120, standing still, round to -120, flat out).
const std::vector<float> kNeedleRotations{30.0f, 75.0f, -50.0f};
constexpr float kNeedleRest = 120.0f;

// Each call makes a material of its own, so changing one face's material leaves the others alone,
// even where they share a texture. The white tint keeps the texture's own colours.
engine::MeshRenderer& face(Node& node, glm::vec2 size, const hudtex::TexturePtr& texture, int sorting) {
    auto material = engine::Material::createUnlit(glm::vec4(1.0f), texture);
    material->alphaBlend = true;
    node.mesh(engine::Mesh::quad(size), material);
    engine::MeshRenderer& r = node.renderer();
    r.sortingOrder = sorting;
    return r;
}

// The caller gets the TextMesh and not the node, because that is what the controllers and the
// result keep. The default order suits in-race text; pause menu text must pass kMenuText, or its 2
// would put it under the menu's backing at 5.
engine::TextMesh& text(Node parent, std::string name, std::string content, glm::vec3 at, float size,
                       const glm::vec4& colour, TextAnchor anchor, int sorting = kText) {
    Node node = parent.child(std::move(name)).at(at);
    auto& t = node.add<engine::TextMesh>(std::move(content));
    t.characterSize = size;  // with the default font size one line is `size` units high
    t.color = colour;
    t.anchor = anchor;
    t.sortingOrder = sorting;
    return t;
}

// A clickable face: the HUD ray finds it by its collider and name.
Node clickable(Node parent, std::string name, glm::vec3 at, glm::vec2 size, const hudtex::TexturePtr& texture,
               int sorting = kFace) {
    Node node = parent.child(std::move(name)).at(at);
    face(node, size, texture, sorting);
    node.box(glm::vec3(size, 0.2f));
    return node;
}

// A held control: an engine Button whose look follows its state.
engine::Button& holdButton(Node& node, const hudtex::Pair& look, bool ownLook = true) {
    auto& b = node.add<engine::Button>();
    b.transition = ownLook;
    b.normalColor = b.pressedColor = glm::vec4(1.0f);
    b.normalTexture = look.normal;
    b.pressedTexture = look.pressed;
    return b;
}

// A group kept at a screen edge; ScreenAnchor places it whenever it is active.
Node anchored(Node parent, std::string name, engine::Camera& camera, glm::vec2 anchor, glm::vec2 offset) {
    Node node = parent.child(std::move(name));
    auto& a = node.add<ScreenAnchor>();
    a.camera = camera;
    // Each axis of the anchor runs from -1 to 1, with (-1, 1) the top left corner, and the offset
    // leads inward from there. The coin group's offset of (1.95, -1.0) with a 3.4 by 1.7 backing
    // leaves margins of 0.25 at the left and 0.15 at the top.
    a.anchor = anchor;
    a.offset = offset;
    return node;
}

// Neither disc sets a sorting order, so depth puts the coin in front. The rim lies 0.03 farther
// from the camera and is 1.22 times as wide: a coin of radius 0.27 gets a rim of about 0.33, and a
// ring of 0.06 shows round it.
void coinIcon(Node parent, glm::vec3 at, float radius) {
    Node coin = parent.child("CoinIcon").at(at);
    coin.mesh(engine::Mesh::cylinder(radius, 0.04f, 20, engine::Axis::Z, engine::rgb(0xFCA311)),
              engine::Material::createUnlit());
    coin.child("Rim")
        .at({0.0f, 0.0f, 0.03f})
        .mesh(engine::Mesh::cylinder(radius * 1.22f, 0.02f, 20, engine::Axis::Z, engine::rgb(0xB8760A)),
              engine::Material::createUnlit());
}

// Thin streaks round the vanishing point; SpeedLines runs them outward while the boost burns.
void speedStreaks(Node& effect) {
    constexpr int kStreaks = 30;
    auto material = engine::Material::createUnlit(glm::vec4(1.0f, 1.0f, 1.0f, 0.5f));
    const auto mesh = engine::Mesh::quad({0.065f, 1.8f});
    for (int i = 0; i < kStreaks; ++i) {
        // Thirty steps of 12 degrees close the circle, and the sine shifts a streak by at most 5
        // degrees, which breaks the even spacing without letting one pass its neighbour. Streak 1
        // stands at 12 + 5 * sin(7), about 15.3 degrees.
        const float degrees = 12.0f * static_cast<float>(i) + 5.0f * std::sin(static_cast<float>(i) * 7.0f);
        const float a = glm::radians(degrees);
        // The quad's long side runs along y, so taking off 90 degrees lays it along the radius: at
        // 90 degrees, straight up, the streak is not turned at all.
        Node streak = effect.child("Streak" + std::to_string(i))
                          .at({std::cos(a) * 6.0f, std::sin(a) * 6.0f, 0.0f})
                          .euler({0.0f, 0.0f, degrees - 90.0f});
        streak.mesh(mesh, material);
        // One below the backings, so that the streaks pass under the HUD's panels.
        streak.renderer().sortingOrder = kBacking - 1;
    }
    effect.add<SpeedLines>();
}

}  // namespace

HudObjects buildHud(engine::World& world) {
    engine::World::BuildScope scope(world);
    const hudtex::HudTextures& tex = hudtex::shared();
    HudObjects out;

    Node root(world, "HUD");
    // The layer is set before any child is made. No other node here sets one, yet the camera below
    // draws Ui alone, so the children depend on the root's.
    root.layer(layers::Ui).at(kHudOrigin);
    out.root = &root.object();

    // The camera looks along +z, so a smaller z is nearer the viewer. From z -20 its clip planes
    // at 0.1 and 60 take in z from -19.9 to 40, which holds both the pause menu at -3 and the
    // streaks at 10.
    Node cameraNode = root.child("HUD Camera").at({0.0f, 0.0f, -20.0f});
    auto& camera = cameraNode.add<engine::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = kHalfHeight;
    camera.nearClipPlane = 0.1f;
    camera.farClipPlane = 60.0f;
    camera.depth = 1.0f;
    // Clearing depth alone keeps the race picture already on the screen, while nothing from the
    // road can hide the HUD.
    camera.clearFlags = engine::CameraClearFlags::DepthOnly;
    camera.cullingMask = layers::bit(layers::Ui);
    out.camera = &camera;

    auto& ui = root.add<UIControl>();
    auto& buttons = root.add<ButtonControls>();
    auto& keys = root.add<HudKeys>();
    keys.hud = ui;
    keys.steering = buttons;
    out.control = &ui;
    out.buttons = &buttons;
    // The callbacks run after this function has returned, so they copy these handles and do not
    // capture the local references.
    const engine::Ref<UIControl> uiRef = ui;
    const engine::Ref<ButtonControls> buttonsRef = buttons;

    Node gameplay = root.child("GameplayUI");
    gameplay.tag("GameplayUI");
    out.gameplayUi = &gameplay.object();

    // ---- coins and score, top left
    Node coins = anchored(gameplay, "CoinGroup", camera, {-1.0f, 1.0f}, {1.95f, -1.0f});
    {
        Node backing = coins.child("Backing").at({0.0f, 0.0f, 0.4f});
        face(backing, {3.4f, 1.7f}, tex.panel, kBacking);
        coinIcon(coins, {-1.15f, 0.3f, 0.1f}, 0.27f);
        auto& count = text(coins, "CoinCount", "0", {-0.72f, 0.3f, 0.0f}, 0.62f, palette::hudAccent,
                           TextAnchor::MiddleLeft);
        coins.add<CoinCountLabel>().label = count;
        text(coins, "ScoreCaption", "SCORE", {-1.45f, -0.42f, 0.0f}, 0.3f, palette::hudCaption,
             TextAnchor::MiddleLeft);
        out.score = &text(coins, "ScoreText", "0", {1.45f, -0.42f, 0.0f}, 0.44f, palette::hudText,
                          TextAnchor::MiddleRight);
    }

    // ---- distance, top centre
    Node distance = anchored(gameplay, "DistanceGroup", camera, {0.0f, 1.0f}, {0.0f, -0.95f});
    {
        Node backing = distance.child("Backing").at({0.0f, 0.0f, 0.4f});
        face(backing, {3.2f, 1.5f}, tex.panel, kBacking);
        text(distance, "DistanceCaption", "DISTANCE KM", {0.0f, 0.4f, 0.0f}, 0.3f, palette::hudCaption,
             TextAnchor::MiddleCenter);
        out.distance = &text(distance, "DistanceText", "0.1", {0.0f, -0.15f, 0.0f}, 0.66f, palette::hudText,
                             TextAnchor::MiddleCenter);
    }

    // ---- pause and camera, top right
    Node pause = clickable(anchored(gameplay, "PauseCorner", camera, {1.0f, 1.0f}, {-0.9f, -0.9f}),
                           "pauseIngame", glm::vec3(0.0f), {1.25f, 1.25f}, tex.pause.normal);
    // The camera button's centre is 1.45 farther in than the pause button's, and both are 1.25
    // wide, so 0.2 stays between them. Neither gets an engine Button here; they are known by their
    // names.
    Node cameraButton = clickable(anchored(gameplay, "CameraCorner", camera, {1.0f, 1.0f}, {-2.35f, -0.9f}),
                                  "CameraChangeAngleBtn", glm::vec3(0.0f), {1.25f, 1.25f}, tex.camera.normal);

    // ---- speedometer, right
    Node speedo = anchored(gameplay, "Speedometer", camera, {1.0f, 1.0f}, {-1.75f, -3.1f});
    {
        Node dial = speedo.child("Dial").at({0.0f, 0.0f, 0.3f});
        face(dial, {2.7f, 2.7f}, tex.dial, kBacking);
        Node needle = speedo.child("Needle").euler({0.0f, 0.0f, kNeedleRest});
        // The parent is the pivot, and the bar is lifted by about half its length of 1.05, so it
        // turns round its lower end at the dial's centre and not round its middle.
        needle.child("NeedleBar")
            .at({0.0f, 0.5f, 0.1f})
            .mesh(engine::Mesh::box({0.07f, 1.05f, 0.02f}, engine::rgb(0xff5a4a)),
                  engine::Material::createUnlit());
        speedo.child("Hub")
            .at({0.0f, 0.0f, 0.05f})
            .mesh(engine::Mesh::cylinder(0.12f, 0.02f, 16, engine::Axis::Z, engine::rgb(0xd9e4f0)),
                  engine::Material::createUnlit());
        out.speed = &text(speedo, "SpeedText", "0", {0.0f, -0.62f, 0.0f}, 0.4f, palette::hudText,
                          TextAnchor::MiddleCenter);
        text(speedo, "SpeedCaption", "SPEED", {0.0f, -0.98f, 0.0f}, 0.2f, palette::hudCaption,
             TextAnchor::MiddleCenter);
        ui.speedoMeterNeedle = needle.transform();
    }

    // ---- close-call message, under the distance
    Node message = anchored(gameplay, "CloseCallMessage", camera, {0.0f, 1.0f}, {0.0f, -2.45f});
    {
        Node backing = message.child("Backing").at({0.0f, 0.0f, 0.3f});
        face(backing, {4.0f, 1.05f}, tex.pill, kBacking);
        text(message, "Caption", "CLOSE CALL!", {-1.7f, 0.0f, 0.0f}, 0.4f, palette::hudAccent,
             TextAnchor::MiddleLeft);
        ui.coinMessageText = text(message, "coinMessageText", "0", {1.65f, 0.0f, 0.0f}, 0.6f,
                                  palette::hudText, TextAnchor::MiddleRight);
        message.add<TimedHide>().visibleSeconds = 1.0;
        message.active(false);
        ui.messageParent = message.object();
    }

    // ---- nitrous, bottom right, above the race button
    Node nitrousGroup = anchored(gameplay, "NitrousGroup", camera, {1.0f, -1.0f}, {-1.6f, 4.0f});
    Node nitrousButton =
        clickable(nitrousGroup, "NitrousButton", glm::vec3(0.0f), {1.8f, 1.8f}, tex.nitrous.normal);
    // The count hangs from the group and not from the button, so that a change of the button's
    // scale leaves the digits alone.
    auto& charge = text(nitrousGroup, "NitrousCount", "010", {0.0f, -0.32f, -0.1f}, 0.5f, palette::hudText,
                        TextAnchor::MiddleCenter);

    // ---- race, brake and fire, bottom right
    Node race = clickable(anchored(gameplay, "RaceCorner", camera, {1.0f, -1.0f}, {-1.6f, 1.55f}),
                          "RaceButton", glm::vec3(0.0f), {2.3f, 2.3f}, tex.race.normal);
    {
        auto& b = holdButton(race, tex.race);
        b.onPress = [uiRef] { uiRef->RacePressed(true); };
        b.onRelease = [uiRef] { uiRef->RacePressed(false); };
    }
    Node brake = clickable(anchored(gameplay, "BrakeCorner", camera, {1.0f, -1.0f}, {-4.0f, 1.2f}),
                           "BrakeButton", glm::vec3(0.0f), {1.8f, 1.8f}, tex.brake.normal);
    {
        auto& b = holdButton(brake, tex.brake, false);  // the HUD dispatch swaps its face
        b.onPress = [uiRef] { uiRef->Brakepressed(true); };
        b.onRelease = [uiRef] { uiRef->Brakepressed(false); };
    }
    Node fireCorner = anchored(gameplay, "FireCorner", camera, {1.0f, -1.0f}, {-4.0f, 3.35f});
    {
        Node fire = clickable(fireCorner, "FireButton", glm::vec3(0.0f), {1.4f, 1.4f}, tex.fire.normal);
        holdButton(fire, tex.fire).onPress = [buttonsRef] { buttonsRef->fire(); };
        text(fireCorner, "AmmoCaption", "AMMO", {-0.95f, 0.2f, 0.0f}, 0.24f, palette::hudCaption,
             TextAnchor::MiddleRight);
        buttons.txtBulletCounter = text(fireCorner, "txtBulletCounter", "10", {-0.95f, -0.18f, 0.0f}, 0.46f,
                                        palette::hudText, TextAnchor::MiddleRight);
        // Reads the counter stored by the statement before it, so the two must keep their order.
        fireCorner.add<AmmoLabelFlash>().label = buttons.txtBulletCounter;
    }

    // ---- steering, bottom left
    auto steeringButton = [&](const char* name, float x, const hudtex::Pair& look, bool toLeft) {
        Node corner = anchored(gameplay, std::string(name) + "Corner", camera, {-1.0f, -1.0f}, {x, 1.4f});
        Node node = clickable(corner, name, glm::vec3(0.0f), {1.95f, 1.95f}, look.normal);
        auto& b = holdButton(node, look);
        if (toLeft)
            b.onPress = [buttonsRef] { buttonsRef->turnLeft(); };
        else
            b.onPress = [buttonsRef] { buttonsRef->turnRight(); };
        // Either button's release ends the turn with the same call, whichever side was pressed.
        b.onRelease = [buttonsRef] { buttonsRef->NotTurning(); };
        return &node.object();
    };
    out.leftButton = steeringButton("LeftButton", 1.4f, tex.left, true);
    out.rightButton = steeringButton("RightButton", 3.6f, tex.right, false);
    out.controlbuttons = {out.leftButton, out.rightButton};

    Node streaks = gameplay.child("SpeedParticle").tag("SpeedParticle").at({0.0f, 0.6f, 10.0f});
    speedStreaks(streaks);

    out.gameOver = &text(gameplay, "GameOverText", "", {0.0f, 1.2f, 0.0f}, 1.0f, palette::hudAlert,
                         TextAnchor::MiddleCenter);

    // The indicator sits on a node beside the nitrous group, so hiding that group leaves it
    // active. It is wired only now because it needs both the count text and the button.
    Node indicatorNode = gameplay.child("NitrousIndicator");
    auto& indicator = indicatorNode.add<NitrousIndicator>();
    indicator.countDown = charge;
    indicator.scaler = nitrousButton.object();
    out.nitrous = &indicator;

    // ---- pause menu, above everything, hidden until paused
    Node menu = root.child("PauseMenu").at({0.0f, 0.0f, -3.0f});
    {
        // Measured from the HUD's root the overlay is at z -2.5: nearer to the camera than the
        // in-race controls, so a ray meets it first, and farther than the menu's buttons at -3,
        // which stay within reach.
        Node dim = menu.child("PauseOverlay").at({0.0f, 0.0f, 0.5f});
        auto dimMaterial = engine::Material::createUnlit(engine::rgb(0x060b12, 0.66f));
        dim.mesh(engine::Mesh::quad({60.0f, 14.0f}), dimMaterial);
        dim.renderer().sortingOrder = kMenuBacking;
        dim.box({60.0f, 14.0f, 0.1f});
        // Swallows presses, so that the race controls under the dimmed screen stay still.
        dim.add<engine::Button>().transition = false;
        text(menu, "PausedTitle", "PAUSED", {0.0f, 3.2f, 0.0f}, 1.1f, palette::hudAccent,
             TextAnchor::MiddleCenter, kMenuText);
    }
    auto menuButton = [&](const char* name, const char* caption, float y) {
        Node b = clickable(menu, name, {0.0f, y, 0.0f}, kMenuButton, tex.menu.normal, kMenuFace);
        text(b, "Caption", caption, {0.0f, 0.0f, -0.1f}, 0.55f, engine::rgb(0x14213D),
             TextAnchor::MiddleCenter, kMenuText);
        return b;
    };
    Node resume = menuButton("resume", "RESUME", 1.6f);
    Node restart = menuButton("PlayAgain", "RESTART", 0.1f);
    holdButton(restart, tex.menu);  // its pressed look; the dispatch acts on its name
    Node toMenu = menuButton("mainmenu", "MAIN MENU", -1.4f);
    Node share = menuButton("fShare", "SHARE", -2.9f);
    menu.active(false);
    out.pauseMenu = &menu.object();

    // ---- the results screen, beside the in-race group so that hiding that group leaves it free
    engine::GameObject& results = buildResultsScreen(world, &root.transform());
    out.gameEndMenu = &results;
    // Looks under the results root, since "PlayAgain" and "mainmenu" also name buttons of the
    // pause menu. A missing child gives null, and so does one without a renderer, so buttonRenders
    // can hold null entries.
    auto rendererOf = [&](const char* name) -> engine::MeshRenderer* {
        engine::Transform* t = results.transform().find(name);
        return t ? t->gameObject().getComponent<engine::MeshRenderer>() : nullptr;
    };

    ui.UICamera = camera;
    ui.pauseMenu = menu.object();
    ui.coinIngameCointainer = coins.object();
    ui.distanceInGameContainer = distance.object();
    ui.pauseButton = pause.object();
    ui.NitrousUiParent = nitrousGroup.object();
    ui.buttonTex = {tex.menu.normal, tex.menu.pressed};
    ui.pauseButtonTex = {tex.pause.normal, tex.pause.pressed};
    ui.brakeButtonTex = {tex.brake.normal, tex.brake.pressed};
    ui.nitrousButton = {tex.nitrous.normal, tex.nitrous.pressed};
    ui.CameraChangeAngleText = {tex.camera.normal, tex.camera.pressed};
    ui.pauseButtonRenderer = pause.renderer();
    // The brake's own Button leaves its texture alone, so its pressed look has to be set through
    // this renderer.
    ui.brakeRenderer = brake.renderer();
    ui.nitrousButtonRenderer = nitrousButton.renderer();
    ui.CameraChangeAngleRenderer = cameraButton.renderer();
    // The first and last entries come from the results screen, the middle three from the pause
    // menu. The pause menu's RESTART is not among them, because its held Button already swaps its
    // look.
    ui.buttonRenders = {rendererOf("PlayAgain"), &toMenu.renderer(), &share.renderer(), &resume.renderer(),
                        rendererOf("mainmenu")};
    ui.GameEndMenu = results;
    ui.needleRotations = kNeedleRotations;
    return out;
}

}  // namespace game
