#pragma once
// Pauses a live race when the game loses the player's attention (the window loses focus or is
// minimised, the app goes to the background), exactly as the pause button does, ad steps included. A
// crashed or finished run, a race already paused and a race under an open interstitial are left as
// they are. Nothing is saved here: saves are written when they happen.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace game {

class UIControl;

class FocusPause : public engine::Behaviour {
public:
    engine::Ref<UIControl> hud;

    void awake() override;
    void update() override;
};

}  // namespace game
