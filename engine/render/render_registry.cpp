/*
 * Keeps one list of raw pointers per kind of render component, and lets a component leave in
 * constant time while a pass may be walking the list. remove only blanks the component's slot and
 * sets dirty_; compact later closes the gaps and renumbers the slots. The lists do not own the
 * components, so each must be removed before it is destroyed. Two counters tell readers when
 * membership changed, one for cameras and one for the other lists.
 */
#include "engine/render/render_registry.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/button.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/screen_text.h"
#include "engine/render/slider.h"
#include "engine/render/text_mesh.h"

namespace engine {

// Each component keeps its slot in its list, so removal is O(1); compact() renumbers.
#define LANESPLIT_REGISTRY_LIST(Type, list)                                                      \
    void RenderRegistry::add(Type& c) {                                                          \
        if (c.registrySlot_ >= 0) return;                                                        \
        c.registrySlot_ = static_cast<int>(list.size());                                         \
        list.push_back(&c);                                                                      \
        ++listsVersion_;                                                                         \
    }                                                                                            \
    void RenderRegistry::remove(Type& c) {                                                       \
        if (c.registrySlot_ < 0) return;                                                         \
        if (static_cast<size_t>(c.registrySlot_) < list.size() && list[c.registrySlot_] == &c) { \
            list[static_cast<size_t>(c.registrySlot_)] = nullptr;                                \
            dirty_ = true;                                                                       \
            ++listsVersion_;                                                                     \
        }                                                                                        \
        c.registrySlot_ = -1;                                                                    \
    }

// These lists share dirty_ and listsVersion_. Camera has its own pair below because it counts
// changes in cameraVersion_ instead.
LANESPLIT_REGISTRY_LIST(MeshRenderer, renderers_)
LANESPLIT_REGISTRY_LIST(TextMesh, texts_)
LANESPLIT_REGISTRY_LIST(ScreenText, screenTexts_)
LANESPLIT_REGISTRY_LIST(ParticleSystem, particles_)
LANESPLIT_REGISTRY_LIST(Light, lights_)
LANESPLIT_REGISTRY_LIST(Button, buttons_)
LANESPLIT_REGISTRY_LIST(Slider, sliders_)
#undef LANESPLIT_REGISTRY_LIST

void RenderRegistry::add(Camera& c) {
    if (c.registrySlot_ >= 0) return;
    c.registrySlot_ = static_cast<int>(cameras_.size());
    cameras_.push_back(&c);
    ++cameraVersion_;
}

void RenderRegistry::remove(Camera& c) {
    if (c.registrySlot_ < 0) return;
    // The slot is blanked only if it really holds this camera, so a stale number cannot evict
    // another one.
    if (static_cast<size_t>(c.registrySlot_) < cameras_.size() &&
        cameras_[static_cast<size_t>(c.registrySlot_)] == &c) {
        cameras_[static_cast<size_t>(c.registrySlot_)] = nullptr;
        dirty_ = true;
    }
    c.registrySlot_ = -1;
    ++cameraVersion_;
}

void RenderRegistry::compact() {
    if (!dirty_) return;
    dirty_ = false;
    // Erasing keeps the enable order, and the renumbering must follow it or remove would look in
    // the wrong slot: with A, B, C in slots 0, 1, 2 and B removed, C moves to slot 1. The version
    // counters stay as they are, since membership does not change.
    auto squeeze = [](auto& list) {
        std::erase(list, nullptr);
        for (size_t i = 0; i < list.size(); ++i) list[i]->registrySlot_ = static_cast<int>(i);
    };
    squeeze(cameras_);
    squeeze(renderers_);
    squeeze(texts_);
    squeeze(screenTexts_);
    squeeze(particles_);
    squeeze(lights_);
    squeeze(buttons_);
    squeeze(sliders_);
}

RenderRegistry& RenderRegistry::of(World& world) {
    if (RenderRegistry* r = world.findService<RenderRegistry>()) return *r;
    return world.addService(std::make_unique<RenderRegistry>());
}

}  // namespace engine
