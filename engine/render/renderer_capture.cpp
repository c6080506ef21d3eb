// Reading the last frame back, and screenshots as PNG files.
#include <SDL2/SDL.h>

#include "engine/core/log.h"
#include "engine/render/png_file.h"
#include "engine/render/renderer_impl.h"

namespace engine {

using namespace render_detail;

// Reads the pixels of the last drawn frame out of the bound framebuffer and turns them into an RGB
// PNG file. capturePng tests the size and the GL context itself so that it can log the failure,
// then takes its pixels from readPixels. On its own, readPixels reports nothing: a zero size gives
// an empty vector, and no current context gives a full-sized one filled with zeros.
std::vector<std::uint8_t> Renderer::readPixels() const {
    std::vector<std::uint8_t> px(static_cast<size_t>(lastWidth_) * static_cast<size_t>(lastHeight_) * 4);
    if (px.empty() || !SDL_GL_GetCurrentContext()) return px;
    // Rows come back without padding, as the index arithmetic in capturePng expects.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, lastWidth_, lastHeight_, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
}

bool Renderer::capturePng(const std::string& path, PngPlacement placement) const {
    if (lastWidth_ <= 0 || lastHeight_ <= 0 || !SDL_GL_GetCurrentContext()) {
        Log::error("Screenshot '" + path + "' not saved: nothing has been drawn");
        return false;
    }
    const std::vector<std::uint8_t> px = readPixels();
    // PNG rows run top-down and need no alpha.
    const size_t w = static_cast<size_t>(lastWidth_), h = static_cast<size_t>(lastHeight_);
    std::vector<std::uint8_t> rgb(w * h * 3);
    // GL hands over the bottom row first, so rows swap ends: with h = 3, source row 0 lands in row
    // 2.
    for (size_t y = 0; y < h; ++y)
        for (size_t x = 0; x < w; ++x)
            for (size_t k = 0; k < 3; ++k) rgb[((h - 1 - y) * w + x) * 3 + k] = px[(y * w + x) * 4 + k];
    // An empty string from writePngFile means success; otherwise it holds the reason.
    if (const std::string why = writePngFile(path, lastWidth_, lastHeight_, rgb, placement); !why.empty()) {
        Log::error("Screenshot '" + path + "' not saved: " + why);
        return false;
    }
    return true;
}

}  // namespace engine
