/*
 * Builds the settings screen in three layers: a veil over the whole window, a body fitted to the
 * camera's width, and the controls on it. Two components on the root do the work: ControlMode
 * takes the steering choice and the back button, PlayerSettingsPanel takes the tilt, display and
 * ghost settings. The controls are made first, then their texts and buttons are handed to these
 * components, and last each onClick is pointed at a component's method. Draw order climbs from the
 * veil at 4 through the panel at 5 and the faces at 7 to the captions at 8.
 */
#include "game/screens/settings_screen.h"

#include "engine/core/game_object.h"
#include "engine/render/button.h"
#include "engine/render/material.h"
#include "game/menus/player_settings_panel.h"
#include "game/player/control_mode.h"
#include "game/ui/menu_button.h"
#include "game/ui/menu_textures.h"
#include "game/ui/option_button.h"
#include "game/ui/style.h"
#include "game/ui/value_button.h"

namespace game {

namespace {
constexpr glm::vec2 kOptionSize{3.9f, 1.35f};
constexpr glm::vec2 kToggleSize{3.9f, 0.8f};
constexpr glm::vec2 kStepSize{0.9f, 0.8f};
// Sorting 8 keeps the caption over the button faces, which valueButton below draws at 7.
const ui::TextStyle kToggleCaption{0.3f, style::white, engine::TextAnchor::MiddleCenter, 8};

const ui::OptionStyle kOption{7, 0.2f, -0.36f};

// At x 2.1 an option 3.9 wide spans 0.15 to 4.05, so the pair leaves a gap of 0.3 in the middle.
engine::Button& option(scene::Node parent, const char* name, float x, const char* caption, const char* note) {
    return ui::optionButton(parent, name, {x, 2.3f, 0.2f}, kOptionSize, caption, note, kOption);
}

// Fixes the depth and sorting shared by the small buttons and returns the button with its text, so
// that a caller can take either or both.
ui::ValueButton valueButton(scene::Node parent, const char* name, glm::vec2 at, glm::vec2 size,
                            const char* caption, const ui::TextStyle& style = kToggleCaption) {
    return ui::valueButton(parent, name, {at.x, at.y, 0.2f}, size, caption, style, 7);
}
}  // namespace

SettingsScreen buildSettingsScreen(scene::Node parent, engine::Camera& camera) {
    const menutex::MenuTextures& tex = menutex::shared();
    SettingsScreen out;
    scene::Node root = parent.child("Settings");
    root.at({0.0f, 0.0f, -2.0f});
    out.root = &root.object();

    // Wide enough for any window: it dims the menu and takes the rays meant for the buttons below.
    ui::button(root, "Veil", {0.0f, 0.0f, 1.0f}, {80.0f, 20.0f},
               engine::Material::createUnlit(engine::rgb(0x050A14, 0.75f)), 4);
    // Only this branch is fitted to the camera; the veil hangs from the root instead, so the fit
    // does not change its size.
    scene::Node fitted = root.child("Body");
    ui::fitWidth(fitted, camera, 10.0f);
    // A little smaller and lower than the screen, so that the banner over the top edge leaves the title.
    scene::Node body = fitted.child("Content").at({0.0f, -0.45f, 0.0f}).scale(glm::vec3(0.9f));
    // After the 0.9 scale and the shift of -0.45, the panel is 8.64 wide and its top edge, 4.7
    // here, lands at 3.78 in Body's space.
    ui::panel(body, "Panel", {0.0f, 0.2f, 0.6f}, {9.6f, 9.0f}, tex.panel, 5);
    ui::text(body, "Title", "SETTINGS", {0.0f, 4.05f, 0.0f},
             style::over(style::sized(style::title, 0.75f), 8));

    // ---- steering
    ui::text(body, "SteeringCaption", "STEERING", {0.0f, 3.3f, 0.0f}, style::over(style::heading, 8));
    out.touch = &option(body, "Touch", -2.1f, "BUTTONS", "tap the arrows");
    out.gyro = &option(body, "Gyro", 2.1f, "TILT", "lean the phone");

    // ---- tilt: sensitivity and level
    ui::text(body, "TiltCaption", "TILT SENSITIVITY", {-2.1f, 1.2f, 0.0f}, style::over(style::heading, 8));
    const ui::TextStyle stepStyle{0.5f, style::white, engine::TextAnchor::MiddleCenter, 8};
    // The stepper fills the same width as one toggle: "-" starts at -4.05 and "+" ends at -0.15,
    // 3.9 in all, with 2.1 left between them for the value.
    engine::Button* down = valueButton(body, "TiltDown", {-3.6f, 0.5f}, kStepSize, "-", stepStyle).button;
    engine::Button* up = valueButton(body, "TiltUp", {-0.6f, 0.5f}, kStepSize, "+", stepStyle).button;
    engine::TextMesh& sensitivity =
        ui::text(body, "TiltValue", "1.00x", {-2.1f, 0.5f, 0.0f}, style::over(style::optionCaption, 8));
    engine::TextMesh& level =
        ui::text(body, "TiltLevel", "LEVEL: FLAT", {2.1f, 1.2f, 0.0f}, style::over(style::heading, 8));
    engine::Button* calibrate = valueButton(body, "Calibrate", {2.1f, 0.5f}, kToggleSize, "CALIBRATE").button;

    // ---- motion and display
    ui::text(body, "DisplayCaption", "MOTION AND DISPLAY", {0.0f, -0.35f, 0.0f},
             style::over(style::heading, 8));
    // Both halves are kept for these: the button for its onClick, the text for
    // PlayerSettingsPanel. Rows are 0.9 apart with buttons 0.8 tall, so a new row needs the ones
    // below it moved.
    auto [motion, motionText] = valueButton(body, "ReducedMotion", {-2.1f, -1.0f}, kToggleSize, "");
    auto [full, fullText] = valueButton(body, "FullScreen", {2.1f, -1.0f}, kToggleSize, "");
    auto [cap, capText] = valueButton(body, "FrameCap", {-2.1f, -1.9f}, kToggleSize, "");
    auto [vsync, vsyncText] = valueButton(body, "Vsync", {2.1f, -1.9f}, kToggleSize, "");
    auto [ghost, ghostText] = valueButton(body, "Ghost", {0.0f, -2.8f}, kToggleSize, "");

    out.back = &ui::menuButton(body, "SettingsBack", {-2.2f, -3.75f, 0.2f}, {3.6f, 0.95f}, tex.secondary,
                               "BACK", style::over(style::secondaryCaption, 8), 7);
    // Handed out as an object, unlike "SettingsBack", and given no onClick in this builder.
    out.save = &ui::menuButton(body, "save", {2.2f, -3.75f, 0.2f}, {3.6f, 0.95f}, tex.primary, "SAVE",
                               style::over(style::primaryCaption, 8), 7)
                    .gameObject();

    // Added to the root, so the component shares the screen's active state, and settingsPanel
    // names that same root.
    auto& mode = root.add<ControlMode>();
    mode.uiCamera = camera;
    mode.settingsPanel = root.object();
    mode.touchBtn = *out.touch;
    mode.gyroBtn = *out.gyro;
    out.controlMode = &mode;
    // These handlers refer to components on the root, while their buttons are descendants of it;
    // keep the components there for as long as the buttons can be pressed.
    out.touch->onClick = [&mode] { mode.touchButon(); };
    out.gyro->onClick = [&mode] { mode.gyroButton(); };
    out.back->onClick = [&mode] { mode.backButton(); };

    auto& player = root.add<PlayerSettingsPanel>();
    player.sensitivityText = sensitivity;
    player.levelText = level;
    player.reducedMotionText = *motionText;
    player.fullScreenText = *fullText;
    player.frameCapText = *capText;
    player.vsyncText = *vsyncText;
    player.ghostText = *ghostText;
    out.player = &player;
    // A handler only forwards the press; the value and its text are the component's business, so a
    // new setting needs a button, a text field and a method there.
    down->onClick = [&player] { player.sensitivityDown(); };
    up->onClick = [&player] { player.sensitivityUp(); };
    calibrate->onClick = [&player] { player.calibrate(); };
    motion->onClick = [&player] { player.toggleReducedMotion(); };
    full->onClick = [&player] { player.toggleFullScreen(); };
    cap->onClick = [&player] { player.cycleFrameCap(); };
    vsync->onClick = [&player] { player.toggleVsync(); };
    ghost->onClick = [&player] { player.toggleGhost(); };
    // Comes after the wiring, so the screen is complete before it is first shown.
    root.active(false);
    return out;
}

}  // namespace game
