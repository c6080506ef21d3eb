// The window in the browser: the page's canvas with a WebGL2 (OpenGL ES 3.0) context. The page lays the
// canvas out (it fills the screen); the drawing buffer follows its size at the screen's pixel density,
// capped at two pixels per CSS pixel (more costs fill rate a phone does not have for little to see).
// Full screen is the page's own: the canvas stays laid out as it is.
#include <SDL2/SDL.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/gl.h"
#include "engine/render/window.h"

namespace engine {

namespace {

constexpr double kMaxPixelDensity = 2.0;
const char* const kCanvas = "#canvas";

glm::ivec2 pagePixels() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const double density = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, kMaxPixelDensity);
    return {std::max(1, static_cast<int>(std::lround(cssWidth * density))),
            std::max(1, static_cast<int>(std::lround(cssHeight * density)))};
}

}  // namespace

Window::Window(const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw WindowError(std::string("video is not available: ") + SDL_GetError());
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    const int samples = std::clamp(options.msaaSamples, 0, 16);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    const glm::ivec2 px = pagePixels();
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, px.x,
                               px.y, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (window_) context_ = SDL_GL_CreateContext(window_);
    if (!window_ || !context_) {
        const std::string reason = std::string("no WebGL2 context: ") + SDL_GetError();
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw WindowError(reason);
    }
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
    while (glGetError() != GL_NO_ERROR) {
    }
    GLint buffers = 0, got = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &buffers);
    glGetIntegerv(GL_SAMPLES, &got);
    msaaSamples_ = buffers > 0 ? got : 0;
}

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

// The page decides the canvas's size; a size asked for is the one the drawing buffer already follows.
void Window::setSize(int, int) {}

void Window::setTitle(const std::string& title) {
    SDL_SetWindowTitle(window_, title.c_str());
}

bool Window::fullScreen() const {
    return EM_ASM_INT({ return document.fullscreenElement ? 1 : 0; }) != 0;
}

void Window::setFullScreen(bool on) {
    // Browsers grant full screen only close to a tap or a key; a refusal leaves the page as it is.
    if (on)
        EM_ASM({
            const page = document.documentElement;
            if (!document.fullscreenElement && page.requestFullscreen)
                page.requestFullscreen().catch(function(){});
        });
    else
        EM_ASM({
            if (document.fullscreenElement && document.exitFullscreen)
                document.exitFullscreen().catch(function(){});
        });
}

void Window::makeCurrent() {
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
}

void Window::swap() {
    SDL_GL_SwapWindow(window_);
    // A turned phone, a resized tab or full screen: the next frame draws at the canvas's new size.
    const glm::ivec2 px = pagePixels();
    if (px != size()) SDL_SetWindowSize(window_, px.x, px.y);
}

std::string Window::glVersion() const {
    const auto* s = glGetString(GL_VERSION);
    return s ? reinterpret_cast<const char*>(s) : "";
}

// A browser names its WebGL renderer generically ("WebKit WebGL"); the driver beneath (a software one
// such as SwiftShader among them) is named by the debug-renderer extension where the browser offers it.
std::string Window::glRenderer() const {
    const int length = EM_ASM_INT({
        var gl = GL.currentContext && GL.currentContext.GLctx;
        var ext = gl && gl.getExtension('WEBGL_debug_renderer_info');
        var name = ext ? gl.getParameter(ext.UNMASKED_RENDERER_WEBGL) : '';
        Module.unmaskedRenderer = name ? String(name) : '';
        return Module.unmaskedRenderer.length;
    });
    std::string name;
    for (int i = 0; i < std::min(length, 256); ++i) {
        const int c = EM_ASM_INT({ return Module.unmaskedRenderer.charCodeAt($0); }, i);
        name.push_back(c > 0 && c < 128 ? static_cast<char>(c) : '?');
    }
    if (!name.empty()) return name;
    const auto* s = glGetString(GL_RENDERER);
    return s ? reinterpret_cast<const char*>(s) : "";
}

}  // namespace engine
