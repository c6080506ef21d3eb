#pragma once
// An SDL window with an OpenGL 3.3 core context (its functions looked up from the driver), current on
// creation. Works with SDL_VIDEODRIVER=offscreen (Mesa through EGL, no display) for screenshots and tests.
// Construction throws WindowError with SDL's reason when no video or GL is available. The window
// does not poll events: the app's loop owns the SDL event queue (handle() gives the SDL window).
#include <glm/glm.hpp>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/render/texture.h"

struct SDL_Window;

namespace engine {

class WindowError : public std::runtime_error {
public:
    explicit WindowError(const std::string& what) : std::runtime_error(what) {}
};

struct WindowOptions {
    std::string title = "Lanesplit";
    int width = 1280;
    int height = 720;
    bool resizable = true;
    bool fullScreen = false;  // desktop full screen
    bool vsync = true;
    bool hidden = false;
    // Multisample anti-aliasing: samples per pixel, 0 for none. Where the driver cannot give them the
    // window opens without.
    int msaaSamples = 0;
    // The window's icon (the title bar, the task switcher); none leaves the system's.
    std::shared_ptr<const Texture> icon;
};

class Window {
public:
    explicit Window(const WindowOptions& options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* handle() const { return window_; }
    glm::ivec2 size() const;                          // in window coordinates
    int msaaSamples() const { return msaaSamples_; }  // samples per pixel in effect, 0 for none
    glm::ivec2 drawableSize() const;                  // in pixels (differs on high-DPI screens)
    void setSize(int width, int height);
    void setTitle(const std::string& title);

    bool fullScreen() const;
    void setFullScreen(bool on);
    void toggleFullScreen() { setFullScreen(!fullScreen()); }

    void makeCurrent();
    // Shows the frame. At most kFramesInFlight frames are ever queued: each swap leaves a fence, and the
    // swap after waits for the oldest one. A software driver that draws slower than the loop asks would
    // otherwise queue frame after frame (and their memory) without bound.
    static constexpr int kFramesInFlight = 2;
    void swap();

    std::string glVersion() const;   // GL_VERSION string
    std::string glRenderer() const;  // GL_RENDERER string

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    int msaaSamples_ = 0;
    // The fences of the frames in flight, oldest first (GLsync handles).
    void* fences_[kFramesInFlight] = {};
    int fenceCount_ = 0;
    void releaseFences();
};

}  // namespace engine
