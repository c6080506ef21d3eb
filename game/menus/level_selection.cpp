/*
 * Turns a choice of traffic into a background load of the race. Interface buttons arrive through
 * registered calls and pointer presses through a ray cast whose object name picks a handler. Both
 * mode buttons end in beginLoad(), whose routine fills asyncscene; that one handle is the lock
 * against further choices and the source of the progress bar's value.
 */
#include "game/menus/level_selection.h"

#include "engine/core/game_object.h"
#include "engine/core/wiring.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/button.h"
#include "engine/render/slider.h"
#include "game/ads/ads_controller.h"
#include "game/menus/menu_pointer.h"
#include "game/state/scene_names.h"

namespace game {

levelSelection::levelSelection() {
    registerCall("oneWayButton", [this] { oneWayButton(); });
    registerCall("twoWayButton", [this] { twoWayButton(); });
    registerCall("backButton", [this] { backButton(); });
    auto punchHit = [this] { menu::punch(menu::hitObject(*hit)); };  // run only after a hit
    presses_.on("dayLight", punchHit).on("Sunny", punchHit);
    // "OneWay", "TwoWay", "NightCity" and "UrbanCity" are known and do nothing: the mode is chosen
    // through the two interface buttons, and the race scene is always the highway.
    releases_.on("back", punchHit);
}

void levelSelection::awake() {
    engine::checkWired(*this, {WIRED_FIELD(uiCamera)});
    // Dropping the handle makes loading() false, so the mode buttons answer again.
    asyncscene.reset();
    if (loadingbar) loadingbar->gameObject().setActive(false);
}

void levelSelection::beginLoad() {
    if (loadingbar) loadingbar->gameObject().setActive(true);
    startRoutine(loadLevel());
}

void levelSelection::oneWayButton() {
    if (loading()) return;
    // trafficMode refers to the shared run state, not to a member of the panel, so the choice
    // outlives this scene. It is set before the load begins.
    trafficMode = 0;
    if (oneWay) oneWay->interactable = false;
    if (twoWay) twoWay->interactable = true;
    if (AdsController* ads = AdsController::find(world())) ads->HideAdmobBanner();
    beginLoad();
}

// Mirrors oneWayButton() with mode 1. The chosen button stops being interactable and the other
// becomes so, but loading() is what refuses a second choice.
void levelSelection::twoWayButton() {
    if (loading()) return;
    if (AdsController* ads = AdsController::find(world())) ads->HideAdmobBanner();
    if (loadingbar) loadingbar->gameObject().setActive(true);
    if (oneWay) oneWay->interactable = true;
    if (twoWay) twoWay->interactable = false;
    trafficMode = 1;
    beginLoad();
}

// Only swaps the two panels; a load already begun is not stopped.
void levelSelection::backButton() {
    if (TrafficModeSelection) TrafficModeSelection->setActive(false);
    if (CarSelection) CarSelection->setActive(true);
}

engine::Routine levelSelection::loadLevel() {
    // Set before the first wait, so that a second press in the same frame is already locked out.
    asyncscene = world().loadSceneAsync(kRaceSceneName);
    // With no handle loading() stays false, so a mode button can be pressed again.
    if (!asyncscene) co_return;
    co_await engine::waitFor(asyncscene);
}

void levelSelection::update() {
    if (asyncscene && loadingbar) loadingbar->setValue(asyncscene->progress());
    const engine::Input& input = world().service<engine::Input>();
    // Down is handled before up, so a tap that begins and ends within one frame still runs both in
    // order.
    if (input.pointerDown()) MouseDown(input.pointerPosition());
    if (input.pointerUp()) MouseUp(input.pointerPosition());
}

void levelSelection::MouseDown(glm::vec2 position) {
    // The cast refills hit each time, and the handlers read it, so they may run only after a name
    // came back.
    const auto name = menu::castAt(world(), WIRED(uiCamera), position, hit);
    if (!name) return;
    // The click sounds for whatever object was hit, even one whose name has no handler.
    menu::playClick();
    presses_.run(*name);
}

// Casts afresh where the pointer was let go, so the object under the release counts, not the one
// pressed.
void levelSelection::MouseUp(glm::vec2 position) {
    const auto name = menu::castAt(world(), WIRED(uiCamera), position, hit);
    if (name) releases_.run(*name);
}

}  // namespace game
