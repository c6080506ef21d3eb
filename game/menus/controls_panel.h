#pragma once
// The settings' controls page: the race actions with their keys and controller buttons. Pressing one
// of a row's slots listens for the next key (or, in the pad column, controller button); that press is
// taken whole (nothing else sees it: Escape does not close the page) and becomes the binding, or is
// refused with the reason in the message line (reserved keys, a key another action has). RESET puts
// every action back to its defaults. Each change is stored at once, and the next race rides on it.
#include <array>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/input/action_map.h"
#include "game/progress/control_bindings.h"

namespace engine {
class TextMesh;
}

namespace game {

class ControlsPanel : public engine::Behaviour {
public:
    enum Column { FirstKey, SecondKey, Pad, kColumns };
    // One row per action, in controls::Action order: the label of each column's slot. Not checked at
    // wake: a page may show only some of the slots (or none), and an unlabelled slot still binds.
    std::vector<std::array<engine::Ref<engine::TextMesh>, kColumns>> rows;
    engine::Ref<engine::TextMesh> message;  // the refusals and prompts; optional like the slot labels

    ControlsPanel();

    void onEnable() override;  // reads the bindings and shows them
    void onDisable() override;
    void update() override;  // takes the captured press

    // Listens for the press that binds the slot of `action` in `column`.
    void listen(int action, Column column);
    void resetToDefaults();

    bool listening() const { return listening_; }
    const engine::ActionMap& map() const { return map_; }
    static std::string slotText(const engine::ActionBinding& b, Column column);

private:
    void show();
    void say(const std::string& text);
    engine::ActionMap map_ = controls::defaults();
    bool listening_ = false;
    int action_ = 0;
    Column column_ = FirstKey;
};

}  // namespace game
