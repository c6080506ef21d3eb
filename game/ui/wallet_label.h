#pragma once
// The wallet of a menu screen: an object "TotalCoins" carrying the TotalCoins behaviour, a gold coin mark
// and the balance label (right of the mark, anchored middle-left), on layer game::layers::Ui. Screens
// that show the balance (garages, shop) place one where they want it; its start makes it the wallet
// everyone reaches through TotalCoins::staticInstance.
#include <glm/glm.hpp>

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace game {

// characterSize: height of the balance text in local units.
engine::GameObject& buildWalletLabel(engine::World& world, engine::Transform* parent,
                                     const glm::vec3& localPosition, float characterSize = 0.6f);

}  // namespace game
