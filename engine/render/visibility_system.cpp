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
    frustums_.clear();
    for (Camera* c : cameras_) frustums_.push_back(Frustum::fromMatrix(c->viewProjection(screen)));

    // By index: callbacks may enable renderers (appended, seen next frame) or disable them (holes).
    const auto& list = reg->meshRenderers();
    const size_t count = list.size();
    for (size_t i = 0; i < count && i < list.size(); ++i) {
        MeshRenderer* r = list[i];
        if (!r || !r->isActiveAndEnabled()) continue;
        bool visible = false;
        if (r->mesh()) {
            const Bounds b = r->worldBounds();
            const int layer = r->gameObject().layer();
            for (size_t c = 0; c < cameras_.size() && !visible; ++c)
                visible = cameras_[c]->seesLayer(layer) && frustums_[c].intersects(b);
        }
        if (visible != r->visible_) {
            r->visible_ = visible;
            notify(world, *r, visible);
        }
    }
}

void VisibilitySystem::notify(World& world, MeshRenderer& r, bool visible) {
    // Snapshot the receivers: a callback may destroy or add components on this object.
    receivers_.clear();
    for (auto& c : r.gameObject().components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->isActiveAndEnabled())
            receivers_.emplace_back(b);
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
