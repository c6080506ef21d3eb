#pragma once
// The game's icon: a rounded tile with the highway running to the horizon under a low sun and the
// bike seen from behind. Painted at any size for the window and for the desktop's icon theme.
#include <memory>

namespace engine {
class Texture;
}

namespace game::content {

// A square icon `size` pixels wide (at least 1) on a transparent ground.
std::shared_ptr<engine::Texture> appIcon(int size);

}  // namespace game::content
