/*
 * Turns SDL events into feeds of the engine's Input, translating SDL's key and button codes, axis
 * ranges, window coordinates and sensor units on the way. Each event goes through handle(), whose
 * result tells the caller whether the event was taken here. The table of opened controllers ties
 * the rest together: a pad's buttons and axes are fed only while it is listed there. Once a
 * frame's events are handled, afterEvents() passes pending rumble to the pads and, without a
 * sensor, makes up a tilt from keys, pad and stick.
 */
#include "engine/input/sdl_input_backend.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace engine {

namespace {
// A share of full deflection, compared after scaling: raw 4915 still reads 0, raw 4916 reads about
// 0.15. The range is not stretched afterwards, so a stick leaving the zone jumps from 0 straight
// to about 0.15.
constexpr float kStickDeadZone = 0.15f;

// A button without a counterpart gives nullopt; handle() then takes the event but feeds nothing.
std::optional<PadButton> padButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X:
            return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK:
            return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_START:
            return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_GUIDE:
            return PadButton::Guide;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return PadButton::LeftStickPress;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return PadButton::RightStickPress;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadButton::DPadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadButton::DPadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadButton::DPadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadButton::DPadRight;
        default:
            return std::nullopt;
    }
}

// SDL's sticks count y downward and run to -32768; ours read -1..1 with y up, triggers 0..1.
std::optional<std::pair<PadAxis, float>> padAxis(Uint8 axis, Sint16 raw) {
    // Dividing by 32767 lets full positive deflection reach exactly 1, but -32768 would come out
    // just below -1, hence the clamp.
    const float v = std::fmax(-1.0f, static_cast<float>(raw) / 32767.0f);
    auto stick = [](float s) { return std::abs(s) < kStickDeadZone ? 0.0f : s; };
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            return std::pair{PadAxis::LeftX, stick(v)};
        case SDL_CONTROLLER_AXIS_LEFTY:
            // Negated so that up is positive: a stick pushed half up has raw -16384 and reads
            // about 0.5.
            return std::pair{PadAxis::LeftY, stick(-v)};
        case SDL_CONTROLLER_AXIS_RIGHTX:
            return std::pair{PadAxis::RightX, stick(v)};
        case SDL_CONTROLLER_AXIS_RIGHTY:
            return std::pair{PadAxis::RightY, stick(-v)};
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            // Triggers skip the dead zone, so the lightest pull already gives a small value; a
            // negative reading counts as released.
            return std::pair{PadAxis::LeftTrigger, std::fmax(0.0f, v)};
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return std::pair{PadAxis::RightTrigger, std::fmax(0.0f, v)};
        default:
            return std::nullopt;
    }
}
}  // namespace

// Controllers already plugged in are opened and fed as connected from here, so the Input must be
// ready to take feeds before the backend is built.
SdlInputBackend::SdlInputBackend(Input& input) : input_(input) {
    subsystems_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) == 0;
    // Without the subsystems there is no sensor and no pad, but keys, pointer and touches still
    // work through handle().
    if (!subsystems_) return;
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
            sensor_ = SDL_SensorOpen(i);
            // The first accelerometer that opens is kept; one that fails to open leaves the loop
            // looking for the next.
            if (sensor_) break;
        }
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) openController(i);
}

