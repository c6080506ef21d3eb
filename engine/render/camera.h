#pragma once
// A camera looks along its object's +z with +y up (left-handed world: +x right, +y up, +z forward).
// Cameras draw in depth order, lower first, each into its viewport rect; the culling mask has one bit
// per GameObject layer. Screen points are pixels with the origin at the bottom-left, like the pointer.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/bounds.h"
#include "engine/core/component.h"
#include "engine/core/ray.h"
#include "engine/render/frustum.h"

namespace engine {

// Skybox has no sky asset behind it here: it clears to backgroundColor like SolidColor.
enum class CameraClearFlags { Skybox, SolidColor, DepthOnly, Nothing };

class Camera : public Component {
public:
    bool orthographic = false;
    float fieldOfView = 60.0f;      // vertical, degrees
    float orthographicSize = 5.0f;  // half the view height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};  // viewport x, y, width, height, normalised

    bool seesLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }

    // Pixel viewport (x, y, w, h) on a screen of the given size, and its aspect ratio.
    glm::vec4 pixelRect(glm::vec2 screenSize) const;
    float aspect(glm::vec2 screenSize) const;

    glm::mat4 viewMatrix() const;                    // world -> camera (no scale)
    glm::mat4 projectionMatrix(float aspect) const;  // camera -> GL clip space
    // Made once for each pose, lens and screen size: every reader of a frame (visibility, the renderer,
    // screen points) shares it, and a camera that does not move makes it once.
    const glm::mat4& viewProjection(glm::vec2 screenSize) const;
    const Frustum& frustum(glm::vec2 screenSize) const;  // of viewProjection, made with it

    // Through a pixel of the screen (the camera's own viewport is taken into account). For an
    // orthographic camera rays are parallel and start on the near plane.
    Ray screenPointToRay(glm::vec2 pixel, glm::vec2 screenSize) const;
    Ray screenPointToRay(glm::vec2 pixel) const { return screenPointToRay(pixel, screenSize(world())); }
    // x, y in pixels, z = distance in front of the camera along its forward axis (negative behind).
    glm::vec3 worldToScreenPoint(const glm::vec3& p, glm::vec2 screenSize) const;
    glm::vec3 worldToScreenPoint(const glm::vec3& p) const {
        return worldToScreenPoint(p, screenSize(world()));
    }
    // Inverse: pixel x, y and z = distance in front of the camera.
    glm::vec3 screenToWorldPoint(const glm::vec3& p, glm::vec2 screenSize) const;
    glm::vec3 screenToWorldPoint(const glm::vec3& p) const {
        return screenToWorldPoint(p, screenSize(world()));
    }

    // Whether a world-space box is inside this camera's frustum on a screen of this size.
    bool seesBounds(const Bounds& b, glm::vec2 screenSize) const;

    // The first active, enabled camera whose object is tagged "MainCamera" (null when none).
    static Camera* main(World& world);
    // The active, enabled cameras sorted by depth (lower first; equal depths keep creation order).
    static void allCameras(World& world, std::vector<Camera*>& out);
    // The screen size in pixels: the Screen service's, or 1280 x 720 without one.
    static glm::vec2 screenSize(World& world);

protected:
    void internalEnable() override;
    void internalDisable() override;

private:
    friend class RenderRegistry;
    int registrySlot_ = -1;
    // What the cached view-projection was made from.
    struct Lens {
        unsigned long long transformVersion = 0;
        glm::vec2 screen{-1.0f};
        glm::vec4 rect{0.0f};
        float fieldOfView = 0, orthographicSize = 0, nearClipPlane = 0, farClipPlane = 0;
        bool orthographic = false;
        bool operator==(const Lens&) const = default;
    };
    Lens lens(glm::vec2 screenSize) const;
    void refreshViewProjection(glm::vec2 screenSize) const;
    mutable Lens madeFor_;
    mutable glm::mat4 projection_{1.0f};
    mutable glm::mat4 viewProjection_{1.0f};
    mutable Frustum frustum_;
};

}  // namespace engine
