#include "engine/render/renderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render_registry.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer_impl.h"
#include "engine/render/screen.h"

namespace engine {

using namespace render_detail;

// ---------------------------------------------------------------- Renderer

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}

Renderer::~Renderer() {
    // Without a current context the GL objects went with it; nothing to free.
    if (impl_->ready && SDL_GL_GetCurrentContext()) impl_->release();
}

void Renderer::setViewQuality(float scale, int samples, bool vertexLighting) {
    scale_ = std::clamp(scale, kMinRenderScale, 1.0f);
    samples_ = std::max(samples, 0);
    vertexLighting_ = vertexLighting;
}

void Renderer::releaseGraphics() {
    if (impl_->ready && SDL_GL_GetCurrentContext()) impl_->release();
    impl_->ready = false;
    impl_->meshes.clear();
    impl_->textures.clear();
}

void Renderer::render(World& world, int widthPx, int heightPx) {
    if (!SDL_GL_GetCurrentContext())
        throw std::runtime_error("Renderer::render needs a current OpenGL context");
    Impl& d = *impl_;
    if (!d.ready) d.init();
    ++d.frame;
    d.useLighting(vertexLighting_);
    stats_ = RenderStats{};
    d.stats = &stats_;
    widthPx = std::max(widthPx, 1);
    heightPx = std::max(heightPx, 1);
    lastWidth_ = widthPx;
    lastHeight_ = heightPx;

    glBindVertexArray(d.vao);
    glFrontFace(GL_CW);  // our triangles wind counter-clockwise around outward normals in a left-handed view
    glCullFace(GL_BACK);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, widthPx, heightPx);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    auto* reg = world.findService<RenderRegistry>();
    if (reg) {
        reg->compact();
        Camera::allCameras(world, d.cameras);
    }
    // A 3D view in its own target that the first camera fills is put over every pixel of the screen:
    // the screen's colour needs no clearing first (a software renderer saves a full-screen pass).
    const glm::ivec2 viewPx = viewTargetSize(widthPx, heightPx, scale_);
    const bool ownTarget = samples_ > 0 || viewPx != glm::ivec2(widthPx, heightPx);
    const bool coveredByView = ownTarget && !d.view.failed && reg && !d.cameras.empty() &&
                               !d.cameras.front()->orthographic &&
                               d.cameras.front()->rect == glm::vec4(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(coveredByView ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    static const RenderSettings kDefaults;
    const RenderSettings* rs = world.findService<RenderSettings>();
    if (!rs) rs = &kDefaults;
    if (reg) {
        const Light* light = nullptr;
        for (const Light* l : reg->lights())
            if (l && l->isActiveAndEnabled()) {
                light = l;
                break;
            }
        const glm::vec2 screen(static_cast<float>(widthPx), static_cast<float>(heightPx));
        // The perspective cameras before the first orthographic one draw into the view's target; the
        // rest go on the screen over it (a perspective camera after the HUD stays full size: putting
        // the target on the screen then would cover the HUD).
        bool inTarget = false, targetDone = !ownTarget;
        stats_.viewWidth = widthPx;
        stats_.viewHeight = heightPx;
        for (Camera* c : d.cameras) {
            if (!targetDone && !inTarget && !c->orthographic) {
                inTarget = d.beginViewTarget(viewPx.x, viewPx.y, samples_);
                targetDone = !inTarget;
                if (inTarget) {
                    stats_.viewWidth = viewPx.x;
                    stats_.viewHeight = viewPx.y;
                }
            }
            if (inTarget && c->orthographic) {
                d.endViewTarget(widthPx, heightPx);
                inTarget = false;
            }
            // Once an orthographic camera has drawn on the screen, a perspective one after it draws
            // there too: putting the target on the screen would cover what it drew (a menu's backdrop).
            if (c->orthographic) targetDone = true;
            const glm::vec2 drawn = inTarget ? glm::vec2(viewPx) : screen;
            d.drawCamera(world, *c, drawn, screen, *rs, light);
        }
        if (inTarget) d.endViewTarget(widthPx, heightPx);
    }
    d.drawScreenSpace(world, widthPx, heightPx);
    glBindVertexArray(0);

#ifndef NDEBUG
    // Debug builds (the sanitizer run among them) report GL misuse once per frame.
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
        char code[16];
        std::snprintf(code, sizeof(code), "0x%04X", static_cast<unsigned>(e));
        Log::error(std::string("OpenGL error ") + code + " during render");
    }
#endif
    if (auto* screen = world.findService<Screen>(); screen && screen->hasCaptureRequests())
        for (const std::string& path : screen->takeCaptureRequests()) capturePng(path);
    if (d.frame % kEvictAfterFrames == 0) d.evict();
}

}  // namespace engine