// The devices are closed before their subsystems are quit, since their handles belong to those
// subsystems. The quit matches the constructor's successful init and is skipped if that failed.
SdlInputBackend::~SdlInputBackend() {
    for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
    if (sensor_) SDL_SensorClose(sensor_);
    if (subsystems_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
}

// Takes SDL's device index, which shifts as devices come and go. The table is therefore keyed by
// the instance id, which stays with a device while it is connected and is what later button, axis
// and removal events carry.
void SdlInputBackend::openController(int deviceIndex) {
    if (!subsystems_ || !SDL_IsGameController(deviceIndex)) return;
    // SDL announces the controllers present at start-up once more as added: open each only once.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // A negative id means that SDL no longer knows a device at this index.
    if (id < 0 || controllers_.count(id) != 0) return;
    if (SDL_GameController* c = SDL_GameControllerOpen(deviceIndex)) {
        // Listed only once really opened, so a pad that failed to open is never fed as connected
        // and its events are ignored.
        controllers_[id] = c;
        input_.feedPadConnected(id, true);
    }
}

// Takes the instance id, not an index. An id that was never opened is ignored, so the Input hears
// of a disconnection only for a pad it was told about.
void SdlInputBackend::closeController(SDL_JoystickID id) {
    auto it = controllers_.find(id);
    if (it == controllers_.end()) return;
    SDL_GameControllerClose(it->second);
    controllers_.erase(it);
    input_.feedPadConnected(id, false);  // what it held is let go
}

// Scancodes name a key's place on the keyboard, not its letter, so A and D stay side by side on
// any layout. The two range checks add an offset (SDL_SCANCODE_C gives Key::A + 2), so Key must
// keep A to Z and Num1 to Num9 contiguous and in that order.
Key SdlInputBackend::keyFromScancode(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (sc - SDL_SCANCODE_A));
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Num1) + (sc - SDL_SCANCODE_1));
    switch (sc) {
        // SDL numbers 0 after 9, outside the run of 1 to 9 handled above.
        case SDL_SCANCODE_0:
            return Key::Num0;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return Key::Return;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        case SDL_SCANCODE_F11:
            return Key::F11;
        case SDL_SCANCODE_F12:
            return Key::F12;
        case SDL_SCANCODE_F3:
            return Key::F3;
        case SDL_SCANCODE_AC_BACK:
            return Key::Escape;  // a phone's back button pauses like Escape
        default:
            return Key::Unknown;
    }
}

// The size in real pixels, which on a high-density display exceeds the window's size. Without a
// window it is the stored screen size.
glm::ivec2 SdlInputBackend::drawableSize() const {
    if (!window_) return screenSize_;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    // Falls back to the window's own size when the GL drawable reports nothing usable.
    if (w <= 0 || h <= 0) SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

// Scales window coordinates to drawable pixels and flips y. With an 800x600 window over a
// 1600x1200 drawable, (100, 0) becomes (200, 1199), the top row.
glm::vec2 SdlInputBackend::toPixels(float windowX, float windowY) const {
    const glm::ivec2 px = drawableSize();
    // Starting from the pixel size makes the scale 1 when there is no window to ask.
    int ww = px.x, wh = px.y;
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    const float sx = ww > 0 ? static_cast<float>(px.x) / static_cast<float>(ww) : 1.0f;
    const float sy = wh > 0 ? static_cast<float>(px.y) / static_cast<float>(wh) : 1.0f;
    // SDL counts rows from the top; ours count from the bottom.
    return {windowX * sx, static_cast<float>(px.y) - 1.0f - windowY * sy};
}

// SDL gives touches as fractions of the window, so no window size is needed: on 1080x1920, (0.5,
// 0.25) becomes (540, 1440).
glm::vec2 SdlInputBackend::fingerToPixels(float nx, float ny) const {
    const glm::vec2 px = glm::vec2(drawableSize());
    return {nx * px.x, (1.0f - ny) * px.y};
}

// Returns true for an event that belongs to input, even when it is dropped (a key repeat, an
// unmapped button), and false for what the caller may still want to look at.
bool SdlInputBackend::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // The system repeats a held key as further key-downs; only the first one counts as a
            // press.
            if (e.key.repeat) return true;
            const Key k = keyFromScancode(e.key.keysym.scancode);
            if (k != Key::Unknown) input_.feedKey(k, e.type == SDL_KEYDOWN);
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as touches; SDL's mouse copies of them would press the pointer twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
            input_.feedPointerButton(e.type == SDL_MOUSEBUTTONDOWN, toPixels(static_cast<float>(e.button.x),
                                                                             static_cast<float>(e.button.y)));
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            input_.feedPointerMove(toPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                     : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                              : TouchPhase::Moved;
            input_.feedTouch(static_cast<long long>(e.tfinger.fingerId), phase,
                             fingerToPixels(e.tfinger.x, e.tfinger.y));
            return true;
        }
        case SDL_SENSORUPDATE:
            // Other sensors may report too; only the accelerometer opened by the constructor is
            // listened to.
            if (sensor_ && e.sensor.which == SDL_SensorGetInstanceID(sensor_)) {
                // SDL reports the reaction to gravity in m/s^2 (+z when lying face up); we read g, -z face
                // up.
                const float g = SDL_STANDARD_GRAVITY;
                // Lying face up, SDL's z of about +9.81 becomes -1.
                input_.feedAcceleration(
                    {-e.sensor.data[0] / g, -e.sensor.data[1] / g, -e.sensor.data[2] / g});
            }
            return true;
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device SDL passes the device index here; for a removed one below, the
            // instance id.
            openController(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            closeController(e.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (controllers_.count(e.cbutton.which) == 0) return true;
            if (const auto b = padButton(e.cbutton.button))
                input_.feedPadButton(e.cbutton.which, *b, e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (controllers_.count(e.caxis.which) == 0) return true;
            if (const auto a = padAxis(e.caxis.axis, e.caxis.value))
                input_.feedPadAxis(e.caxis.which, a->first, a->second);
            return true;
        case SDL_WINDOWEVENT:
            // Losing focus or being minimised takes the player's attention away: nothing stays held,
            // and the game hears of it through the input (so a recorded run sees it too).
            // A browser tab put away is hidden rather than minimised.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                e.window.event == SDL_WINDOWEVENT_HIDDEN) {
                input_.feedFocus(false);
                return true;
            }
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                input_.feedFocus(true);
                return true;
            }
            // Other window events, such as a resize, are left to the caller.
            return false;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            input_.feedFocus(false);
            return true;
        case SDL_APP_DIDENTERFOREGROUND:
            input_.feedFocus(true);
            return true;
        default:
            return false;
    }
}

