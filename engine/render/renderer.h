#pragma once
// Draws a world into the current OpenGL framebuffer. Per frame (render()):
//   1. every active, enabled Camera in depth order (perspective ones into the 3D view's own target when
//      its quality asks for one, see setViewQuality; that target's last picture is put on the screen
//      again while what they would draw stands still) (lower first; equal depths in enable order): clear
//      by its flags inside its viewport, then opaque meshes (instanced: one draw call per mesh +
//      material look, with per-instance model matrix and colour; small meshes drawn once with a look
//      shared by others are put into world space on the CPU and drawn together in one call), then
//      transparent meshes, texts and particles back to front without depth writes (consecutive
//      surfaces with the same look merge, across meshes too);
//   2. ScreenText components, then the Overlay2D commands, in pixels over the whole screen;
//   3. screenshots requested through Screen::captureScreenshot are written as PNG files.
// GL objects are made lazily on the first render (the same scene runs headless without a Renderer)
// and are freed by the destructor or releaseGraphics(), which need the context still current.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/service.h"
#include "engine/render/png_file.h"

namespace engine {

class World;

struct RenderStats {
    int drawCalls = 0;
    int instances = 0;  // meshes drawn (each instance counts)
    int triangles = 0;
    int cameras = 0;
    int viewWidth = 0, viewHeight = 0;  // the pixels the 3D view was drawn at
    // The 3D view's own target this frame: drawn afresh, or its last picture shown again (0 or 1 each).
    int viewsDrawn = 0, viewsReused = 0;
    // Over a kept view the screen is kept too (0 or 1): then only this many of its pixels were drawn
    // again (all of them in the frame that made it; none when nothing on it changed).
    int screensKept = 0, screenPixelsDrawn = 0;
};

class Renderer : public Service {
public:
    Renderer();
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Needs a current GL 3.3 context (see Window). Throws std::runtime_error when the shaders fail.
    void render(World& world, int widthPx, int heightPx);

    // Read back the framebuffer of the last render (call before swapping): RGBA rows bottom-up.
    std::vector<std::uint8_t> readPixels() const;
    // Writes the last frame whole or not at all; logs one line and returns false on failure. Captures
    // the game asks for never replace a file; --screenshot's named file may be replaced.
    bool capturePng(const std::string& path, PngPlacement placement = PngPlacement::NeverReplace) const;
    int lastWidth() const { return lastWidth_; }
    int lastHeight() const { return lastHeight_; }

    const RenderStats& stats() const { return stats_; }

    // The 3D view's quality: drawn at `scale` of the screen's size (clamped to 0.25..1) with `samples`
    // of multisampling (0: none) in a target of its own, then scaled up onto the screen; cameras that
    // are orthographic (the HUD and menus), screen texts and the overlay draw at full size over it.
    // 1 and 0 (the default) draw everything straight onto the screen. `vertexLighting` works the light
    // out per vertex instead of per pixel (for renderers that rasterise on the CPU).
    void setViewQuality(float scale, int samples, bool vertexLighting = false);
    float renderScale() const { return scale_; }
    int viewSamples() const { return samples_; }
    bool vertexLighting() const { return vertexLighting_; }
    void releaseGraphics();
    // The next frame draws the 3D view afresh even if nothing in it changed (the window was touched).
    void redrawView();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    RenderStats stats_;
    float scale_ = 1.0f;
    int samples_ = 0;
    bool vertexLighting_ = false;
    int lastWidth_ = 0;
    int lastHeight_ = 0;
};

}  // namespace engine
