#include "game/menus/main_menu.h"

#include <glm/geometric.hpp>
#include <utility>

#include "engine/app/system_browser.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/game_object.h"
#include "engine/core/wiring.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/text_mesh.h"
#include "engine/storage/key_value_store.h"
#include "game/menus/menu_pointer.h"
#include "game/menus/store_links.h"
#include "game/progress/saved_keys.h"
#include "game/progress/stored_values.h"

namespace game {

namespace {
void setActive(const engine::Ref<engine::GameObject>& object, bool on) {
    // A missing object leaves its own step undone; the rest of the action goes on.
    if (object) object->setActive(on);
}
}  // namespace

MainMenu::MainMenu() {
    registerCall("startButton", [this] { startButton(); });
    // "RateUs" and every other name: nothing.
    releases_
        .on("Play",
            [this] {
                message("HideAdmobBanner");
                startButton();
            })
        .on("settings", [this] { setActive(controlMode, true); })
        .on("Store",
            [this] {
                setActive(storeObject, true);
                gameObject().setActive(false);
            })
        .on("more",
            [this] { engine::SystemBrowser::of(world()).openUrl(std::string(storelinks::kMoreGames)); })
        .on("sound", [this] { toggleSound(); });
#ifndef __EMSCRIPTEN__
    releases_.on("quit", [this] { world().requestQuit(); });
#endif
}

void MainMenu::message(const char* method) {
    if (Adsmanager) Adsmanager->sendMessage(method);
}

void MainMenu::awake() {
    engine::checkWired(*this, {WIRED_FIELD(uiCamera)});
}

void MainMenu::start() {
    message("ShowAdmobBanner");
    engine::KeyValueStore& store = world().service<engine::KeyValueStore>();
    if (keys::get(store, keys::ShowHyzApp) == 1) {
        message("ShowHeyZap");
        keys::set(store, keys::ShowHyzApp, 0);
    }
}

void MainMenu::update() {
    const engine::Input& input = world().service<engine::Input>();
    // Every pointer event tells whether it is part of a drag: held and moved away from its press.
    if (input.pointerDown()) {
        pressedAt_ = input.pointerPosition();
        isDrag = false;
    } else if (input.pointerHeld() || input.pointerUp()) {
        isDrag = isDrag || glm::distance(input.pointerPosition(), pressedAt_) > kDragPixels;
    }
    if (input.pointerDown()) MouseDown(input.pointerPosition());
    if (input.pointerUp()) MouseUp(input.pointerPosition());
    if (input.keyUp(engine::Key::Escape)) world().requestQuit();
}

void MainMenu::MouseDown(glm::vec2 position) {
    pressedName_.reset();
    if (const auto name = menu::castAt(world(), WIRED(uiCamera), position, hit)) {
        pressedName_ = std::string(*name);
        menu::playClick();
    }
}

void MainMenu::MouseUp(glm::vec2 position) {
    const std::optional<std::string> pressed = std::exchange(pressedName_, std::nullopt);
    if (isDrag) return;
    if (const auto name = menu::castAt(world(), WIRED(uiCamera), position, hit); name && pressed == *name)
        release(*name);
}

void MainMenu::release(std::string_view name) {
    releases_.run(name);
}

void MainMenu::startButton() {
    setActive(MainMenuPanel, false);
    setActive(BIKESelection, true);
    gameObject().setActive(false);
    setActive(ShowCase, true);
}

void MainMenu::toggleSound() {
    // The label names what the next press does. The saved value is never applied at start: each run
    // begins at full volume, and the saved value only decides what the next press does.
    engine::KeyValueStore& store = world().service<engine::KeyValueStore>();
    const bool on = stored::switchValue(store, keys::Sound) == 1;
    engine::AudioListener::volume = on ? 0.0f : 1.0f;
    keys::set(store, keys::Sound, on ? 0 : 1);
    if (sound) sound->text = on ? "Sound On" : "Sound Off";
    if (soundNow) soundNow->text = soundStateText(engine::AudioListener::volume > 0.0f);
}

}  // namespace game
