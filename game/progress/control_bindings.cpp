/*
 * Builds the race's action map from fixed defaults, lays the stored slot values over it and writes
 * a map back slot by slot. Because reading starts from the defaults, a slot that yields a negative
 * number keeps its default binding. Keys and buttons are saved as their enum numbers and cast back
 * on reading, so renumbering either engine enum changes what existing saves mean.
 */
#include "game/progress/control_bindings.h"

#include "game/progress/saved_keys.h"
#include "game/progress/stored_values.h"

namespace game::controls {

using engine::Key;
using engine::PadButton;

// The loops below index the map's slot arrays and the saved keys with the same two counters, so a
// mismatch in either count has to stop the build.
static_assert(kActionCount == keys::kControlActions && engine::ActionBinding::kSlots == keys::kControlSlots);

engine::ActionMap defaults() {
    // Rows follow the order of the Action enum, which is how the map is indexed. Key::Unknown and
    // PadButton::Count fill a slot that has no binding.
    std::vector<engine::ActionBinding> actions = {
        {"Steer left", {Key::Left, Key::A}, {PadButton::DPadLeft, PadButton::StickLeft}},
        {"Steer right", {Key::Right, Key::D}, {PadButton::DPadRight, PadButton::StickRight}},
        {"Race", {Key::Up, Key::W}, {PadButton::RightTrigger, PadButton::A}},
        {"Brake", {Key::Down, Key::S}, {PadButton::LeftTrigger, PadButton::B}},
        {"Nitrous", {Key::Space, Key::Unknown}, {PadButton::X, PadButton::Count}},
        {"Fire", {Key::F, Key::Unknown}, {PadButton::Y, PadButton::Count}},
        {"View", {Key::C, Key::Unknown}, {PadButton::Back, PadButton::Count}},
        {"Pause", {Key::P, Key::Unknown}, {PadButton::Start, PadButton::Count}},
    };
    const std::string developer = " is a developer key";
    return engine::ActionMap(std::move(actions),
                             {{Key::Escape, "Escape stays with the pause and the menus"},
                              {Key::F3, "F3 stays with the performance overlay"},
                              {Key::F11, "F11 stays with full screen"},
                              {Key::G, "G" + developer},
                              {Key::D, "D" + developer},
                              {Key::P, "P" + developer},
                              {Key::Q, "Q" + developer}},
                             {{PadButton::Guide, "The Guide button belongs to the system"}});
}

engine::ActionMap read(const engine::KeyValueStore& store) {
    engine::ActionMap map = defaults();
    const int lastKey = static_cast<int>(Key::F3);
    // Count itself is an accepted value: it is what an empty controller slot, such as the second
    // one of Nitrous, is saved as.
    const int noButton = static_cast<int>(PadButton::Count);
    for (int a = 0; a < kActionCount; ++a)
        for (int slot = 0; slot < keys::kControlSlots; ++slot) {
            // The range starts at -1 so that a negative result can mean "keep the default"; the
            // test below skips it.
            const int k = stored::settingIn(store, keys::ControlKey(a, slot), -1, lastKey);
            if (k >= 0) map.setKey(a, slot, static_cast<Key>(k));
            const int b = stored::settingIn(store, keys::ControlButton(a, slot), -1, noButton);
            if (b >= 0) map.setButton(a, slot, static_cast<PadButton>(b));
        }
    return map;
}

void write(engine::KeyValueStore& store, const engine::ActionMap& map) {
    for (int a = 0; a < kActionCount; ++a)
        for (int slot = 0; slot < keys::kControlSlots; ++slot) {
            // Every slot is written, including those still at their default, so a later change to
            // the defaults does not reach a save written once.
            const engine::ActionBinding& b = map.action(a);
            keys::set(store, keys::ControlKey(a, slot), static_cast<int>(b.keys[static_cast<size_t>(slot)]));
            keys::set(store, keys::ControlButton(a, slot),
                      static_cast<int>(b.buttons[static_cast<size_t>(slot)]));
        }
}

}  // namespace game::controls
