/*
 * Answers whether an action is active by asking Input about the keys and pad buttons bound to it,
 * and lets those bindings be changed. Edits go to a working copy, while the defaults stay as
 * passed in for a later reset. The bind calls check everything before they write and return a
 * message on refusal; the set calls check the indices alone. The name functions at the end supply
 * text for those messages.
 */
#include "engine/input/action_map.h"

#include <algorithm>

namespace engine {

namespace {
// Must pass before a slot is cast to size_t, where a negative one would turn into a huge index.
bool validSlot(int slot) {
    return slot >= 0 && slot < ActionBinding::kSlots;
}
}  // namespace

// The working copy is made from the member because the parameter has been moved from by then; this
// relies on defaults_ being declared before actions_.
ActionMap::ActionMap(std::vector<ActionBinding> defaults, std::vector<ReservedKey> reservedKeys,
                     std::vector<ReservedButton> reservedButtons)
    : defaults_(std::move(defaults)),
      actions_(defaults_),
      reservedKeys_(std::move(reservedKeys)),
      reservedButtons_(std::move(reservedButtons)) {}

// An index outside the list throws std::out_of_range from action(), even on a frame with no input.
bool ActionMap::held(const Input& input, int a, bool withPad) const {
    // Most frames nothing is held on one side or the other: that side's bindings need no look.
    const ActionBinding& b = action(a);
    const bool keys = input.anyKeyHeld(), pad = withPad && input.gamepad().anyHeld();
    if (!keys && !pad) return false;
    if (keys)
        for (Key k : b.keys)
            if (k != Key::Unknown && input.key(k)) return true;
    if (pad)
        for (PadButton p : b.buttons)
            if (p != PadButton::Count && input.gamepad().held(p)) return true;
    return false;
}

// Each slot has its own edge: with one of the action's pad buttons already held, pressing the
// other makes this true again.
bool ActionMap::down(const Input& input, int a, bool withPad) const {
    const ActionBinding& b = action(a);
    const bool keys = input.anyKeyDown(), pad = withPad && input.gamepad().anyDown();
    if (!keys && !pad) return false;
    if (keys)
        for (Key k : b.keys)
            if (k != Key::Unknown && input.keyDown(k)) return true;
    if (pad)
        for (PadButton p : b.buttons)
            if (p != PadButton::Count && input.gamepad().down(p)) return true;
    return false;
}

ActionMap::Result ActionMap::bindKey(int a, int slot, Key k) {
    // The empty value is refused because the search below would find it in any free slot; setKey()
    // can clear one.
    if (a < 0 || a >= size() || !validSlot(slot) || k == Key::Unknown)
        return {false, "That key cannot be bound"};
    auto& keys = actions_[static_cast<size_t>(a)].keys;
    // Comes before the reserved check so that a default on a reserved key can be confirmed in its
    // own slot.
    if (keys[static_cast<size_t>(slot)] == k) return {};
    for (const ReservedKey& r : reservedKeys_)
        if (r.key == k) return {false, r.why};
    // The action itself is searched too: with W in its slot 0, asking for W in slot 1 is refused
    // under its own name.
    for (const ActionBinding& other : actions_)
        if (std::find(other.keys.begin(), other.keys.end(), k) != other.keys.end())
            return {false, std::string(keyName(k)) + " is already bound to " + other.name};
    keys[static_cast<size_t>(slot)] = k;
    return {};
}

// Virtual buttons such as StickLeft pass the first check, so a stick direction or trigger can be
// bound unless it is reserved or taken.
ActionMap::Result ActionMap::bindButton(int a, int slot, PadButton b) {
    if (a < 0 || a >= size() || !validSlot(slot) || b == PadButton::Count)
        return {false, "That button cannot be bound"};
    auto& buttons = actions_[static_cast<size_t>(a)].buttons;
    if (buttons[static_cast<size_t>(slot)] == b) return {};
    for (const ReservedButton& r : reservedButtons_)
        if (r.button == b) return {false, r.why};
    for (const ActionBinding& other : actions_)
        if (std::find(other.buttons.begin(), other.buttons.end(), b) != other.buttons.end())
            return {false, std::string(padButtonName(b)) + " is already bound to " + other.name};
    buttons[static_cast<size_t>(slot)] = b;
    return {};
}

// Indices out of range are ignored without telling the caller. Unknown empties the slot, and a
// duplicate or reserved key is stored as given.
void ActionMap::setKey(int a, int slot, Key k) {
    if (a >= 0 && a < size() && validSlot(slot))
        actions_[static_cast<size_t>(a)].keys[static_cast<size_t>(slot)] = k;
}

void ActionMap::setButton(int a, int slot, PadButton b) {
    if (a >= 0 && a < size() && validSlot(slot))
        actions_[static_cast<size_t>(a)].buttons[static_cast<size_t>(slot)] = b;
}

std::string_view keyName(Key k) {
    static constexpr std::string_view letters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I",
                                                   "J", "K", "L", "M", "N", "O", "P", "Q", "R",
                                                   "S", "T", "U", "V", "W", "X", "Y", "Z"};
    static constexpr std::string_view digits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    const int i = static_cast<int>(k);
    // Needs A to Z to be consecutive in Key: Key::C is 2 past Key::A and picks letters[2].
    if (k >= Key::A && k <= Key::Z) return letters[i - static_cast<int>(Key::A)];
    if (k >= Key::Num0 && k <= Key::Num9) return digits[i - static_cast<int>(Key::Num0)];
    switch (k) {
        case Key::Left:
            return "Left";
        case Key::Right:
            return "Right";
        case Key::Up:
            return "Up";
        case Key::Down:
            return "Down";
        case Key::Space:
            return "Space";
        case Key::Escape:
            return "Escape";
        case Key::Return:
            return "Enter";
        case Key::Tab:
            return "Tab";
        case Key::Backspace:
            return "Backspace";
        case Key::LeftShift:
            return "Left Shift";
        case Key::RightShift:
            return "Right Shift";
        case Key::F11:
            return "F11";
        case Key::F12:
            return "F12";
        case Key::F3:
            return "F3";
        default:
            return "-";
    }
}

std::string_view padButtonName(PadButton b) {
    // Indexed by the enum's value, so the order must match PadButton: DPadLeft is 13 and picks
    // "D-pad left". A button added to the enum needs its name at the same position.
    static constexpr std::string_view names[] = {"A",
                                                 "B",
                                                 "X",
                                                 "Y",
                                                 "Back",
                                                 "Start",
                                                 "Guide",
                                                 "Left bumper",
                                                 "Right bumper",
                                                 "Left stick press",
                                                 "Right stick press",
                                                 "D-pad up",
                                                 "D-pad down",
                                                 "D-pad left",
                                                 "D-pad right",
                                                 "Left trigger",
                                                 "Right trigger",
                                                 "Stick left",
                                                 "Stick right",
                                                 "Stick up",
                                                 "Stick down"};
    const auto i = static_cast<size_t>(b);
    // Count is 21, one past the last name, and gives the dash.
    return i < std::size(names) ? names[i] : "-";
}

}  // namespace engine
