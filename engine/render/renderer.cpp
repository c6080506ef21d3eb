#include "engine/render/renderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <span>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/frame_signature.h"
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
    impl_->view = ViewTarget{};  // without a context its objects went with it
    impl_->keptScreen = KeptScreen{};
    impl_->meshes.clear();
    impl_->textures.clear();
}

void Renderer::redrawView() {
    impl_->view.holdsPicture = false;
    impl_->keptScreen.holds = false;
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
    // Only a frame drawn from the kept screen leaves it holding that frame.
    const bool screenHeld = d.keptScreen.holds;
    d.keptScreen.holds = false;
    bool screenDrawn = false;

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
        stats_.viewWidth = widthPx;
        stats_.viewHeight = heightPx;
        // The perspective cameras before the first orthographic one draw into the view's target; the
        // rest go on the screen over it. Once an orthographic camera has drawn on the screen, a
        // perspective one after it draws there too: putting the target on the screen would cover what
        // it drew (a menu's backdrop, or the HUD).
        size_t viewCameras = 0;
        if (ownTarget)
            while (viewCameras < d.cameras.size() && !d.cameras[viewCameras]->orthographic) ++viewCameras;
        size_t onScreen = 0;  // the first camera drawn on the screen
        if (viewCameras > 0 && !d.view.failed) {
            // A still 3D view (a paused race under a HUD that moves) is not rasterised again: its last
            // picture goes on the screen. A screenshot always gets a fresh one.
            const std::uint64_t picture =
                viewSignature(world, std::span<Camera* const>(d.cameras.data(), viewCameras),
                              {widthPx, heightPx}, viewPx, samples_, vertexLighting_);
            const auto* shots = world.findService<Screen>();
            const bool capturing = shots && shots->hasCaptureRequests();
            if (!capturing && d.viewTargetHolds(picture, viewPx.x, viewPx.y, samples_)) {
                screenDrawn = d.drawKeptScreen(
                    world,
                    std::span<Camera* const>(d.cameras.data() + viewCameras, d.cameras.size() - viewCameras),
                    widthPx, heightPx, *rs, light, screenHeld);
                if (!screenDrawn) d.endViewTarget(widthPx, heightPx, false);
                stats_.viewsReused = 1;
                onScreen = viewCameras;
            } else if (d.beginViewTarget(viewPx.x, viewPx.y, samples_)) {
                for (size_t i = 0; i < viewCameras; ++i)
                    d.drawCamera(world, *d.cameras[i], glm::vec2(viewPx), screen, *rs, light);
                d.endViewTarget(widthPx, heightPx);
                d.view.holdsPicture = true;
                d.view.picture = picture;
                stats_.viewsDrawn = 1;
                onScreen = viewCameras;
            }
            if (onScreen > 0) {
                stats_.viewWidth = viewPx.x;
                stats_.viewHeight = viewPx.y;
            }
        }
        if (!screenDrawn)
            for (size_t i = onScreen; i < d.cameras.size(); ++i)
                d.drawCamera(world, *d.cameras[i], screen, screen, *rs, light);
    }
    if (!screenDrawn) d.drawScreenSpace(world, widthPx, heightPx);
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
    // A kept view's meshes were not drawn but are still on show: a long pause must not cost the resumed
    // race a frame of uploading them all again.
    if (d.frame % kEvictAfterFrames == 0 && stats_.viewsReused == 0) d.evict();
}

}  // namespace engine
