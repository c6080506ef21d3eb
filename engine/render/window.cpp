/*
 * Opens an SDL window with its OpenGL context, and paces and releases both. The constructor works
 * in a fixed order: video subsystem, context attributes, window and context, function loading,
 * version check, then swap interval and sample count. A failure along the way undoes the earlier
 * steps and throws. Afterwards swap() keeps a short queue of fences that the destructor deletes
 * while the context still exists.
 */
#include "engine/render/window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/gl.h"

namespace engine {

namespace {

// SDL wants rows top-down; a Texture keeps them bottom-up.
void setIcon(SDL_Window* window, const Texture& icon) {
    // RGBA32 means the bytes R, G, B, A in memory order on any machine, which matches the
    // texture's layout.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, icon.width(), icon.height(), 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;  // a window without its icon is still a window
    const auto& px = icon.pixels();
    const size_t row = static_cast<size_t>(icon.width()) * 4;
    SDL_LockSurface(surface);
    // Rows are copied one by one because the surface's pitch may exceed the row's bytes. In an
    // icon 4 pixels high, surface row 0 takes texture row 3.
    for (int y = 0; y < icon.height(); ++y)
        std::copy_n(px.data() + static_cast<size_t>(icon.height() - 1 - y) * row, row,
                    static_cast<std::uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch);
    SDL_UnlockSurface(surface);
    SDL_SetWindowIcon(window, surface);
    // SDL keeps its own copy of the icon, so the surface can go.
    SDL_FreeSurface(surface);
}

}  // namespace

Window::Window(const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw WindowError(std::string("video is not available: ") + SDL_GetError());
    // From here on, a failure must undo the subsystem reference we took.
    auto fail = [this](const std::string& what) {
        // The error text is read first, since the cleanup calls below may replace it.
        const std::string reason = what + ": " + SDL_GetError();
        if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
        if (window_) SDL_DestroyWindow(window_);
        context_ = nullptr;
        window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // The destructor does not run when a constructor throws, which is why everything is
        // released by hand above.
        throw WindowError(reason);
    };
    // SDL reads these attributes when the window and context are created, so they have to be set
    // before open() runs.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    // Leaves either both window and context or neither, so a second attempt with other sample
    // settings starts afresh.
    auto open = [&](int samples) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 0 ? samples : 0);
        window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   std::max(options.width, 1), std::max(options.height, 1), flags);
        if (window_) context_ = SDL_GL_CreateContext(window_);
        if (window_ && !context_) {
            SDL_DestroyWindow(window_);
            window_ = nullptr;
        }
        return window_ != nullptr;
    };
    // Anti-aliasing is a nicety: a driver without multisampled surfaces still gets a window.
    if (!open(std::clamp(options.msaaSamples, 0, 16)) && options.msaaSamples > 0) open(0);
    if (!window_) fail("window or OpenGL 3.3 core context could not be created");
    if (options.icon) setIcon(window_, *options.icon);
    if (SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)) != 0)
        fail("OpenGL context not current");
    // The renderer's functions come from the driver behind this context; without one of them it
    // cannot draw, so the window says which and does not open.
    const std::vector<std::string> missing = loadGlFunctions(&SDL_GL_GetProcAddress);
    if (!missing.empty()) {
        std::string names;
        for (const std::string& name : missing) names += (names.empty() ? "" : ", ") + name;
        fail("OpenGL functions are missing (" + names + ")");
    }
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    if (major < 3 || (major == 3 && minor < 3)) fail("OpenGL 3.3 is required");
    // Drains errors left over from setup, so a later glGetError reports what came after this
    // point.
    while (glGetError() != GL_NO_ERROR) {
    }
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    // What the surface really has: some drivers accept the request and hand out a plain surface.
    GLint buffers = 0, samples = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &buffers);
    glGetIntegerv(GL_SAMPLES, &samples);
    msaaSamples_ = buffers > 0 ? samples : 0;
#ifdef GL_MULTISAMPLE
    if (msaaSamples_ > 0) glEnable(GL_MULTISAMPLE);
#endif
}

Window::~Window() {
    releaseFences();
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

void Window::setSize(int width, int height) {
    SDL_SetWindowSize(window_, std::max(width, 1), std::max(height, 1));
}

void Window::setTitle(const std::string& title) {
    SDL_SetWindowTitle(window_, title.c_str());
}

// SDL's desktop full screen flag contains the SDL_WINDOW_FULLSCREEN bit, so this test covers both
// kinds.
bool Window::fullScreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::setFullScreen(bool on) {
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::makeCurrent() {
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
}

// With two frames in flight, the first two swaps just store fences 0 and 1. The third waits for
// the first swap's fence, shifts the other down to slot 0 and stores its own in slot 1.
void Window::swap() {
    SDL_GL_SwapWindow(window_);
    if (!glFenceSync) return;
    if (fenceCount_ == kFramesInFlight) {
        // The oldest frame must be done before another is queued. Bounded: a lost driver never hangs us.
        auto oldest = static_cast<GLsync>(fences_[0]);
        // 50 tries of 0.1 s give up after about 5 seconds; the fence is then dropped as if it had
        // been reached.
        for (int tries = 0; tries < 50; ++tries) {
            // The flush bit submits the fence itself, which might otherwise sit in the command
            // queue and not be signalled.
            const GLenum r = glClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, 100'000'000);  // 0.1 s
            if (r == GL_ALREADY_SIGNALED || r == GL_CONDITION_SATISFIED || r == GL_WAIT_FAILED) break;
        }
        glDeleteSync(oldest);
        std::move(fences_ + 1, fences_ + kFramesInFlight, fences_);
        --fenceCount_;
    }
    fences_[fenceCount_++] = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

void Window::releaseFences() {
    // Fences belong to a context, so it must exist and be current before they are deleted.
    if (!context_ || !glDeleteSync) return;
    makeCurrent();
    for (int i = 0; i < fenceCount_; ++i) glDeleteSync(static_cast<GLsync>(fences_[i]));
    fenceCount_ = 0;
}

std::string Window::glVersion() const {
    const auto* s = glGetString(GL_VERSION);
    // glGetString returns null on an error, and a std::string must not be built from null.
    return s ? reinterpret_cast<const char*>(s) : "";
}

std::string Window::glRenderer() const {
    const auto* s = glGetString(GL_RENDERER);
    return s ? reinterpret_cast<const char*>(s) : "";
}

}  // namespace engine
