#pragma once
// Keeps the window's size and full-screen state between runs of the window game. At start-up the kept
// size is asked of the screen (unless --width or --height was given) and then full screen; from then on
// every change is written once it has held for a moment (a window dragged to a new size writes once,
// not at every step of the drag). The size kept is the windowed one: going full screen keeps it.
#include "engine/app/app_options.h"

namespace engine {
class World;
}

namespace game {

class WindowMemory {
public:
    static constexpr int kSettleFrames = 20;

    // In the game's setup, with the store open.
    void restore(engine::World& world, const engine::AppOptions& options);
    // Once a frame.
    void observe(engine::World& world);

private:
    bool fullScreenAsked_ = false;  // the kept full screen, asked for once the kept size is in
    bool wantFullScreen_ = false;
    int framesSeen_ = 0;
    int lastWidth_ = 0, lastHeight_ = 0, steadyFrames_ = 0;
};

}  // namespace game
