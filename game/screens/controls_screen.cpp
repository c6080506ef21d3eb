/*
 * Lays out the key-binding page and wires it to one ControlsPanel on its root. The builder makes a
 * row for each action, stores each slot's caption in panel.rows, and gives the slot a click
 * handler that calls listen with its action and column. Reset goes through the same component,
 * while BACK only deactivates the page. The handlers run long after the builder has returned, so
 * they must not hold its locals by reference.
 */
#include "game/screens/controls_screen.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/render/button.h"
#include "engine/render/material.h"
#include "engine/render/text_mesh.h"
#include "game/menus/controls_panel.h"
#include "game/progress/control_bindings.h"
#include "game/ui/menu_button.h"
#include "game/ui/menu_textures.h"
#include "game/ui/style.h"

namespace game {

namespace {
// Row a is centred at 2.65 - 0.66 * a, and slots 0.56 high leave 0.1 between rows. Index 7 lands
// at -1.97; index 8 would land at -2.63 with its lower edge at -2.91, running into the message
// line centred at -2.95.
constexpr float kRowTop = 2.65f;
constexpr float kRowStep = 0.66f;
// Key slots 1.55 wide at these centres stay 0.15 apart, and the second ends at 1.625, just short
// of the controller slot's left edge at 1.75.
constexpr float kKeyX[] = {-0.85f, 0.85f};
constexpr glm::vec2 kKeySize{1.55f, 0.56f};
constexpr float kPadX = 3.2f;
constexpr glm::vec2 kPadSize{2.9f, 0.56f};
// Over the settings (sorting 7 and 8): the page's own surfaces draw above them.
constexpr int kFace = 11;
const ui::TextStyle kSlot{0.26f, style::white, engine::TextAnchor::MiddleCenter, kFace + 1};
const ui::TextStyle kPadSlot{0.21f, style::white, engine::TextAnchor::MiddleCenter, kFace + 1};
const ui::TextStyle kName{0.3f, style::white, engine::TextAnchor::MiddleLeft, kFace + 1};
}  // namespace

ControlsScreen buildControlsScreen(scene::Node parent) {
    const menutex::MenuTextures& tex = menutex::shared();
    ControlsScreen out;
    scene::Node root = parent.child("Controls");
    root.at({0.0f, 0.0f, -0.5f});
    out.root = &root.object();
    ui::button(root, "ControlsVeil", {0.0f, 0.0f, 0.3f}, {80.0f, 20.0f},
               engine::Material::createUnlit(engine::rgb(0x050A14, 0.92f)), kFace - 2);
    ui::panel(root, "ControlsPanelFace", {0.0f, 0.2f, 0.25f}, {9.6f, 9.0f}, tex.panel, kFace - 1);
    ui::text(root, "ControlsTitle", "CONTROLS", {0.0f, 4.05f, 0.0f},
             {0.7f, style::gold, engine::TextAnchor::MiddleCenter, kFace + 1});
    const ui::TextStyle heading = style::over(style::heading, kFace + 1);
    ui::text(root, "KeysCaption", "KEYS", {0.0f, 3.3f, 0.0f}, heading);
    ui::text(root, "PadCaption", "CONTROLLER", {kPadX, 3.3f, 0.0f}, heading);

    auto& panel = root.add<ControlsPanel>();
    out.panel = &panel;
    const engine::ActionMap defaults = controls::defaults();
    // Sized before the loop, because the slot lambda writes into rows by index and does not grow
    // the vector.
    panel.rows.resize(static_cast<size_t>(controls::kActionCount));
    for (int a = 0; a < controls::kActionCount; ++a) {
        const float y = kRowTop - kRowStep * static_cast<float>(a);
        ui::text(root, "Action" + std::to_string(a), defaults.action(a).name, {-4.45f, y, 0.0f}, kName);
        auto slot = [&](const std::string& name, float x, glm::vec2 size, ControlsPanel::Column column) {
            scene::Node node = ui::button(root, name, {x, y, 0.2f}, size, tex.secondary.normal, kFace);
            panel.rows[static_cast<size_t>(a)][static_cast<size_t>(column)] = ui::text(
                node, "Caption", "", {0.0f, 0.0f, -0.1f}, column == ControlsPanel::Pad ? kPadSlot : kSlot);
            // The action and column are copied, since both are gone by the time of a click; panel
            // refers to the component itself, which sits on the page's root.
            ui::menuLook(node, tex.secondary).onClick = [&panel, a, column] { panel.listen(a, column); };
        };
        slot("Key" + std::to_string(a) + "_0", kKeyX[0], kKeySize, ControlsPanel::FirstKey);
        slot("Key" + std::to_string(a) + "_1", kKeyX[1], kKeySize, ControlsPanel::SecondKey);
        slot("Pad" + std::to_string(a), kPadX, kPadSize, ControlsPanel::Pad);
    }
    panel.message = ui::text(root, "ControlsMessage", "", {0.0f, -2.95f, 0.0f},
                             {0.3f, style::gold, engine::TextAnchor::MiddleCenter, kFace + 1});

    out.reset = &ui::menuButton(root, "ResetControls", {2.2f, -3.75f, 0.2f}, {3.6f, 0.95f}, tex.secondary,
                                "RESET CONTROLS",
                                {0.34f, style::white, engine::TextAnchor::MiddleCenter, kFace + 1}, kFace);
    out.reset->onClick = [&panel] { panel.resetToDefaults(); };
    out.back = &ui::menuButton(root, "ControlsBack", {-2.2f, -3.75f, 0.2f}, {3.6f, 0.95f}, tex.primary,
                               "BACK", style::over(style::primaryCaption, kFace + 1), kFace);
    // A weak handle, tested at click time, so BACK does nothing once the page object is gone.
    engine::Ref<engine::GameObject> page(*out.root);
    out.back->onClick = [page] {
        if (page) page->setActive(false);
    };
    root.active(false);
    return out;
}

}  // namespace game
