#include "engine/render/ui_system.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/button.h"
#include "engine/render/camera.h"
#include "engine/render/render_registry.h"
#include "engine/render/slider.h"

namespace engine {

namespace {

bool inside(const glm::vec4& r, glm::vec2 p) {
    return p.x >= r.x && p.y >= r.y && p.x < r.x + r.z && p.y < r.y + r.w;
}

template <class T>
bool usable(const T* t) {
    return t && t->interactable && t->isActiveAndEnabled();
}

}  // namespace

// The topmost camera that hits anything decides; within it, the nearest hit wins. T is Button or
// Slider; the other kind can be asked for in a separate pick, and update() compares the two.
template <class T>
T* UiSystem::pick(World& world, glm::vec2 pixel, const std::vector<T*>& items, Hit* hit) {
    const glm::vec2 screen = Camera::screenSize(world);
    for (size_t ci = cameras_.size(); ci-- > 0;) {
        Camera* cam = cameras_[ci];
        if (!inside(cam->pixelRect(screen), pixel)) continue;
        const Ray ray = cam->screenPointToRay(pixel, screen);
        T* best = nullptr;
        float bestDist = 0.0f;
        for (T* item : items) {
            if (!usable(item) || !cam->seesLayer(item->gameObject().layer())) continue;
            if (auto d = item->raycast(ray); d && (!best || *d < bestDist)) {
                best = item;
                bestDist = *d;
            }
        }
        if (best) {
            if (hit) *hit = Hit{ray, static_cast<int>(ci), bestDist};
            return best;
        }
    }
    return nullptr;
}

Button* UiSystem::buttonAt(World& world, glm::vec2 pixel) {
    Camera::allCameras(world, cameras_);
    return pick(world, pixel, RenderRegistry::of(world).buttons(), nullptr);
}

Slider* UiSystem::sliderAt(World& world, glm::vec2 pixel) {
    Camera::allCameras(world, cameras_);
    return pick(world, pixel, RenderRegistry::of(world).sliders(), nullptr);
}

void UiSystem::pressButton(World& world, Button& b) {
    b.pressed_ = true;
    if (b.onPress) world.guard(&b, "onPress", [&] { b.onPress(); });
}

void UiSystem::releaseButton(World& world, Button& b, glm::vec2 pixel, bool mayClick) {
    b.pressed_ = false;
    if (b.onRelease) world.guard(&b, "onRelease", [&] { b.onRelease(); });
    // Still over the same button (nothing above it) and still usable: a click.
    if (mayClick && usable(&b) && pick(world, pixel, RenderRegistry::of(world).buttons(), nullptr) == &b &&
        b.onClick)
        world.guard(&b, "onClick", [&] { b.onClick(); });
}

void UiSystem::updateTouches(World& world, const Input& input) {
    const bool captured = input.pointerCaptured();
    for (const Touch& t : input.touches()) {
        auto held = std::find_if(fingers_.begin(), fingers_.end(),
                                 [&](const FingerPress& f) { return f.fingerId == t.fingerId; });
        if (t.phase == TouchPhase::Began && held == fingers_.end() && !captured) {
            if (Button* b = pick(world, t.position, RenderRegistry::of(world).buttons(), nullptr)) {
                fingers_.push_back({t.fingerId, Ref<Button>(b)});
                pressButton(world, *b);
            }
        } else if ((t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) &&
                   held != fingers_.end()) {
            Ref<Button> button = held->button;
            fingers_.erase(held);
            if (Button* b = button.get()) releaseButton(world, *b, t.position, t.phase == TouchPhase::Ended);
        }
    }
    // A button stays pressed while any finger still holds it.
    for (const FingerPress& f : fingers_)
        if (Button* b = f.button.get()) b->pressed_ = true;
}

void UiSystem::update(World& world) {
    auto* reg = world.findService<RenderRegistry>();
    if (!reg) return;
    reg->compact();
    if (const Input* input = world.findService<Input>()) {
        const glm::vec2 pos = input->pointerPosition();
        const glm::vec2 screen = Camera::screenSize(world);
        Camera::allCameras(world, cameras_);
        if (input->touchCount() > 0) touchMode_ = true;
        if (touchMode_) updateTouches(world, *input);
        // With touches, buttons follow the fingers above; the primary pointer still drives sliders.
        // A release that came before this frame's new press ends the old press first, so a button
        // let go while the pointer moves on to press another never stays held.
        const bool upFirst = input->pointerUpBeforeDown();
        if (upFirst) releasePointer(world, input->pointerUpPosition());
        if (input->pointerDown() && !input->pointerCaptured()) {
            // Buttons and sliders compete on equal terms: the topmost camera, then the nearest hit.
            Hit bHit, sHit;
            Button* b = pick(world, pos, reg->buttons(), &bHit);
            Slider* s = pick(world, pos, reg->sliders(), &sHit);
            if (b && s) {
                const bool sliderWins = sHit.camera > bHit.camera ||
                                        (sHit.camera == bHit.camera && sHit.distance < bHit.distance);
                if (sliderWins)
                    b = nullptr;
                else
                    s = nullptr;
            }
            if (b && !touchMode_) {
                pressed_ = b;
                pressButton(world, *b);
            } else if (s) {
                dragged_ = s;
                s->dragging_ = true;
                dragCamera_ = cameras_[static_cast<size_t>(sHit.camera)];
            }
        }
        if (Slider* s = dragged_.get(); s && s->dragging_ && (input->pointerHeld() || input->pointerDown())) {
            if (Camera* cam = dragCamera_.get())
                if (auto v = s->valueAt(cam->screenPointToRay(pos, screen)))
                    world.guard(s, "onValueChanged", [&] { s->setValue(*v); });
        }
        if (input->pointerUp() && !upFirst) releasePointer(world, input->pointerUpPosition());
    }
    const auto& buttons = reg->buttons();
    for (size_t i = 0; i < buttons.size(); ++i)
        if (Button* b = buttons[i]) world.guard(b, "button look", [&] { b->applyLook(); });
}

void UiSystem::releasePointer(World& world, glm::vec2 pixel) {
    if (Button* b = pressed_.get()) {
        pressed_.reset();
        releaseButton(world, *b, pixel, true);
    }
    if (Slider* s = dragged_.get()) s->dragging_ = false;
    dragged_.reset();
    dragCamera_.reset();
}

void UiSystem::sceneUnloading(World&) {
    fingers_.clear();
    pressed_.reset();
    dragged_.reset();
    dragCamera_.reset();
}

}  // namespace engine
