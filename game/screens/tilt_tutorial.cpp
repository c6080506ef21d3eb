/*
 * Builds the tilt hint as a screen of its own: a panel with two lines of text, and a TiltTuto on
 * the root that is given the hint's node and the race controller.
 */
#include "game/screens/tilt_tutorial.h"

#include "engine/core/world.h"
#include "game/player/tilt_tuto.h"
#include "game/race/game_play_controller.h"
#include "game/ui/menu_button.h"
#include "game/ui/menu_textures.h"
#include "game/ui/style.h"

namespace game {

engine::GameObject& buildTiltTutorial(engine::World& world, GamePlayController& controller) {
    engine::World::BuildScope scope(world);
    ui::ScreenCamera view;
    view.depth = 5.0f;  // over the HUD
    ui::Screen screen = ui::screen(world, "TiltTuto", {0.0f, 6000.0f, 0.0f}, "Tilt Hint Camera", view);
    // Panel and texts share this one node, so the reference handed to TiltTuto covers the whole
    // hint.
    scene::Node hint = screen.root.child("Description").at({0.0f, 1.9f, 0.0f});
    // Lies at z 0.5, behind both texts at z 0.
    ui::panel(hint, "Panel", {0.0f, 0.0f, 0.5f}, {7.0f, 2.4f}, menutex::shared().panel, 1);
    ui::text(hint, "Title", "TILT TO STEER", {0.0f, 0.45f, 0.0f},
             {0.7f, style::gold, engine::TextAnchor::MiddleCenter, 3});
    ui::text(hint, "Hint", "lean the phone left or right", {0.0f, -0.45f, 0.0f},
             {0.4f, style::white, engine::TextAnchor::MiddleCenter, 3});
    auto& tuto = screen.root.add<TiltTuto>();
    tuto.description = hint.object();
    tuto.controller = controller;
    return screen.root.object();
}

}  // namespace game
