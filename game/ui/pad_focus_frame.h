#pragma once
// The game controller's focus on a screen of buttons: a "PadFocus" object under `parent` carrying
// PadFocus, and its highlight, a gold frame of four bars ("FocusFrame", hidden until the pad is used).
// `parent` must be a screen root on the UI layer, so that the screen's camera draws the frame.
#include <functional>

#include "game/builder/scene_object.h"

namespace engine {
class GameObject;
}

namespace game {

class PadFocus;

PadFocus& buildPadFocus(scene::Node parent, std::function<engine::GameObject*()> screen);

}  // namespace game
