/*
 * Opens the publisher's page or swaps the menu panel for another screen. Each operation is
 * registered under its method's name, and an unset object skips just its own step.
 */
#include "game/menus/main_menu_new.h"

#include <string>

#include "engine/app/system_browser.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/ads/ads_controller.h"
#include "game/menus/store_links.h"

namespace game {

MainMenunew::MainMenunew() {
    registerCall("MoreappsButton", [this] { MoreappsButton(); });
    registerCall("SettingsButton", [this] { SettingsButton(); });
    registerCall("startButton", [this] { startButton(); });
}

void MainMenunew::MoreappsButton() {
    engine::SystemBrowser::of(world()).openUrl(std::string(storelinks::kDeveloperPage));
}

void MainMenunew::SettingsButton() {
    // Looked up twice, as each call finds the scene's facade on its own; no facade skips the ad step.
    if (AdsController* ads = AdsController::find(world())) ads->ShowOrbixAd();
    if (AdsController* ads = AdsController::find(world())) ads->HideAdmobBanner();
    // The banner is asked to hide before the control mode screen appears.
    if (controlMode) controlMode->setActive(true);
    if (MainMenuPanel) MainMenuPanel->setActive(false);
}

void MainMenunew::startButton() {
    if (MainMenuPanel) MainMenuPanel->setActive(false);
    // Deactivating this component's own object does not end the function, so the showcase is still
    // switched on afterwards.
    gameObject().setActive(false);
    if (ShowCase) ShowCase->setActive(true);
}

}  // namespace game
