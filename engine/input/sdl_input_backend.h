#pragma once
// Translates SDL events into Input feeds: keys by scancode, the left mouse button, SDL touches, the
// device accelerometer when the platform has one, and every game controller (SDL's controller database):
// controllers plugged in or out while the game runs are opened and closed, their buttons and axes feed
// Input's gamepad, and the gamepad's rumble requests are carried out on those that can rumble. Without a
// sensor it emulates the accelerometer from Left/Right (or A/D), the D-pad and the left stick, so tilt
// steering works on a desktop.
#include <SDL.h>

#include <glm/glm.hpp>
#include <map>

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
    // Once a frame, after the events: advances the desktop tilt emulation and starts a rumble the game
    // asked for.
    void afterEvents(float dt);

    // A reading of a motion sensor SDL does not know (the browser's devicemotion), in g on Input's axes.
    // From the first one on, the desktop tilt emulation stops: the device tilts for itself.
    void feedSensorReading(glm::vec3 g);

    bool hasSensor() const { return sensor_ != nullptr || outsideSensor_; }
    int controllerCount() const { return static_cast<int>(controllers_.size()); }
    static Key keyFromScancode(SDL_Scancode sc);

private:
    glm::vec2 toPixels(float windowX, float windowY) const;
    glm::vec2 fingerToPixels(float nx, float ny) const;
    glm::ivec2 drawableSize() const;
    void openController(int deviceIndex);
    void closeController(SDL_JoystickID id);

    Input& input_;
    SDL_Window* window_ = nullptr;
    glm::ivec2 screenSize_{1280, 720};
    SDL_Sensor* sensor_ = nullptr;
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;  // by SDL's instance id
    TiltEmulation tilt_;
    bool outsideSensor_ = false;
    bool subsystems_ = false;
};

}  // namespace engine
