/*
 * Lets the player rebind the race's actions from a settings page. A slot's registered call puts
 * the panel into listening and asks the input service to capture one press; update() polls for
 * that press, tries it on the panel's own copy of the bindings, and stores the copy only when it
 * was accepted. The listening flag, action and column tie the two halves together, so every way
 * out of listening clears the flag.
 */
#include "game/menus/controls_panel.h"

#include <string>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/text_mesh.h"
#include "engine/storage/key_value_store.h"

namespace game {

ControlsPanel::ControlsPanel() {
    // "bind<action><column>" for the screen's slot buttons, e.g. "bind2_0": the race's first key.
    for (int a = 0; a < controls::kActionCount; ++a)
        for (int c = 0; c < kColumns; ++c)
            registerCall("bind" + std::to_string(a) + "_" + std::to_string(c),
                         [this, a, c] { listen(a, static_cast<Column>(c)); });
    registerCall("resetControls", [this] { resetToDefaults(); });
}

void ControlsPanel::onEnable() {
    // Without a store the map keeps what it held, which is the defaults on a first opening.
    if (const auto* store = world().findService<engine::KeyValueStore>()) map_ = controls::read(*store);
    listening_ = false;
    say("Press a slot, then the new key or button");
    show();
}

// A capture still pending is withdrawn, so that a press made after the page closes is not held for
// it.
void ControlsPanel::onDisable() {
    if (listening_)
        if (auto* input = world().findService<engine::Input>()) input->cancelCapture();
    listening_ = false;
}

std::string ControlsPanel::slotText(const engine::ActionBinding& b, Column column) {
    if (column == Pad) {
        std::string text(engine::padButtonName(b.buttons[0]));
        // PadButton::Count in the second place means there is no second button, so only the first
        // name is shown.
        if (b.buttons[1] != engine::PadButton::Count)
            text += " / " + std::string(engine::padButtonName(b.buttons[1]));
        return text;
    }
    return std::string(engine::keyName(b.keys[column == FirstKey ? 0 : 1]));
}

void ControlsPanel::show() {
    // Stops at the shorter of the two lists, so surplus label rows or actions without a row are
    // passed over. The slot being listened to shows dots instead of its binding.
    for (size_t a = 0; a < rows.size() && static_cast<int>(a) < map_.size(); ++a)
        for (int c = 0; c < kColumns; ++c)
            if (const auto& label = rows[a][static_cast<size_t>(c)])
                label->text = listening_ && static_cast<int>(a) == action_ && c == column_
                                  ? std::string("...")
                                  : slotText(map_.action(static_cast<int>(a)), static_cast<Column>(c));
}

void ControlsPanel::say(const std::string& text) {
    if (message) message->text = text;
}

void ControlsPanel::listen(int action, Column column) {
    // A bad slot is refused before anything changes, so a listen already under way goes on.
    // kColumns is the number of columns, not a column.
    if (action < 0 || action >= map_.size() || column < 0 || column >= kColumns) return;
    auto& input = world().service<engine::Input>();
    input.takeCapture();  // a press left over from an earlier listen is not this one's
    input.captureNextPress();
    listening_ = true;
    action_ = action;
    column_ = column;
    say(std::string(column == Pad ? "Press a controller button for " : "Press a key for ") +
        map_.action(action).name);
    show();
}

void ControlsPanel::update() {
    if (!listening_) return;
    auto& input = world().service<engine::Input>();
    const auto press = input.takeCapture();
    if (!press) return;
    // One press ends the listening whether it is accepted or refused; after a refusal the slot
    // must be pressed again. Clearing the flag here also lets show() replace the dots.
    listening_ = false;
    engine::ActionMap::Result r;
    if (column_ == Pad) {
        // The pad column always binds button place 0. A press that carries no button, such as a
        // key, gets the refusal instead.
        r = press->button ? map_.bindButton(action_, 0, *press->button)
                          : engine::ActionMap::Result{false, "That column takes a controller button"};
    } else {
        // FirstKey goes to key place 0 and SecondKey to place 1.
        r = press->key ? map_.bindKey(action_, column_ == FirstKey ? 0 : 1, *press->key)
                       : engine::ActionMap::Result{false, "That column takes a key"};
    }
    if (r.ok) {
        controls::write(world().service<engine::KeyValueStore>(), map_);
        say(map_.action(action_).name + ": " + slotText(map_.action(action_), column_));
    } else {
        say(r.message);
    }
    show();
}

void ControlsPanel::resetToDefaults() {
    // Listening ends first, so that a late press cannot rebind a slot just after the reset.
    if (listening_) world().service<engine::Input>().cancelCapture();
    listening_ = false;
    map_.resetToDefaults();
    controls::write(world().service<engine::KeyValueStore>(), map_);
    say("Every control is back to its default");
    show();
}

}  // namespace game
