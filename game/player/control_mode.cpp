#include "game/player/control_mode.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/wiring.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/button.h"
#include "engine/storage/key_value_store.h"
#include "game/ads/ads_controller.h"
#include "game/menus/menu_pointer.h"
#include "game/progress/saved_keys.h"
#include "game/progress/stored_values.h"

namespace game {

namespace {
ControlMode::Mode storedMode(const engine::KeyValueStore& store) {
    return stored::switchValue(store, keys::ControMode) != 0 ? ControlMode::Gyro : ControlMode::Touchs;
}
}  // namespace

ControlMode::ControlMode() {
    registerCall("touchButon", [this] { touchButon(); });
    registerCall("gyroButton", [this] { gyroButton(); });
    registerCall("backButton", [this] { backButton(); });
    // The two choices act on release, where a press that slid off them does nothing.
    auto punchHit = [this] {
        if (hit) menu::punch(menu::hitObject(*hit));
    };
    auto close = [this] { gameObject().setActive(false); };
    // SAVE closes on its press, once every behaviour has seen this frame's press: the menu beneath then
    // knows the press was not its own and does not act on the release that follows.
    presses_.on("save", [this] { closeAtFrameEnd_ = true; }).on("dayLight", punchHit).on("Sunny", punchHit);
    releases_.on("save", punchHit)
        .on("Touch", [this] { store(Touchs); })
        .on("Gyro", [this] { store(Gyro); })
        .on("NightCity", close)
        .on("UrbanCity", close);
}

// For Gyro the tilt button goes dead and the touch button live. A button that is not wired is
// skipped.
void ControlMode::showSelected(Mode m) {
    // The chosen mode's button cannot be pressed again.
    if (gyroBtn) gyroBtn->interactable = m != Gyro;
    if (touchBtn) touchBtn->interactable = m != Touchs;
}

void ControlMode::store(Mode m) {
    mode = m;
    keys::set(world().service<engine::KeyValueStore>(), keys::ControMode, m == Gyro ? 1 : 0);
}

void ControlMode::awake() {
    engine::checkWired(*this, {WIRED_FIELD(uiCamera)});
    mode = storedMode(world().service<engine::KeyValueStore>());
    showSelected(mode);
}

void ControlMode::start() {
    // Picks up a value written between awake and start. The buttons keep the look awake gave them.
    mode = storedMode(world().service<engine::KeyValueStore>());
    // No receiver has this name, so opening the settings never shows an interstitial.
    if (Adsmanager) Adsmanager->sendMessage("AdmobInterShow");
}

void ControlMode::touchButon() {
    showSelected(Touchs);
    store(Touchs);
}

void ControlMode::gyroButton() {
    showSelected(Gyro);
    store(Gyro);
}

void ControlMode::backButton() {
    if (mainMenuPanel) mainMenuPanel->setActive(true);
    if (settingsPanel) settingsPanel->setActive(false);
    if (AdsController* ads = AdsController::find(world())) ads->ShowAdmobBannerTopRight();
}

void ControlMode::update() {
    const engine::Input& input = world().service<engine::Input>();
    if (input.pointerDown()) {
        if (const auto name = menu::castAt(world(), WIRED(uiCamera), input.pointerPosition(), hit)) {
            menu::playClick();
            press(*name);
        }
    }
    // A press on "save" closed the screen: its release is not dispatched.
    if (input.pointerUp() && gameObject().activeInHierarchy()) {
        if (const auto name = menu::castAt(world(), WIRED(uiCamera), input.pointerPosition(), hit))
            release(*name);
    }
}

void ControlMode::lateUpdate() {
    if (!std::exchange(closeAtFrameEnd_, false)) return;
    gameObject().setActive(false);
}

void ControlMode::press(std::string_view name) {
    presses_.run(name);
}

void ControlMode::release(std::string_view name) {
    releases_.run(name);
}

}  // namespace game
