/*
 * Each late update rebuilds a list of camera views, refreshes the list of tracked renderers if its
 * stamps are out of date, then tests those renderers and reports changes. The views stay in place
 * after the pass, so seenByLastPass can answer for other renderers until the next one. The lists
 * are members that are cleared and refilled.
 */
#include "engine/render/visibility_system.h"

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_registry.h"

namespace engine {

void VisibilitySystem::lateUpdate(World& world) {
    auto* reg = world.findService<RenderRegistry>();
    if (!reg) return;
    reg->compact();
    const glm::vec2 screen = Camera::screenSize(world);
    Camera::allCameras(world, cameras_);
    views_.clear();
    for (Camera* c : cameras_) views_.push_back({c->frustum(screen), c->cullingMask});

    // The stored stamps start at ~0, so the first pass normally finds a difference and builds the
    // list.
    if (reg->listsVersion() != listsVersion_ || GameObject::componentsEpoch() != componentsEpoch_ ||
        MeshRenderer::listenersEpoch() != listenersEpoch_) {
        listsVersion_ = reg->listsVersion();
        componentsEpoch_ = GameObject::componentsEpoch();
        listenersEpoch_ = MeshRenderer::listenersEpoch();
        listened_.clear();
        for (MeshRenderer* r : reg->meshRenderers()) {
            if (!r || !r->isActiveAndEnabled()) continue;
            if (r->listened())
                listened_.push_back(r);
            else
                r->visibilityKnown_ = false;  // nobody listens: answered on demand
        }
    }

    // Callbacks may enable renderers (seen from the next pass, even one switched off and on again) or
    // disable them (skipped from then on); none is freed before the end of the frame.
    const auto count = static_cast<int>(reg->meshRenderers().size());
    for (MeshRenderer* r : listened_) {
        if (!r->isActiveAndEnabled() || r->registrySlot_ < 0 || r->registrySlot_ >= count) continue;
        // A renderer without a mesh counts as invisible, whatever its bounds.
        const bool visible = r->mesh() && seenByLastPass(r->worldBounds(), r->gameObject().layer());
        if (!r->visibilityKnown_) {
            r->visibilityKnown_ = true;
            r->visible_ = visible;
            continue;
        }
        // The new state is stored before the callbacks run, so a change is reported once.
        if (visible != r->visible_) {
            r->visible_ = visible;
            notify(world, *r, visible);
        }
    }
}

// The range check keeps the shift defined for a 32-bit mask. With mask 8, layer 3 gives (8 >> 3) &
// 1 = 1 and goes on to the frustum test, while layer 2 gives 0.
bool VisibilitySystem::seenByLastPass(const Bounds& bounds, int layer) const {
    if (layer < 0 || layer >= 32) return false;
    for (const View& v : views_)
        if ((v.cullingMask >> layer) & 1u && v.frustum.intersects(bounds)) return true;
    return false;
}

void VisibilitySystem::notify(World& world, MeshRenderer& r, bool visible) {
    // Snapshot the receivers: a callback may destroy or add components on this object.
    receivers_.clear();
    for (auto& c : r.gameObject().components())
        if (auto* b = componentAs<Behaviour>(c.get()); b && b->isActiveAndEnabled())
            receivers_.emplace_back(b);
    // The callbacks below may destroy the renderer, so it is looked up again through this Ref
    // before its own callback.
    Ref<MeshRenderer> self(r);
    for (auto& ref : receivers_) {
        Behaviour* b = ref.get();
        if (!b || !b->isActiveAndEnabled()) continue;
        if (visible)
            world.guard(b, "onBecameVisible", [&] { b->onBecameVisible(); });
        else
            world.guard(b, "onBecameInvisible", [&] { b->onBecameInvisible(); });
    }
    receivers_.clear();
    if (MeshRenderer* mr = self.get(); mr && mr->onVisibilityChanged)
        world.guard(mr, "onVisibilityChanged", [&] { mr->onVisibilityChanged(visible); });
}

}  // namespace engine
