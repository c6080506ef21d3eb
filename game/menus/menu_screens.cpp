/*
 * Keeps the screens in opening order and sends the back and enter keys to the topmost visible one.
 */
#include "game/menus/menu_screens.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"

namespace game {

void MenuScreens::add(std::string name, engine::GameObject& root, std::function<void()> back,
                      std::function<void()> enter) {
    screens.push_back(
        {std::move(name), engine::Ref<engine::GameObject>(&root), std::move(back), std::move(enter)});
}

// Searches from the last entry: with the second and fourth screens active, the fourth is returned.
// The pointer goes into `screens`, so adding an entry can invalidate it.
const MenuScreens::Entry* MenuScreens::top() const {
    for (auto it = screens.rbegin(); it != screens.rend(); ++it)
        if (it->root && it->root->activeInHierarchy()) return &*it;
    return nullptr;
}

void MenuScreens::start() {
    // Starts at 1: the first screen keeps the active state it already has.
    for (size_t i = 1; i < screens.size(); ++i)
        if (screens[i].root) screens[i].root->setActive(false);
}

void MenuScreens::update() {
    const engine::Input& input = world().service<engine::Input>();
    // The pad's B closes an open interstitial first (the ad owns the input until then).
    const bool back = input.keyDown(engine::Key::Backspace) ||
                      (input.gamepad().down(engine::PadButton::B) && !input.pointerCaptured());
    const bool enter = input.keyDown(engine::Key::Return);
    if (!back && !enter) return;
    // When both keys go down in one frame, back wins.
    const Entry* screen = top();
    if (!screen) return;
    // Copied: the action switches screens.
    const std::function<void()> action = back ? screen->back : screen->enter;
    // An empty function means that the screen has no such action.
    if (action) action();
}

}  // namespace game
