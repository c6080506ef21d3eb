#include "game/scenes/main_menu_scene.h"

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "game/garage/car_selection_new.h"
#include "game/menus/level_selection.h"
#include "game/menus/main_menu.h"
#include "game/menus/menu_screens.h"
#include "game/menus/set_ui_camer_scale.h"
#include "game/player/control_mode.h"
#include "game/scenes/ad_objects.h"
#include "game/scenes/garage_screen.h"
#include "game/scenes/level_selection_panel.h"
#include "game/scenes/main_menu_screen.h"
#include "game/scenes/menu_screen_style.h"
#include "game/scenes/pad_focus_frame.h"
#include "game/scenes/settings_screen.h"
#include "game/scenes/shop_screen.h"
#include "game/scenes/sound_objects.h"

namespace game {

namespace {

using namespace menustyle;
constexpr const char* kMenuCamera = "Menu Camera";

}  // namespace

void buildMainMenuScene(engine::World& world) {
    engine::World::BuildScope scope(world);
    buildSoundController(world);
    buildAdObjects(world);
    engine::GameObject* ads = world.find("AdsController");

    ui::ScreenCamera view;
    view.clear = engine::CameraClearFlags::SolidColor;
    view.depth = 0.0f;
    ui::Screen screen = ui::screen(world, "MenuUI", {0.0f, 3000.0f, 0.0f}, kMenuCamera, view);
    engine::Camera& camera = *screen.camera;
    camera.backgroundColor = engine::rgb(0x0B1426);
    camera.gameObject().addComponent<setUICamerScale>().cam = camera;
    // The sky behind every screen, wide enough for any window.
    ui::panel(screen.root, "Backdrop", {0.0f, 0.0f, 8.0f}, {80.0f, 26.0f},
              engine::Material::createUnlit(glm::vec4(1.0f), menutex::shared().backdrop), -10);

    MainMenuScreen main = buildMainMenuScreen(screen.root, camera);
    SettingsScreen settings = buildSettingsScreen(screen.root, camera);
    LevelSelectionPanel traffic = buildLevelSelectionPanel(screen.root, camera);
    GarageScreen garage = buildGarageScreen(screen);
    ShopScreen shop = buildShopScreen(screen, main.root);
    garage.garage->MainmenuPanel = main.root;
    garage.garage->trafficModePanel = traffic.root;

    main.menu->Adsmanager = ads;
    main.menu->controlMode = settings.root;
    main.menu->BIKESelection = garage.root;
    main.menu->ShowCase = garage.showcase;
    main.menu->storeObject = shop.root;
    settings.controlMode->Adsmanager = ads;
    settings.controlMode->mainMenuPanel = main.root;
    traffic.selection->CarSelection = garage.root;

    // The settings wake with the scene, so that the stored control mode is the race's even when the
    // player never opens them; the stack hides them again before the first frame is drawn.
    settings.root->setActive(true);

    auto& stack = screen.root.add<MenuScreens>();
    MainMenu* menu = main.menu;
    ControlMode* mode = settings.controlMode;
    levelSelection* selection = traffic.selection;
    engine::Ref<engine::GameObject> settingsRoot(*settings.root);
    stack.add("MainMenu", *main.root, {}, [menu] { menu->release("Play"); });
    stack.add(
        "Settings", *settings.root, [mode] { mode->backButton(); },
        [settingsRoot] {
            if (settingsRoot) settingsRoot->setActive(false);  // SAVE closes the screen
        });
    CarSelectionNew* bikes = garage.garage;
    stack.add(
        "Garage", *garage.root, [bikes] { bikes->backbtn(); }, [bikes] { bikes->startbtn(); });
    engine::Ref<engine::GameObject> menuRoot(*main.root), shopRoot(*shop.root);
    stack.add("Store", *shop.root,
              [menuRoot, shopRoot] {
                  if (menuRoot) menuRoot->setActive(true);  // what the shop's own back does
                  if (shopRoot) shopRoot->setActive(false);
              },
              {});
    stack.add(
        "TrafficMode", *traffic.root, [selection] { selection->backButton(); },
        [selection] { selection->oneWayButton(); });
    buildPadFocus(screen.root, [&stack] {
        const MenuScreens::Entry* top = stack.top();
        return top ? top->root.get() : nullptr;
    });
}

engine::Camera* menuCamera(engine::World& world) {
    engine::GameObject* g = world.find(kMenuCamera);
    return g ? g->getComponent<engine::Camera>() : nullptr;
}

}  // namespace game
