#pragma once
// Translates SDL events into Input feeds: keys by scancode, the left mouse button, SDL touches, the
// device accelerometer when the platform has one, and a game controller's left stick. Without a sensor
// it emulates the accelerometer from Left/Right (or A/D) and the stick, so tilt steering works on a desktop.
#include <SDL.h>

#include <glm/glm.hpp>

#include "engine/input/input.h"
#include "engine/input/tilt_emulation.h"

namespace engine {

class SdlInputBackend {
public:
    explicit SdlInputBackend(Input& input);
    ~SdlInputBackend();
    SdlInputBackend(const SdlInputBackend&) = delete;
    SdlInputBackend& operator=(const SdlInputBackend&) = delete;

    // Pointer and touch positions are reported in drawable pixels, origin bottom-left.
    void setWindow(SDL_Window* window) { window_ = window; }
    // Without a window (tests, scripted runs), positions map onto a screen of this size.
    void setScreenSize(glm::ivec2 pixels) { screenSize_ = pixels; }
    // Returns true when the event was an input event it fed.
    bool handle(const SDL_Event& e);
    // Once a frame, after the events: advances the desktop tilt emulation.
    void afterEvents(float dt);

    bool hasSensor() const { return sensor_ != nullptr; }
    static Key keyFromScancode(SDL_Scancode sc);

private:
    glm::vec2 toPixels(float windowX, float windowY) const;
    glm::vec2 fingerToPixels(float nx, float ny) const;
    glm::ivec2 drawableSize() const;
    void openController(int deviceIndex);

    Input& input_;
    SDL_Window* window_ = nullptr;
    glm::ivec2 screenSize_{1280, 720};
    SDL_Sensor* sensor_ = nullptr;
    SDL_GameController* controller_ = nullptr;
    float stickX_ = 0.0f;
    TiltEmulation tilt_;
    bool subsystems_ = false;
};

}  // namespace engine
