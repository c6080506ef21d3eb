#include <cmath>
#include <string>
#include <tuple>
#include <utility>

#include "engine/render/button.h"
#include "engine/render/color.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/hud/ammo_label_flash.h"
#include "game/hud/coin_count_label.h"
#include "game/hud/speed_lines.h"
#include "game/hud/timed_hide.h"
#include "game/pickups/nitrous_indicator.h"
#include "game/screens/hud_groups.h"
#include "game/ui/hud_textures.h"
#include "game/ui/style.h"
#include "game/ui/ui_kit.h"

namespace game {

namespace {

using engine::TextAnchor;
using scene::Node;

// The needle at rest: 0 points straight up; the dial runs from 120, standing still, round to -120,
// flat out.
constexpr float kNeedleRest = 120.0f;

ui::TextStyle caption(float size, TextAnchor anchor) {
    return {size, style::hudCaption, anchor, kHudText};
}
ui::TextStyle value(float size, TextAnchor anchor, const glm::vec4& colour = style::hudText) {
    return {size, colour, anchor, kHudText};
}
ui::Look look(const hudtex::Pair& pair) {
    return {pair.normal, pair.pressed};
}

// Thin streaks round the vanishing point; SpeedLines runs them outward while the boost burns.
void speedStreaks(Node& effect) {
    constexpr int kStreaks = 30;
    auto material = engine::Material::createUnlit(glm::vec4(1.0f, 1.0f, 1.0f, 0.5f));
    const auto mesh = engine::Mesh::quad({0.065f, 1.8f});
    for (int i = 0; i < kStreaks; ++i) {
        const float degrees = 12.0f * static_cast<float>(i) + 5.0f * std::sin(static_cast<float>(i) * 7.0f);
        const float a = glm::radians(degrees);
        Node streak = effect.child("Streak" + std::to_string(i))
                          .at({std::cos(a) * 6.0f, std::sin(a) * 6.0f, 0.0f})
                          .euler({0.0f, 0.0f, degrees - 90.0f});
        streak.mesh(mesh, material);  // one mesh and material for all: drawn as one batch
        streak.renderer().sortingOrder = kHudBacking - 1;
    }
    effect.add<SpeedLines>();
}

// The in-race group while it is built: where it goes and what it has made so far.
struct Parts {
    Node gameplay;
    engine::Camera& camera;
    const hudtex::HudTextures& tex;
    GameplayUi& out;
    engine::TextMesh* charge = nullptr;  // the nitrous charge, shown on its button
    engine::GameObject* nitrousButton = nullptr;
};

// The readouts along the top: coins and score, distance, the pause and camera buttons, the
// speedometer and the close-call message.
void readoutsTop(Parts& p) {
    // ---- coins and score, top left
    // Layout: the bike rides between 30 % and 55 % of the screen's height and, on a wide screen, within
    // its middle 75 %. Controls keep to the bottom 28 % and the outer columns, readouts to the top;
    // an upright phone stacks them in two rows at the bottom and shrinks the readouts on top.
    Node coins = ui::anchored(p.gameplay, "CoinGroup", p.camera, {-1.0f, 1.0f}, {1.95f, -1.0f});
    ui::tallLayout(coins, {-1.0f, 1.0f}, {1.3f, -0.7f}, 0.72f);
    {
        ui::panel(coins, "Backing", {0.0f, 0.0f, 0.4f}, {3.4f, 1.7f}, p.tex.panel, kHudBacking);
        ui::coinIcon(coins, "CoinIcon", {-1.15f, 0.3f, 0.1f}, {0.27f, 0.27f * 1.22f});
        auto& count = ui::text(coins, "CoinCount", "0", {-0.72f, 0.3f, 0.0f},
                               value(0.62f, TextAnchor::MiddleLeft, style::hudAccent));
        coins.add<CoinCountLabel>().label = count;
        ui::text(coins, "ScoreCaption", "SCORE", {-1.45f, -0.42f, 0.0f},
                 caption(0.3f, TextAnchor::MiddleLeft));
        p.out.score =
            &ui::text(coins, "ScoreText", "0", {1.45f, -0.42f, 0.0f}, value(0.44f, TextAnchor::MiddleRight));
    }
    p.out.coins = &coins.object();

    // ---- distance, top centre
    Node distance = ui::anchored(p.gameplay, "DistanceGroup", p.camera, {0.0f, 1.0f}, {0.0f, -0.95f});
    ui::tallLayout(distance, {0.0f, 1.0f}, {0.0f, -2.0f}, 0.72f);
    {
        ui::panel(distance, "Backing", {0.0f, 0.0f, 0.4f}, {3.2f, 1.5f}, p.tex.panel, kHudBacking);
        ui::text(distance, "DistanceCaption", "DISTANCE KM", {0.0f, 0.4f, 0.0f},
                 caption(0.3f, TextAnchor::MiddleCenter));
        p.out.distanceText = &ui::text(distance, "DistanceText", "0.1", {0.0f, -0.15f, 0.0f},
                                       value(0.66f, TextAnchor::MiddleCenter));
    }
    p.out.distance = &distance.object();

    // ---- pause and p.camera, top right
    Node pauseCorner = ui::anchored(p.gameplay, "PauseCorner", p.camera, {1.0f, 1.0f}, {-0.9f, -0.9f});
    ui::tallLayout(pauseCorner, {1.0f, 1.0f}, {-0.65f, -0.65f}, 0.8f);
    Node pause =
        ui::button(pauseCorner, "pauseIngame", glm::vec3(0.0f), {1.25f, 1.25f}, p.tex.pause.normal, kHudFace);
    Node cameraCorner = ui::anchored(p.gameplay, "CameraCorner", p.camera, {1.0f, 1.0f}, {-2.35f, -0.9f});
    ui::tallLayout(cameraCorner, {1.0f, 1.0f}, {-1.75f, -0.65f}, 0.8f);
    Node cameraButton = ui::button(cameraCorner, "CameraChangeAngleBtn", glm::vec3(0.0f), {1.25f, 1.25f},
                                   p.tex.camera.normal, kHudFace);
    p.out.pause = &pause.object();
    p.out.pauseFace = &pause.renderer();
    p.out.cameraFace = &cameraButton.renderer();

    // ---- speedometer, right
    Node speedo = ui::anchored(p.gameplay, "Speedometer", p.camera, {1.0f, 1.0f}, {-1.75f, -3.1f});
    ui::tallLayout(speedo, {1.0f, 1.0f}, {-1.0f, -3.2f}, 0.62f);
    {
        ui::panel(speedo, "Dial", {0.0f, 0.0f, 0.3f}, {2.7f, 2.7f}, p.tex.dial, kHudBacking);
        Node needle = speedo.child("Needle").euler({0.0f, 0.0f, kNeedleRest});
        ui::icon(needle, "NeedleBar", {0.0f, 0.5f, 0.1f},
                 engine::Mesh::box({0.07f, 1.05f, 0.02f}, engine::rgb(0xff5a4a)));
        ui::icon(speedo, "Hub", {0.0f, 0.0f, 0.05f},
                 engine::Mesh::cylinder(0.12f, 0.02f, 16, engine::Axis::Z, engine::rgb(0xd9e4f0)));
        p.out.speedText =
            &ui::text(speedo, "SpeedText", "0", {0.0f, -0.62f, 0.0f}, value(0.4f, TextAnchor::MiddleCenter));
        ui::text(speedo, "SpeedCaption", "SPEED", {0.0f, -0.98f, 0.0f},
                 caption(0.2f, TextAnchor::MiddleCenter));
        p.out.needle = &needle.transform();
    }

    // ---- close-call message, under the distance
    Node message = ui::anchored(p.gameplay, "CloseCallMessage", p.camera, {0.0f, 1.0f}, {0.0f, -2.45f});
    ui::tallLayout(message, {-1.0f, 1.0f}, {1.55f, -3.25f}, 0.7f);
    {
        ui::panel(message, "Backing", {0.0f, 0.0f, 0.3f}, {4.0f, 1.05f}, p.tex.pill, kHudBacking);
        ui::text(message, "Caption", "CLOSE CALL!", {-1.7f, 0.0f, 0.0f},
                 value(0.4f, TextAnchor::MiddleLeft, style::hudAccent));
        p.out.messageCount = &ui::text(message, "coinMessageText", "0", {1.65f, 0.0f, 0.0f},
                                       value(0.6f, TextAnchor::MiddleRight));
        message.add<TimedHide>().visibleSeconds = 1.0;
        message.active(false);
    }
    p.out.message = &message.object();
}

// The race controls: nitrous, race, brake, fire and the steering arrows.
void controls(Parts& p) {
    // ---- nitrous, in the right-hand column above the race button
    Node nitrousGroup = ui::anchored(p.gameplay, "NitrousGroup", p.camera, {1.0f, -1.0f}, {-1.4f, 4.3f});
    ui::tallLayout(nitrousGroup, {1.0f, -1.0f}, {-2.3f, 2.85f}, 0.6f);
    Node nitrousButton = ui::button(nitrousGroup, "NitrousButton", glm::vec3(0.0f), {1.8f, 1.8f},
                                    p.tex.nitrous.normal, kHudFace);
    p.charge = &ui::text(nitrousGroup, "NitrousCount", "010", {0.0f, -0.32f, -0.1f},
                         value(0.5f, TextAnchor::MiddleCenter));
    p.out.nitrousGroup = &nitrousGroup.object();
    p.out.nitrousFace = &nitrousButton.renderer();
    p.nitrousButton = &nitrousButton.object();

    // ---- race, brake and fire, bottom right
    Node raceCorner = ui::anchored(p.gameplay, "RaceCorner", p.camera, {1.0f, -1.0f}, {-1.6f, 1.55f});
    ui::tallLayout(raceCorner, {1.0f, -1.0f}, {-0.95f, 1.0f}, 0.68f);
    Node race =
        ui::button(raceCorner, "RaceButton", glm::vec3(0.0f), {2.3f, 2.3f}, p.tex.race.normal, kHudFace);
    p.out.race = &ui::pressLook(race, look(p.tex.race));
    Node brakeCorner = ui::anchored(p.gameplay, "BrakeCorner", p.camera, {1.0f, -1.0f}, {-4.0f, 1.2f});
    ui::tallLayout(brakeCorner, {1.0f, -1.0f}, {-0.95f, 2.85f}, 0.6f);
    Node brake =
        ui::button(brakeCorner, "BrakeButton", glm::vec3(0.0f), {1.8f, 1.8f}, p.tex.brake.normal, kHudFace);
    p.out.brake = &ui::pressLook(brake, look(p.tex.brake), false);
    p.out.brakeFace = &brake.renderer();
    // Fire in the left-hand column, above the steering, its ammunition count under it.
    Node fireCorner = ui::anchored(p.gameplay, "FireCorner", p.camera, {-1.0f, -1.0f}, {1.25f, 4.5f});
    ui::tallLayout(fireCorner, {-1.0f, -1.0f}, {0.8f, 3.05f}, 0.62f);
    {
        Node fire =
            ui::button(fireCorner, "FireButton", glm::vec3(0.0f), {1.4f, 1.4f}, p.tex.fire.normal, kHudFace);
        p.out.fire = &ui::pressLook(fire, look(p.tex.fire));
        ui::text(fireCorner, "AmmoCaption", "AMMO", {0.0f, -0.98f, 0.0f},
                 caption(0.24f, TextAnchor::MiddleCenter));
        p.out.ammo = &ui::text(fireCorner, "txtBulletCounter", "10", {0.0f, -1.36f, 0.0f},
                               value(0.42f, TextAnchor::MiddleCenter));
        fireCorner.add<AmmoLabelFlash>().label = *p.out.ammo;
    }

    // ---- steering, bottom left; shown in touch mode only
    auto steeringButton = [&](const char* name, float x, const hudtex::Pair& face) {
        Node corner =
            ui::anchored(p.gameplay, std::string(name) + "Corner", p.camera, {-1.0f, -1.0f}, {x, 1.4f});
        ui::tallLayout(corner, {-1.0f, -1.0f}, {0.35f + 0.68f * x, 1.0f}, 0.7f);
        Node node = ui::button(corner, name, glm::vec3(0.0f), {1.95f, 1.95f}, face.normal, kHudFace);
        return std::pair{&node.object(), &ui::pressLook(node, look(face))};
    };
    std::tie(p.out.leftButton, p.out.left) = steeringButton("LeftButton", 1.4f, p.tex.left);
    std::tie(p.out.rightButton, p.out.right) = steeringButton("RightButton", 3.6f, p.tex.right);
}

// The speed streaks, the crash's line and the nitrous charge's indicator.
void effects(Parts& p) {
    Node streaks = p.gameplay.child("SpeedParticle").tag("SpeedParticle").at({0.0f, 0.6f, 10.0f});
    speedStreaks(streaks);

    p.out.gameOver = &ui::text(p.gameplay, "GameOverText", "", {0.0f, 1.2f, 0.0f},
                               value(1.0f, TextAnchor::MiddleCenter, style::hudAlert));

    Node indicatorNode = p.gameplay.child("NitrousIndicator");
    auto& indicator = indicatorNode.add<NitrousIndicator>();
    indicator.countDown = *p.charge;
    indicator.scaler = *p.nitrousButton;
    p.out.nitrous = &indicator;
}

}  // namespace

GameplayUi buildGameplayUi(Node hudRoot, engine::Camera& camera, const hudtex::HudTextures& tex) {
    GameplayUi out;
    Node gameplay = hudRoot.child("GameplayUI");
    gameplay.tag("GameplayUI");
    out.root = &gameplay.object();
    Parts parts{gameplay, camera, tex, out};
    readoutsTop(parts);
    controls(parts);
    effects(parts);
    return out;
}

}  // namespace game
