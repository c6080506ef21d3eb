#include "game/hud/scroll_uv.h"

#include "engine/core/failure.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "game/content/presentation.h"

namespace game {

void scrollUv::start() {
    if (mat) return;
    auto& renderer = engine::require(gameObject().getComponent<engine::MeshRenderer>(), "scrollUv renderer");
    renderer.material();  // this renderer's own copy, so shared materials stay still
    mat = renderer.sharedMaterial();
}

void scrollUv::lateUpdate() {
    uvOffset += uvAnimationRate * time().deltaTime;
    // Without a material start has already logged why; nothing to scroll.
    if (mat && content::presentation().drawn) mat->setTextureOffset(textureName, uvOffset);  // only shows
}

}  // namespace game
