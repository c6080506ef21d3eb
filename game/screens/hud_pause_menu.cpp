/*
 * Lays out the pause menu as a single subtree under the HUD root and hands back plain pointers to
 * that root and to the faces of its buttons. No press handler is set here: the names given to the
 * buttons and the returned renderers are what the HUD works with. The subtree is switched off once
 * built, so showing the menu means activating the root.
 */
#include "engine/render/button.h"
#include "engine/render/color.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/screens/hud_groups.h"
#include "game/ui/faced_button.h"
#include "game/ui/hud_textures.h"
#include "game/ui/style.h"
#include "game/ui/ui_kit.h"

namespace game {

namespace {
constexpr glm::vec2 kMenuButton{4.6f, 1.3f};
}  // namespace

PauseMenu buildPauseMenu(scene::Node hudRoot, const hudtex::HudTextures& tex) {
    using engine::TextAnchor;
    PauseMenu out;
    scene::Node menu = hudRoot.child("PauseMenu").at({0.0f, 0.0f, -3.0f});
    {
        // The menu node stands at z -3, so this overlay, 0.5 behind the texts, is at -2.5 in the
        // HUD root's space.
        scene::Node dim =
            ui::panel(menu, "PauseOverlay", {0.0f, 0.0f, 0.5f}, {60.0f, 14.0f},
                      engine::Material::createUnlit(engine::rgb(0x060b12, 0.66f)), kMenuBacking);
        // Same 60 by 14 as the panel, so that the whole dimmed area takes presses; resize the two
        // together.
        dim.box({60.0f, 14.0f, 0.1f});
        // Swallows presses, so that the race controls under the dimmed screen stay still.
        dim.add<engine::Button>().transition = false;
        ui::text(menu, "PausedTitle", "PAUSED", {0.0f, 3.2f, 0.0f},
                 {1.1f, style::hudAccent, TextAnchor::MiddleCenter, kMenuText});
    }
    // Their faces are swapped by the HUD's dispatch.
    static_assert(kMenuText == kMenuFace + 1, "a faced button's caption is drawn one over its face");
    auto menuButton = [&](const char* name, const char* caption, float y) {
        return ui::facedButton(menu, name, {0.0f, y, 0.0f}, kMenuButton, tex.menu.normal, caption,
                               {0.55f, kMenuFace})
            .node;
    };
    // Rows step down by 1.5 and a button is 1.3 tall, which leaves a gap of 0.2.
    scene::Node resume = menuButton("resume", "RESUME", 1.6f);
    scene::Node restart = menuButton("PlayAgain", "RESTART", 0.1f);
    ui::pressLook(restart,
                  {tex.menu.normal, tex.menu.pressed});  // its pressed look; the dispatch acts on its name
    scene::Node toMenu = menuButton("mainmenu", "MAIN MENU", -1.4f);
    scene::Node share = menuButton("fShare", "SHARE", -2.9f);
    menu.active(false);

    out.root = &menu.object();
    out.resumeFace = &resume.renderer();
    out.playAgainFace = &restart.renderer();
    out.mainMenuFace = &toMenu.renderer();
    out.shareFace = &share.renderer();
    return out;
}

}  // namespace game
