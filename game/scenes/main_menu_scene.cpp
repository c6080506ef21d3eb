#include "game/scenes/main_menu_scene.h"

#include <functional>
#include <string>

#include "engine/core/world.h"
#include "engine/render/button.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/text_mesh.h"
#include "game/ads/ads_controller.h"
#include "game/content/bike_models.h"
#include "game/menus/car_selection_new.h"
#include "game/menus/level_selection.h"
#include "game/menus/main_menu.h"
#include "game/menus/menu_screens.h"
#include "game/menus/screen_fit.h"
#include "game/menus/set_ui_camer_scale.h"
#include "game/player/control_mode.h"
#include "game/scenes/ad_objects.h"
#include "game/scenes/level_selection_panel.h"
#include "game/scenes/main_menu_screen.h"
#include "game/scenes/menu_screen_style.h"
#include "game/scenes/settings_screen.h"
#include "game/scenes/sound_objects.h"
#include "game/scenes/wallet_label.h"

namespace game {

namespace {

using namespace menustyle;
constexpr const char* kMenuCamera = "Menu Camera";

// What the menu needs of the garage: its panel, the showcase the menu shows with it, and its start
// (to the traffic mode) and back (to the menu) actions.
struct GarageHook {
    engine::GameObject* root = nullptr;
    engine::GameObject* showCase = nullptr;
    std::function<void()> start;
    std::function<void()> back;
};

// STAND-IN until the garage screen lands: the chosen bike's name, the balance, START and BACK, with the
// garage's own start calls (banner at the bottom right, then the other network's advert) and back.
GarageHook buildGarageStandIn(scene::Node parent, engine::Camera& camera, engine::GameObject& mainMenuPanel,
                              engine::GameObject& trafficMode) {
    const menutex::MenuTextures& tex = menutex::shared();
    scene::Node root = parent.child("CarSelection");
    root.with<ScreenFit>([&](ScreenFit& f) {
        f.camera = camera;
        f.designWidth = 10.6f;
    });
    ui::panel(root, "Panel", {0.0f, 0.0f, 0.6f}, {10.2f, 8.4f}, tex.panel, 1);
    ui::text(root, "Title", "GARAGE", {0.0f, 3.3f, 0.0f}, kTitle);
    const int bike = CarSelectionNew::CarIndex;
    ui::text(root, "BikeName", content::bikeModel(bike >= 0 && bike < content::kBikeCount ? bike : 0).name,
             {0.0f, 1.6f, 0.0f}, {0.7f, kWhite, engine::TextAnchor::MiddleCenter, 3});
    buildWalletLabel(parent.object().world(), &root.transform(), {-1.0f, 0.3f, 0.0f}, 0.6f);
    scene::Node showCase = root.child("ShowCase");
    scene::Node start = ui::labelledButton(root, "StartBtn", {1.9f, -3.0f, 0.2f}, {3.8f, 1.2f},
                                           tex.primary.normal, "START", kPrimaryCaption, 2);
    scene::Node back = ui::labelledButton(root, "GarageBack", {-1.9f, -3.0f, 0.2f}, {3.8f, 1.2f},
                                          tex.secondary.normal, "BACK", kSecondaryCaption, 2);
    GarageHook hook;
    hook.root = &root.object();
    hook.showCase = &showCase.object();
    engine::Ref<engine::GameObject> garage(root.object()), menu(mainMenuPanel), traffic(trafficMode);
    engine::World* world = &parent.object().world();
    hook.start = [world, garage, traffic] {
        if (AdsController* ads = AdsController::find(*world)) {
            ads->ShowAdmobBannerBottomRight();
            ads->ShowOrbixAd();
        }
        if (garage) garage->setActive(false);
        if (traffic) traffic->setActive(true);
    };
    hook.back = [garage, menu] {
        if (garage) garage->setActive(false);
        if (menu) menu->setActive(true);
    };
    look(start, tex.primary).onClick = hook.start;
    look(back, tex.secondary).onClick = hook.back;
    root.active(false);
    return hook;
}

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
    GarageHook garage = buildGarageStandIn(screen.root, camera, *main.root, *traffic.root);

    main.menu->Adsmanager = ads;
    main.menu->controlMode = settings.root;
    main.menu->BIKESelection = garage.root;
    main.menu->ShowCase = garage.showCase;
    settings.controlMode->Adsmanager = ads;
    settings.controlMode->mainMenuPanel = main.root;
    traffic.selection->CarSelection = garage.root;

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
    stack.add("Garage", *garage.root, garage.back, garage.start);
    stack.add(
        "TrafficMode", *traffic.root, [selection] { selection->backButton(); },
        [selection] { selection->oneWayButton(); });
}

engine::Camera* menuCamera(engine::World& world) {
    engine::GameObject* g = world.find(kMenuCamera);
    return g ? g->getComponent<engine::Camera>() : nullptr;
}

}  // namespace game
