#pragma once
// The race's controls as the player has bound them: eight actions, each with two key slots and two
// controller slots, read from the save through the settings rule (a slot that holds no usable value
// reads as its default, with one log line) and written back whenever the player changes one.
//
//   engine::ActionMap map = game::controls::read(store);
//   if (map.held(input, game::controls::Race)) ...
//   if (auto r = map.bindKey(game::controls::Fire, 0, engine::Key::J); r.ok) game::controls::write(store,
//   map);
//
// Defaults: arrows and WASD steer, race and brake; Space nitrous, F fire, C the view, P (and Escape,
// which no one can rebind) the pause; on a controller the D-pad or stick, the triggers or A/B, X, Y, Back
// and Start. Escape, F3, F11 and the developer keys G, D, P and Q cannot be chosen for a binding.
#include "engine/input/action_map.h"
#include "engine/storage/key_value_store.h"

namespace game::controls {

enum Action { SteerLeft, SteerRight, Race, Brake, Nitrous, Fire, View, Pause, kActionCount };

engine::ActionMap defaults();
engine::ActionMap read(const engine::KeyValueStore& store);
void write(engine::KeyValueStore& store, const engine::ActionMap& map);

}  // namespace game::controls
