#include "game/screens/main_menu_screen.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/render/text_mesh.h"
#include "game/menus/main_menu.h"
#include "game/shop/tweens.h"
#include "game/ui/menu_button.h"
#include "game/ui/menu_textures.h"
#include "game/ui/style.h"
#include "game/ui/ui_kit.h"

namespace game {

namespace {
constexpr glm::vec2 kPlaySize{7.6f, 1.5f};
constexpr glm::vec2 kButtonSize{3.7f, 1.05f};
constexpr float kColumnX = 1.95f;
}  // namespace

MainMenuScreen buildMainMenuScreen(scene::Node parent, engine::Camera& camera) {
    const menutex::MenuTextures& tex = menutex::shared();
    MainMenuScreen out;
    scene::Node panel = parent.child("MainMenuPanel");
    out.root = &panel.object();
    ui::fitWidth(panel, camera, 9.0f);

    ui::text(panel, "Title", "LANESPLIT", {0.0f, 3.1f, 0.0f},
             {1.35f, style::gold, engine::TextAnchor::MiddleCenter, 3});
    ui::text(panel, "Tagline", "ENDLESS HIGHWAY RIDER", {0.0f, 2.25f, 0.0f}, style::heading);

    scene::Node play = ui::labelledButton(panel, "Play", {0.0f, 0.8f, 0.2f}, kPlaySize, tex.primary.normal,
                                          "PLAY", {0.8f, style::ink, engine::TextAnchor::MiddleCenter, 3}, 2);
    ui::menuLook(play, tex.primary);
    // The other buttons two by two under PLAY.
    auto small = [&](const char* name, float x, float y, const char* caption) {
        scene::Node b = ui::labelledButton(panel, name, {x, y, 0.2f}, kButtonSize, tex.secondary.normal,
                                           caption, style::secondaryCaption, 2);
        ui::menuLook(b, tex.secondary);
        return b;
    };
    scene::Node settings = small("settings", -kColumnX, -0.65f, "SETTINGS");
    scene::Node store = small("Store", kColumnX, -0.65f, "SHOP");
    scene::Node more = small("more", -kColumnX, -1.95f, "MORE GAMES");
    // The caption names what the next press does; the volume starts full in every run. A small line
    // under the button says how things stand, so that the caption reads as the action it is.
    scene::Node sound = small("sound", kColumnX, -1.95f, "Sound Off");
    engine::TextMesh& soundNow =
        ui::text(sound, "SoundNow", MainMenu::soundStateText(true), {0.0f, -0.66f, -0.1f},
                 {0.19f, style::soft, engine::TextAnchor::MiddleCenter, 2});
    // The classic garage: a full-width row under the others, its own way to the bikes.
    scene::Node classic =
        ui::labelledButton(panel, "ClassicGarage", {0.0f, -3.25f, 0.2f}, {kPlaySize.x, kButtonSize.y},
                           tex.secondary.normal, "CLASSIC GARAGE", style::secondaryCaption, 2);
    out.classicGarageButton = &ui::menuLook(classic, tex.secondary);

#ifndef __EMSCRIPTEN__
    // A desktop build is left from its menu too (a browser tab is closed by the browser).
    scene::Node quit = small("quit", 0.0f, -4.3f, "QUIT");
    quit.add<tweens>().buttonTween = tweens::Tweenbuttons::bringToDown;
    out.quit = &quit.object();
#endif

    // Each time the menu shows, its rows slide in from alternate sides. The ease overshoots its rest, so
    // each row moves sideways only and both buttons of a row come from the same side: they travel in
    // step and never cross each other or another row.
    const std::pair<scene::Node*, tweens::Tweenbuttons> entrances[] = {
        {&play, tweens::Tweenbuttons::slideToRightSide},  {&settings, tweens::Tweenbuttons::slideToLeftSide},
        {&store, tweens::Tweenbuttons::slideToLeftSide},  {&more, tweens::Tweenbuttons::slideToRightSide},
        {&sound, tweens::Tweenbuttons::slideToRightSide}, {&classic, tweens::Tweenbuttons::slideToLeftSide}};
    for (const auto& [node, kind] : entrances) node->add<tweens>().buttonTween = kind;

    auto& menu = panel.add<MainMenu>();
    menu.MainMenuPanel = panel.object();
    menu.uiCamera = camera;
    menu.sound = sound.object().transform().find("Caption")->gameObject().getComponent<engine::TextMesh>();
    menu.soundNow = soundNow;
    out.menu = &menu;
    out.play = &play.object();
    out.settings = &settings.object();
    out.more = &more.object();
    out.store = &store.object();
    out.sound = &sound.object();
    out.classicGarage = &classic.object();
    out.soundLabel = menu.sound.get();
    return out;
}

}  // namespace game
