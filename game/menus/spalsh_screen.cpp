/*
 * Shows the logo and leads to the main menu, either through a delayed call set up in start or
 * through a held pointer seen in update; both end in loadMenuLevel.
 */
#include "game/menus/spalsh_screen.h"

#include "engine/core/failure.h"
#include "engine/core/wiring.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/tween/tween.h"
#include "game/state/scene_names.h"

namespace game {

SpalshScreen::SpalshScreen() {
    registerCall("loadMenuLevel", [this] { loadMenuLevel(); });
}

void SpalshScreen::awake() {
    engine::checkWired(*this, {WIRED_FIELD(logo)});
}

void SpalshScreen::start() {
    // Finds the function by name, so the string must match the one registered in the constructor.
    invoke("loadMenuLevel", kMenuDelay);
    // The fade takes half of the delay, so the logo stands fully visible for about a second.
    engine::Tweens::fadeTo(WIRED(logo), 1.0f, kFadeSeconds);
    engine::Screen::of(world()).setNeverSleep(true);
}

void SpalshScreen::update() {
    const engine::Input& input = world().service<engine::Input>();
    // Asked again every frame the pointer is held; the world switches once.
    if (input.pointerHeld()) loadMenuLevel();
    if (input.key(engine::Key::Escape)) world().requestQuit();
}

void SpalshScreen::loadMenuLevel() {
    world().loadScene(kMainMenuSceneName);
}

}  // namespace game
