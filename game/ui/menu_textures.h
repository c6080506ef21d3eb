#pragma once
// The menu screens' generated faces, drawn once per process: rounded plates lit from above for the
// buttons (each with a pressed face and, for choices, a chosen face), and the translucent rounded
// backing of the panels. Captions are separate texts, so one face serves every button of its kind.
#include <memory>

namespace engine {
class Texture;
}

namespace game::menutex {

using TexturePtr = std::shared_ptr<engine::Texture>;

struct Faces {
    TexturePtr normal;
    TexturePtr pressed;
    TexturePtr chosen;  // a choice that is in force (its button cannot be pressed again)
};

struct MenuTextures {
    Faces primary;        // gold: the screen's main button
    Faces secondary;      // blue: the other buttons
    Faces option;         // dark, gold when chosen: the settings' and traffic mode's choices
    Faces round;          // small round back and sound buttons
    TexturePtr panel;     // rounded translucent backing
    TexturePtr backdrop;  // the menu scene's sky, dark at the top
    TexturePtr track;     // the progress bar's track
    TexturePtr fill;      // the progress bar's fill
};

const MenuTextures& shared();

}  // namespace game::menutex
