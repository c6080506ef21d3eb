#pragma once
// What this process shows and plays. A headless run neither draws nor sounds, so the content made once
// per process for the eye or the ear (painted HUD faces, synthesised sounds) is made as blank stand-ins
// of the same sizes and lengths: what the game's rules read of them stays the same, the work is skipped.
// Set once, before the first scene builds; the default (tests, tools) is everything made.
namespace game::content {

struct Presentation {
    bool drawn = true;  // something renders the frames
    bool heard = true;  // a sound device plays the mix
};

void setPresentation(const Presentation& p);
Presentation presentation();

}  // namespace game::content