// For readings that don't come from SDL. They are fed unchanged, so they must already be in g with
// -z when face up, unlike the raw values handle() converts.
void SdlInputBackend::feedSensorReading(glm::vec3 g) {
    outsideSensor_ = true;
    input_.feedAcceleration(g);
}

// Call after the frame's events went through handle(), so that the steering sees the keys and pad
// as they left them. Rumble comes first because a device with a sensor returns early below.
void SdlInputBackend::afterEvents(float dt) {
    if (auto r = input_.gamepad().takeRumble()) {
        // Expects a strength from 0 to 1, as a larger one would not fit 16 bits: 0.5 gives 32767.
        const auto strength = static_cast<Uint16>(r->strength * 65535.0f);
        // Capped at ten seconds before the conversion to milliseconds: 2.5 s gives 2500, a minute
        // gives 10000.
        const auto ms = static_cast<Uint32>(std::min(r->seconds, 10.0) * 1000.0);
        for (auto& [id, controller] : controllers_)
            if (SDL_GameControllerHasRumble(controller))
                SDL_GameControllerRumble(controller, strength, strength, ms);
    }
    // A real sensor's readings must not be overwritten by the made-up tilt.
    if (hasSensor()) return;
    const Gamepad& pad = input_.gamepad();
    const bool left = input_.pendingKeyHeld(Key::Left) || input_.pendingKeyHeld(Key::A) ||
                      pad.pendingHeld(PadButton::DPadLeft);
    const bool right = input_.pendingKeyHeld(Key::Right) || input_.pendingKeyHeld(Key::D) ||
                       pad.pendingHeld(PadButton::DPadRight);
    float steer = TiltEmulation::steerFromKeys(left, right);
    // The stick, when pushed, tilts by how far it is pushed.
    if (const float stick = pad.pendingAxis(PadAxis::LeftX); stick != 0.0f) steer = stick;
    // Fed on every call, also with no steering, so the emulated tilt keeps being stepped after the
    // keys are let go.
    input_.feedAcceleration(tilt_.step(steer, dt));
}

}  // namespace engine
