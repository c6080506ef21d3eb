#pragma once
// The HUD's generated button faces and dial, drawn once per process with the font atlas. Faces are
// rounded, lit from above and see-through at the corners (their materials blend by alpha); each
// on-screen button has a normal and a pressed face. The menu faces are the plain gold plates of the
// results screen, so that the HUD can swap them on its buttons too.
#include <memory>

namespace engine {
class Texture;
}

namespace game::hudtex {

using TexturePtr = std::shared_ptr<engine::Texture>;

struct Pair {
    TexturePtr normal;
    TexturePtr pressed;
};

struct HudTextures {
    Pair menu;    // pause and end menu buttons (captions are separate texts)
    Pair pause;   // round, two bars
    Pair camera;  // round, a camera
    Pair brake;
    Pair race;
    Pair nitrous;  // the charge counter is a separate text under its caption
    Pair fire;
    Pair left;  // steering arrows
    Pair right;
    TexturePtr dial;   // speedometer face: ticks from 120 degrees (zero) round to -120 (top speed)
    TexturePtr panel;  // translucent rounded backing of the counter groups
    TexturePtr pill;   // the close-call message's backing
};

// Starts painting them in the background (the race scene calls it first thing, so the painting runs
// while the rest of the scene builds); shared() waits for it.
void prepare();
const HudTextures& shared();

}  // namespace game::hudtex
