#pragma once
// The HUD's generated button faces and dial, drawn once per process with the font atlas. Faces are
// rounded, lit from above and see-through at the corners (their materials blend by alpha); each
// on-screen button has a normal and a pressed face. The menu faces are the plain gold plates of the
// results screen, so that the HUD can swap them on its buttons too.
#include <array>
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
    TexturePtr dial;   // speedometer face: a zone for each needle state, no speed scale
    TexturePtr panel;  // translucent rounded backing of the counter groups
    TexturePtr pill;   // the close-call message's backing
};

// The speedometer needle's angles, in degrees about z counter-clockwise from straight up: at rest, and
// for each of its states (normal riding, braking, boosting). The needle shows its state, not the speed:
// it turns to the state's angle plus the bike's index (0 to 5) and a jitter of up to 3 either way, so
// the dial marks a zone around each state's angle, wide enough for every bike and jitter.
inline constexpr float kNeedleRest = 120.0f;
inline constexpr std::array<float, 3> kNeedleStates{30.0f, 75.0f, -50.0f};
inline constexpr float kZoneBelow = 7.0f;   // jitter 3, and a margin
inline constexpr float kZoneAbove = 12.0f;  // bike 5, jitter 3, and a margin

// Starts painting them in the background (the race scene calls it first thing, so the painting runs
// while the rest of the scene builds); shared() waits for it.
void prepare();
const HudTextures& shared();

}  // namespace game::hudtex
