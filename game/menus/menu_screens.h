#pragma once
// The menu scene's screen stack: the screens in the order they open over each other (main menu,
// settings, garage, shop, traffic mode). The screen on top is the last one whose root is active; the screens'
// own buttons switch them, and this stack gives the keyboard and the game controller the same ways:
// Backspace (or the pad's B) backs out of the top screen, Enter presses its main button. The pad's focus
// (PadFocus) works the buttons of the top screen. When it starts only the first screen is shown.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class MenuScreens : public engine::Behaviour {
public:
    struct Entry {
        std::string name;
        engine::Ref<engine::GameObject> root;
        std::function<void()> back;   // empty: Backspace does nothing there
        std::function<void()> enter;  // the screen's main button
    };
    std::vector<Entry> screens;

    void add(std::string name, engine::GameObject& root, std::function<void()> back,
             std::function<void()> enter);

    // The screen on top, or null when none is shown.
    const Entry* top() const;

    void start() override;
    void update() override;
};

}  // namespace game
