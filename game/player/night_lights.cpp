#include "game/player/night_lights.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/render_settings.h"

namespace game {

void NightLights::update() {
    // Read every frame: the scenery variant of a race is chosen while the scene starts, in no fixed
    // order with the bike.
    const glm::vec3 a = engine::RenderSettings::of(world()).ambientLight;
    const bool dark = 0.2126f * a.r + 0.7152f * a.g + 0.0722f * a.b < darkAmbient;
    if (decided_ && dark == lit_) return;
    decided_ = true;
    lit_ = dark;
    for (const auto& pool : pools)
        if (engine::GameObject* g = pool.get()) g->setActive(dark);
}

}  // namespace game
