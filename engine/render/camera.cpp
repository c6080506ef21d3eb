/*
 * Turns a camera's pose, lens and viewport into matrices, a frustum, pixel rays and screen points,
 * and looks cameras up in a world. Projection work goes through refreshViewProjection, which keeps
 * one cached result in mutable members, so const calls write to it and a returned reference
 * changes when a later call brings another pose, lens or screen size. Enabling a camera puts it in
 * the RenderRegistry, whose list main and allCameras walk.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/frustum.h"
#include "engine/render/render_registry.h"
#include "engine/render/screen.h"

namespace engine {

glm::vec4 Camera::pixelRect(glm::vec2 screen) const {
    // The two edges are clamped rather than the size, so a viewport hanging off the screen keeps
    // its visible part: x 0.75 with width 0.5 becomes 0.75..1, which is 320 of 1280 pixels.
    const float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
    const float x1 = std::clamp(rect.x + rect.z, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.w, 0.0f, 1.0f);
    return {x0 * screen.x, y0 * screen.y, (x1 - x0) * screen.x, (y1 - y0) * screen.y};
}

float Camera::aspect(glm::vec2 screen) const {
    const glm::vec4 r = pixelRect(screen);
    // A viewport without height gives 1, so the projection is not built from a division by zero.
    return r.w > 0.0f ? r.z / r.w : 1.0f;
}

glm::mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    const glm::mat4 camToWorld = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(camToWorld);
}

glm::mat4 Camera::projectionMatrix(float a) const {
    // Near stays above zero and far beyond near, as the projection divides by far - near: 0 and 0
    // become 0.0001 and 0.0011.
    const float n = std::max(nearClipPlane, 1e-4f);
    const float f = std::max(farClipPlane, n + 1e-3f);
    if (orthographic) {
        const float h = orthographicSize;
        // The size is half the height: 5 at an aspect of 2 shows 10 units by 20.
        return glm::orthoLH_NO(-h * a, h * a, -h, h, n, f);
    }
    return glm::perspectiveLH_NO(glm::radians(std::clamp(fieldOfView, 0.01f, 179.0f)), a, n, f);
}

Camera::Lens Camera::lens(glm::vec2 screen) const {
    // Filled by position, so the order must match the fields of Lens.
    return {transform().version(), screen,        rect,         fieldOfView,
            orthographicSize,      nearClipPlane, farClipPlane, orthographic};
}

void Camera::refreshViewProjection(glm::vec2 screen) const {
    const Lens now = lens(screen);
    // The fields are public and set directly, so a change is found by comparing values.
    if (now == madeFor_) return;
    // A camera that only moved (the chase camera, every frame) keeps its projection.
    Lens moved = madeFor_;
    // With the new pose put into the old lens, any difference left is in the lens, viewport or
    // screen.
    moved.transformVersion = now.transformVersion;
    if (!(moved == now)) projection_ = projectionMatrix(aspect(screen));
    madeFor_ = now;
    viewProjection_ = projection_ * viewMatrix();
    frustum_ = Frustum::fromMatrix(viewProjection_);
}

const glm::mat4& Camera::viewProjection(glm::vec2 screen) const {
    refreshViewProjection(screen);
    return viewProjection_;
}

const Frustum& Camera::frustum(glm::vec2 screen) const {
    refreshViewProjection(screen);
    return frustum_;
}

Ray Camera::screenPointToRay(glm::vec2 pixel, glm::vec2 screen) const {
    const glm::vec4 r = pixelRect(screen);
    const float nx = r.z > 0 ? (pixel.x - r.x) / r.z * 2.0f - 1.0f : 0.0f;
    const float ny = r.w > 0 ? (pixel.y - r.y) / r.w * 2.0f - 1.0f : 0.0f;
    const glm::mat4 inv = glm::inverse(viewProjection(screen));
    // GL clip depth runs from -1 at the near plane to 1 at the far one; dividing by w undoes the
    // perspective.
    glm::vec4 nearP = inv * glm::vec4(nx, ny, -1.0f, 1.0f);
    glm::vec4 farP = inv * glm::vec4(nx, ny, 1.0f, 1.0f);
    nearP /= nearP.w;
    farP /= farP.w;
    return Ray{glm::vec3(nearP), glm::normalize(glm::vec3(farP - nearP))};
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& p, glm::vec2 screen) const {
    const glm::vec4 r = pixelRect(screen);
    const glm::vec4 clip = viewProjection(screen) * glm::vec4(p, 1.0f);
    // A point level with the eye has w near 0; the floor keeps the division finite.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    const glm::vec2 ndc = glm::vec2(clip) / w;
    const Transform& t = transform();
    return {r.x + (ndc.x * 0.5f + 0.5f) * r.z, r.y + (ndc.y * 0.5f + 0.5f) * r.w,
            glm::dot(p - t.position(), t.forward())};
}

glm::vec3 Camera::screenToWorldPoint(const glm::vec3& p, glm::vec2 screen) const {
    const Ray ray = screenPointToRay(glm::vec2(p), screen);
    const Transform& t = transform();
    const glm::vec3 fwd = t.forward();
    // The ray already starts on the near plane, so only the rest is added: depth 10 with near 0.3
    // moves 9.7.
    if (orthographic) return ray.origin + fwd * (p.z - glm::dot(ray.origin - t.position(), fwd));
    const float along = glm::dot(ray.direction, fwd);
    // p.z is measured along forward, so the slanted ray must go further: with along at 0.5, depth
    // 10 takes 20 units.
    return t.position() + ray.direction * (along > 1e-6f ? p.z / along : 0.0f);
}

bool Camera::seesBounds(const Bounds& b, glm::vec2 screen) const {
    return frustum(screen).intersects(b);
}

Camera* Camera::main(World& world) {
    auto* reg = world.findService<RenderRegistry>();
    if (!reg) return nullptr;
    for (Camera* c : reg->cameras())
        if (c && c->isActiveAndEnabled() && c->gameObject().compareTag("MainCamera")) return c;
    return nullptr;
}

void Camera::allCameras(World& world, std::vector<Camera*>& out) {
    out.clear();
    auto* reg = world.findService<RenderRegistry>();
    if (!reg) return;
    for (Camera* c : reg->cameras())
        if (c && c->isActiveAndEnabled()) out.push_back(c);
    // Insertion sort: stable, no allocation, and the list is short.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j - 1]->depth > out[j]->depth; --j) std::swap(out[j - 1], out[j]);
}

glm::vec2 Camera::screenSize(World& world) {
    if (auto* s = world.findService<Screen>()) return s->size();
    return {1280.0f, 720.0f};
}

void Camera::internalEnable() {
    RenderRegistry::of(world()).add(*this);
}

void Camera::internalDisable() {
    // Without a registry there is nothing to leave.
    if (auto* r = world().findService<RenderRegistry>()) r->remove(*this);
}

}  // namespace engine
