/*
 * Re-aims its object at each active model in list order; with none active, the last rotation
 * stays.
 */
#include "game/camera/loot_at_sript.h"

#include "game/camera/view_math.h"

namespace game {

void LootAtSript::update() {
    engine::Transform& self = transform();
    for (const auto& model : Bike) {
        engine::GameObject* g = model.get();
        if (!g || !g->activeInHierarchy()) continue;
        self.setRotation(lookRotation(g->transform().position() - self.position()));
    }
}

}  // namespace game
