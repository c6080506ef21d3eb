/*
 * Keeps two running texture offsets and hands them to one material of the object's mesh renderer.
 * Time is added before the checks that can end the frame early, so a scroll that was not drawn for
 * a while resumes where it would have been, not where it stopped.
 */
#include "game/hud/uvscro.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "game/content/presentation.h"

namespace game {

void uvscro::lateUpdate() {
    const float dt = time().deltaTime;
    // Rates are in texture units per second: a rate of (1, 0) and a 0.02 s frame add 0.02 to x.
    uvOffset += uvAnimationRate * dt;
    uvOffset2 += uvAnimationRate2 * dt;
    if (!content::presentation().drawn) return;  // the scroll only shows
    if (!renderer_) renderer_ = gameObject().getComponent<engine::MeshRenderer>();
    engine::MeshRenderer* renderer = renderer_.get();
    if (!renderer || !renderer->enabled()) return;
    // Valid indices run from 0 to materialCount() - 1, so a renderer without materials refuses
    // even 0.
    if (materialIndex < 0 || static_cast<size_t>(materialIndex) >= renderer->materialCount()) {
        // A scene mistake: say it once rather than every frame.
        if (!reported_)
            engine::Log::error("uvscro on " + gameObject().name() + ": no material " +
                               std::to_string(materialIndex) + " (the renderer has " +
                               std::to_string(renderer->materialCount()) + ")");
        reported_ = true;
        return;
    }
    engine::Material& m = renderer->material(static_cast<size_t>(materialIndex));
    m.setTextureOffset(textureName, uvOffset);
    m.setTextureOffset(textureName2, uvOffset2);
}

}  // namespace game
