/*
 * Builds the steering settings as an inactive overlay: a veil over the menu, and a body with the
 * two options, a back button and a save button. ControlMode sits on the overlay's root and
 * receives the option buttons, whose clicks call back into it, as does the back button's. The
 * returned struct gives the menu the pieces it needs to open the screen and follow it.
 */
#include "game/scenes/settings_screen.h"

#include "engine/core/game_object.h"
#include "engine/render/button.h"
#include "engine/render/material.h"
#include "game/menus/screen_fit.h"
#include "game/player/control_mode.h"
#include "game/scenes/menu_screen_style.h"

namespace game {

namespace {
using namespace menustyle;
// Centred at -2.1 and 2.1, the two options leave a gap of 0.3 between them.
constexpr glm::vec2 kOptionSize{3.9f, 2.1f};

// Both texts are children of the button, set 0.1 in front of its face and one sorting step above
// it (8 over 7). The returned Button has no action yet; the caller sets onClick.
engine::Button& option(scene::Node parent, const char* name, float x, const char* caption, const char* note) {
    scene::Node node =
        ui::button(parent, name, {x, 0.55f, 0.2f}, kOptionSize, menutex::shared().option.normal, 7);
    ui::text(node, "Caption", caption, {0.0f, 0.3f, -0.1f}, over(kOptionCaption, 8));
    ui::text(node, "Note", note, {0.0f, -0.45f, -0.1f}, over(kOptionNote, 8));
    return look(node, menutex::shared().option);
}
}  // namespace

SettingsScreen buildSettingsScreen(scene::Node parent, engine::Camera& camera) {
    const menutex::MenuTextures& tex = menutex::shared();
    SettingsScreen out;
    scene::Node root = parent.child("Settings");
    // Moves the whole screen towards the camera, so even the veil, at local z 1, stays in front of
    // the menu's plane at z 0.
    root.at({0.0f, 0.0f, -2.0f});
    out.root = &root.object();

    // Wide enough for any window: it dims the menu and takes the rays meant for the buttons below.
    ui::button(root, "Veil", {0.0f, 0.0f, 1.0f}, {80.0f, 20.0f},
               engine::Material::createUnlit(engine::rgb(0x050A14, 0.75f)), 4);
    // The veil stays outside this node, so fitting the body to a narrow window does not shrink the
    // veil with it.
    scene::Node body = root.child("Body");
    body.with<ScreenFit>([&](ScreenFit& f) {
        f.camera = camera;
        // The panel is 9.6 wide, which leaves a margin of 0.2 on either side.
        f.designWidth = 10.0f;
    });
    ui::panel(body, "Panel", {0.0f, 0.0f, 0.6f}, {9.6f, 8.2f}, tex.panel, 5);
    ui::text(body, "Title", "SETTINGS", {0.0f, 3.2f, 0.0f},
             {0.8f, kGold, engine::TextAnchor::MiddleCenter, 8});
    ui::text(body, "SteeringCaption", "STEERING", {0.0f, 2.25f, 0.0f}, over(kHeading, 8));
    out.touch = &option(body, "Touch", -2.1f, "BUTTONS", "tap the arrows");
    out.gyro = &option(body, "Gyro", 2.1f, "TILT", "lean the phone");
    ui::text(body, "Hint", "kept for every race until you change it", {0.0f, -1.2f, 0.0f},
             over(kOptionNote, 8));

    scene::Node back = ui::labelledButton(body, "SettingsBack", {-2.2f, -2.75f, 0.2f}, {3.6f, 1.05f},
                                          tex.secondary.normal, "BACK", over(kSecondaryCaption, 8), 7);
    out.back = &look(back, tex.secondary);
    scene::Node save = ui::labelledButton(body, "save", {2.2f, -2.75f, 0.2f}, {3.6f, 1.05f},
                                          tex.primary.normal, "SAVE", over(kPrimaryCaption, 8), 7);
    look(save, tex.primary);
    out.save = &save.object();

    auto& mode = root.add<ControlMode>();
    mode.uiCamera = camera;
    mode.settingsPanel = root.object();
    mode.touchBtn = *out.touch;
    mode.gyroBtn = *out.gyro;
    out.controlMode = &mode;
    // The handlers hold a reference to the ControlMode on the root. The buttons are descendants of
    // that same root, so remove the component and its buttons together.
    out.touch->onClick = [&mode] { mode.touchButon(); };
    out.gyro->onClick = [&mode] { mode.gyroButton(); };
    out.back->onClick = [&mode] { mode.backButton(); };
    root.active(false);
    return out;
}

}  // namespace game
