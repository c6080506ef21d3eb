#include "game/scenes/main_menu_scene.h"

#include "engine/core/world.h"
#include "engine/render/button.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "game/ads/ads_controller.h"
#include "game/builder/layers.h"
#include "game/garage/bike_selection.h"
#include "game/garage/car_selection_new.h"
#include "game/menus/level_selection.h"
#include "game/menus/main_menu.h"
#include "game/menus/menu_screens.h"
#include "game/menus/set_ui_camer_scale.h"
#include "game/player/control_mode.h"
#include "game/screens/classic_garage_screen.h"
#include "game/screens/garage_screen.h"
#include "game/screens/garage_showroom.h"
#include "game/screens/level_selection_panel.h"
#include "game/screens/loading_screen.h"
#include "game/screens/main_menu_screen.h"
#include "game/screens/settings_screen.h"
#include "game/screens/shop_screen.h"
#include "game/shop/tweens.h"
#include "game/state/run_state.h"
#include "game/templates/ad_objects.h"
#include "game/templates/sound_objects.h"
#include "game/ui/menu_screen_style.h"
#include "game/ui/pad_focus_frame.h"

namespace game {

namespace {

using namespace menustyle;
constexpr const char* kMenuCamera = "Menu Camera";
// The classic garage has a camera of its own, far from the menu camera's box.
constexpr glm::vec3 kClassicGarageOrigin{0.0f, 4500.0f, 0.0f};
constexpr float kSkyDepth = -2.0f;       // drawn first
constexpr float kShowroomDepth = -1.0f;  // over the sky, under the menu camera

void setActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (object) object->setActive(on);
}

}  // namespace

void buildMainMenuScene(engine::World& world) {
    engine::World::BuildScope scope(world);
    buildSoundController(world);
    buildAdObjects(world);
    engine::GameObject* ads = world.find("AdsController");

    ui::ScreenCamera view;
    // The menu camera draws over the sky and the garage's showroom, each drawn by a camera of its own.
    view.clear = engine::CameraClearFlags::DepthOnly;
    view.depth = 0.0f;
    ui::Screen screen = ui::screen(world, "MenuUI", {0.0f, 3000.0f, 0.0f}, kMenuCamera, view);
    engine::Camera& camera = *screen.camera;
    camera.backgroundColor = engine::rgb(0x0B1426);
    camera.gameObject().addComponent<setUICamerScale>().cam = camera;
    // The sky behind every screen, wide enough for any window, on a camera that draws it first.
    ui::panel(screen.root, "Backdrop", {0.0f, 0.0f, 8.0f}, {80.0f, 26.0f},
              engine::Material::createUnlit(glm::vec4(1.0f), menutex::shared().backdrop), -10)
        .layer(layers::MenuSky);
    ui::Node skyView = screen.root.child("Sky Camera").at({0.0f, 0.0f, -20.0f});
    auto& sky = skyView.add<engine::Camera>();
    sky.orthographic = true;
    sky.orthographicSize = 5.0f;
    sky.farClipPlane = 60.0f;
    sky.depth = kSkyDepth;
    sky.clearFlags = engine::CameraClearFlags::SolidColor;
    sky.backgroundColor = engine::rgb(0x0B1426);
    sky.cullingMask = layers::bit(layers::MenuSky);

    MainMenuScreen main = buildMainMenuScreen(screen.root, camera);
    SettingsScreen settings = buildSettingsScreen(screen.root, camera);
    LevelSelectionPanel traffic = buildLevelSelectionPanel(screen.root, camera);
    GarageScreen garage = buildGarageScreen(screen);
    ShopScreen shop = buildShopScreen(screen, main.root);
    garage.garage->MainmenuPanel = main.root;
    // The garage's flat backdrop gives way to the showroom behind it.
    if (engine::Transform* flat = garage.root->transform().find("Backdrop"))
        flat->gameObject().setActive(false);
    buildGarageShowroom(screen, *garage.root, state::choices.CarIndex, kShowroomDepth);
    ClassicGarageScreen classic =
        buildClassicGarageScreen(world, kClassicGarageOrigin, {main.root, main.root, nullptr, nullptr});
    const LoadingScreen loading = buildLoadingScreen(ui::Node(*classic.screenRoot), {0.0f, 0.0f, -2.0f});
    classic.garage->BgMain = loading.BgMain;
    classic.garage->loadingLevelObj = loading.loadingLevelObj;
    garage.garage->trafficModePanel = traffic.root;

    main.menu->Adsmanager = ads;
    main.menu->controlMode = settings.root;
    main.menu->BIKESelection = garage.root;
    main.menu->ShowCase = garage.showcase;
    main.menu->storeObject = shop.root;
    settings.controlMode->Adsmanager = ads;
    settings.controlMode->mainMenuPanel = main.root;
    traffic.selection->CarSelection = garage.root;

    // The main menu's way to the classic garage, as PLAY's to the garage: the banner goes with the menu.
    engine::Ref<engine::GameObject> menuPanel(*main.root), classicRoot(*classic.root);
    engine::Ref<engine::GameObject> adsObject(ads);
    engine::Ref<engine::GameObject> showcase(*classic.showcase), priceTag(*classic.priceTag);
    main.classicGarageButton->onClick = [menuPanel, classicRoot, showcase, adsObject] {
        if (adsObject)
            if (auto* facade = adsObject->getComponent<AdsController>()) facade->HideAdmobBanner();
        setActive(menuPanel, false);
        setActive(classicRoot, true);
        setActive(showcase, true);  // its "back" hid it
    };

    // Entrances: the screens and dialogs slide in each time they open (the shop and the classic
    // garage's dialogs bring their own).
    settings.root->addComponent<tweens>().buttonTween = tweens::Tweenbuttons::bringToTop;
    traffic.root->addComponent<tweens>().buttonTween = tweens::Tweenbuttons::bringToDown;
    for (engine::GameObject* dialog :
         {garage.buyConfirm, garage.notEnoughToBuy, garage.notEnoughToUpgrade, garage.upgradeDone})
        dialog->addComponent<tweens>().buttonTween = tweens::Tweenbuttons::bringToTop;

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
    // Backspace closes an open dialog before it leaves the garage; Enter starts only without one.
    stack.add(
        "Garage", *garage.root,
        [bikes] {
            if (!bikes->closeDialog()) bikes->backbtn();
        },
        [bikes] {
            if (!bikes->dialogOpen()) bikes->startbtn();
        });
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
    // The classic garage and, over it, its three dialogs: Backspace does what their back buttons do.
    stack.add("ClassicGarage", *classic.root,
              [menuPanel, classicRoot, showcase] {
                  setActive(menuPanel, true);  // "back"
                  setActive(classicRoot, false);
                  setActive(showcase, false);
              },
              {});
    auto backToClassic = [classicRoot](engine::GameObject* dialog) {
        engine::Ref<engine::GameObject> d(*dialog);
        return [classicRoot, d] {
            setActive(classicRoot, true);
            setActive(d, false);
        };
    };
    stack.add("BuyPopUp", *classic.buyPopUp.root, backToClassic(classic.buyPopUp.root), {});
    stack.add("CoinPacks", *classic.InAPPMenu.root, backToClassic(classic.InAPPMenu.root), {});
    auto freeBack = backToClassic(classic.freeCoinsPanel.root);
    stack.add("FreeCoins", *classic.freeCoinsPanel.root,
              [freeBack, priceTag] {
                  freeBack();
                  if (state::choices.BIKEIndex != 0) setActive(priceTag, true);  // what its "BACK" does
              },
              {});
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
