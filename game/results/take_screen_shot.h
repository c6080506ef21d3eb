#pragma once
// The developer's screenshot key. In developer mode (game::devMode), G asks for the portrait
// resolution 640 x 1136 in a window and saves the screen as "ScreenShot-<w>X<h>-<number>.png" in the
// screen's capture folder (the data folder's screenshots/), with the size the screen reports at that
// moment and "number" from the store (read by the rule for stored values, changed in one store
// transaction), which then moves past the file written.
//
// A file already there is never replaced: the capture takes the next free number. A folder that
// cannot be made or written logs one line, saves nothing and leaves "number" as it was.
#include <filesystem>
#include <string>

#include "engine/core/behaviour.h"

namespace game {

class takeScreenShot : public engine::Behaviour {
public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 1136;

    std::string resolution;

    static std::string fileName(int width, int height, int number);

    void update() override;
    // One capture, as G does it; returns the file asked for (empty when nothing can be saved).
    std::filesystem::path capture();
};

}  // namespace game
