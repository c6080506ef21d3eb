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
#include "game/shop/buy_pop_up.h"
#include "game/shop/free_coins_ad_promotion.h"
#include "game/shop/inapp_purchases.h"
#include "game/shop/purchase_items.h"
#include "game/shop/tweens.h"
#include "game/state/run_state.h"
#include "game/templates/ad_objects.h"
#include "game/templates/sound_objects.h"
#include "game/ui/menu_button.h"
#include "game/ui/menu_textures.h"
#include "game/ui/pad_focus_frame.h"
#include "game/ui/style.h"

namespace game {

namespace {

constexpr const char* kMenuCamera = "Menu Camera";
// The classic garage has a camera of its own, far from the menu camera's box.
constexpr glm::vec3 kClassicGarageOrigin{0.0f, 4500.0f, 0.0f};
constexpr float kSkyDepth = -2.0f;       // drawn first
constexpr float kShowroomDepth = -1.0f;  // over the sky, under the menu camera

void setActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (object) object->setActive(on);
}

// The menu camera, and the sky behind every screen on a camera of its own.
ui::Screen menuScreen(engine::World& world) {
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
    return screen;
}

struct Screens {
    MainMenuScreen main;
    SettingsScreen settings;
    LevelSelectionPanel traffic;
    GarageScreen garage;
    ShopScreen shop;
    ClassicGarageScreen classic;
};

// Every screen of the menu, each given the others it leads to.
Screens buildScreens(engine::World& world, const ui::Screen& screen, engine::GameObject* ads) {
    engine::Camera& camera = *screen.camera;
    Screens m;
    m.main = buildMainMenuScreen(screen.root, camera);
    m.settings = buildSettingsScreen(screen.root, camera);
    m.traffic = buildLevelSelectionPanel(screen.root, camera);
    m.garage = buildGarageScreen(screen);
    m.shop = buildShopScreen(screen, m.main.root);
    m.garage.garage->MainmenuPanel = m.main.root;
    // The garage's flat backdrop gives way to the showroom behind it.
    if (engine::Transform* flat = m.garage.root->transform().find("Backdrop"))
        flat->gameObject().setActive(false);
    buildGarageShowroom(screen, *m.garage.root, state::choices.CarIndex, kShowroomDepth);
    m.classic =
        buildClassicGarageScreen(world, kClassicGarageOrigin, {m.main.root, m.main.root, nullptr, nullptr});
    const LoadingScreen loading = buildLoadingScreen(ui::Node(*m.classic.screenRoot), {0.0f, 0.0f, -2.0f});
    m.classic.garage->BgMain = loading.BgMain;
    m.classic.garage->loadingLevelObj = loading.loadingLevelObj;
    m.garage.garage->trafficModePanel = m.traffic.root;

    m.main.menu->Adsmanager = ads;
    m.main.menu->controlMode = m.settings.root;
    m.main.menu->BIKESelection = m.garage.root;
    m.main.menu->ShowCase = m.garage.showcase;
    m.main.menu->storeObject = m.shop.root;
    m.settings.controlMode->Adsmanager = ads;
    m.settings.controlMode->mainMenuPanel = m.main.root;
    m.traffic.selection->CarSelection = m.garage.root;

    // The main menu's way to the classic garage, as PLAY's to the garage: the banner goes with the menu.
    engine::Ref<engine::GameObject> menuPanel(*m.main.root), classicRoot(*m.classic.root);
    engine::Ref<engine::GameObject> adsObject(ads);
    engine::Ref<engine::GameObject> showcase(*m.classic.showcase);
    m.main.classicGarageButton->onClick = [menuPanel, classicRoot, showcase, adsObject] {
        if (adsObject)
            if (auto* facade = adsObject->getComponent<AdsController>()) facade->HideAdmobBanner();
        setActive(menuPanel, false);
        setActive(classicRoot, true);
        setActive(showcase, true);  // its "back" hid it
    };

    return m;
}

void entrances(const Screens& m) {
    // Entrances: the screens and dialogs slide in each time they open (the shop and the classic
    // garage's dialogs bring their own).
    m.settings.root->addComponent<tweens>().buttonTween = tweens::Tweenbuttons::bringToTop;
    m.traffic.root->addComponent<tweens>().buttonTween = tweens::Tweenbuttons::bringToDown;
    for (engine::GameObject* dialog :
         {m.garage.buyConfirm, m.garage.notEnoughToBuy, m.garage.notEnoughToUpgrade, m.garage.upgradeDone})
        dialog->addComponent<tweens>().buttonTween = tweens::Tweenbuttons::bringToTop;

    // The settings wake with the scene, so that the stored control mode is the race's even when the
    // player never opens them; the stack hides them again before the first frame is drawn.
    m.settings.root->setActive(true);
}

// The keyboard's and the pad's ways through the screens: Backspace is each screen's own back action.
void screenStack(const ui::Screen& screen, const Screens& m) {
    auto& stack = screen.root.add<MenuScreens>();
    MainMenu* menu = m.main.menu;
    ControlMode* mode = m.settings.controlMode;
    levelSelection* selection = m.traffic.selection;
    engine::Ref<engine::GameObject> settingsRoot(*m.settings.root);
    stack.add("MainMenu", *m.main.root, {}, [menu] { menu->release("Play"); });
    stack.add(
        "Settings", *m.settings.root, [mode] { mode->backButton(); },
        [settingsRoot] {
            if (settingsRoot) settingsRoot->setActive(false);  // SAVE closes the screen
        });
    CarSelectionNew* bikes = m.garage.garage;
    // Backspace closes an open dialog before it leaves the garage; Enter starts only without one.
    stack.add(
        "Garage", *m.garage.root,
        [bikes] {
            if (!bikes->closeDialog()) bikes->backbtn();
        },
        [bikes] {
            if (!bikes->dialogOpen()) bikes->startbtn();
        });
    // The other screens' Backspace is what their own back buttons do.
    PurchaseItems* store = m.shop.shop;
    stack.add("Store", *m.shop.root, [store] { store->back(); }, {});
    stack.add(
        "TrafficMode", *m.traffic.root, [selection] { selection->backButton(); },
        [selection] { selection->oneWayButton(); });
    BIKESelection* classicGarage = m.classic.garage;
    stack.add("ClassicGarage", *m.classic.root, [classicGarage] { classicGarage->backToMenu(); }, {});
    buyPopUP* popUp = m.classic.buyPopUp.popUp;
    stack.add("BuyPopUp", *m.classic.buyPopUp.root, [popUp] { popUp->backToGarage(); }, {});
    InappPurchases* packs = m.classic.InAPPMenu.panel;
    stack.add("CoinPacks", *m.classic.InAPPMenu.root, [packs] { packs->back(); }, {});
    freeCoinsADpromotion* freeCoins = m.classic.freeCoinsPanel.panel;
    stack.add("FreeCoins", *m.classic.freeCoinsPanel.root, [freeCoins] { freeCoins->back(); }, {});
    buildPadFocus(screen.root, [&stack] {
        const MenuScreens::Entry* top = stack.top();
        return top ? top->root.get() : nullptr;
    });
}

}  // namespace

void buildMainMenuScene(engine::World& world) {
    engine::World::BuildScope scope(world);
    buildSoundController(world);
    buildAdObjects(world);
    engine::GameObject* ads = world.find("AdsController");
    const ui::Screen screen = menuScreen(world);
    const Screens screens = buildScreens(world, screen, ads);
    entrances(screens);
    screenStack(screen, screens);
}

engine::Camera* menuCamera(engine::World& world) {
    engine::GameObject* g = world.find(kMenuCamera);
    return g ? g->getComponent<engine::Camera>() : nullptr;
}

}  // namespace game
