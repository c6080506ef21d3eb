#pragma once
// Actions bound to keys and pad buttons that the player may change. Each action has two key slots and
// two pad slots (an empty slot is Key::Unknown or PadButton::Count); it is held while any of them is.
// A new binding is refused, with a line the game shows as it is, when its key or button is reserved
// (kept for the menus, the window or the developers) or already bound elsewhere; the defaults may use
// reserved ones (a pause key the menus also know).
//
//   ActionMap map(defaults, {{Key::Escape, "Escape is kept for the menus"}}, {});
//   if (map.held(input, kRace)) ...
//   ActionMap::Result r = map.bindKey(kRace, 0, Key::W);  // r.ok, r.message
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input.h"

namespace engine {

struct ActionBinding {
    static constexpr int kSlots = 2;
    std::string name;  // shown to the player ("Steer left")
    std::array<Key, kSlots> keys{Key::Unknown, Key::Unknown};
    std::array<PadButton, kSlots> buttons{PadButton::Count, PadButton::Count};
};

class ActionMap {
public:
    struct ReservedKey {
        Key key;
        std::string why;  // the whole message ("F3 shows the performance figures")
    };
    struct ReservedButton {
        PadButton button;
        std::string why;
    };
    struct Result {
        bool ok = true;
        std::string message;  // empty when it was taken
    };

    ActionMap(std::vector<ActionBinding> defaults, std::vector<ReservedKey> reservedKeys,
              std::vector<ReservedButton> reservedButtons);

    int size() const { return static_cast<int>(actions_.size()); }
    const ActionBinding& action(int a) const { return actions_.at(static_cast<size_t>(a)); }
    const ActionBinding& defaults(int a) const { return defaults_.at(static_cast<size_t>(a)); }

    // Any of the action's keys or buttons held, or gone down this frame.
    bool held(const Input& input, int a, bool withPad = true) const;
    bool down(const Input& input, int a, bool withPad = true) const;

    Result bindKey(int a, int slot, Key k);
    Result bindButton(int a, int slot, PadButton b);
    // Sets a slot as read from a save, without the rules (the reader checks what it accepts).
    void setKey(int a, int slot, Key k);
    void setButton(int a, int slot, PadButton b);
    void resetToDefaults() { actions_ = defaults_; }

private:
    std::vector<ActionBinding> defaults_, actions_;
    std::vector<ReservedKey> reservedKeys_;
    std::vector<ReservedButton> reservedButtons_;
};

// Names shown for keys and buttons ("Left", "Space", "D-pad left", "Right trigger"); "-" for none.
std::string_view keyName(Key k);
std::string_view padButtonName(PadButton b);

}  // namespace engine
