// SDL, opened on its first call. The game calls SDL's functions by their own names; these definitions
// stand in for the library at link time and pass each call on to the one opened here, so a run that
// never opens a window, a sound device or a gamepad never loads SDL (nor the sixty libraries it
// pulls in: display servers, sound servers, input devices). Without SDL each call fails the way SDL
// itself reports failure, and SDL_GetError() says the library could not be loaded.
#include "engine/platform/sdl_library.h"

#include <SDL.h>

#include <array>
#include <new>
#include <utility>

#include "engine/platform/dynamic_library.h"

namespace engine {

namespace {

// Every SDL function the game calls (the tests' virtual gamepads included).
// clang-format off
#define LANESPLIT_SDL_FUNCTIONS(X) \
    X(CloseAudioDevice) \
    X(CreateRGBSurfaceWithFormat) \
    X(CreateWindow) \
    X(DestroyWindow) \
    X(DisableScreenSaver) \
    X(EnableScreenSaver) \
    X(FreeSurface) \
    X(GL_CreateContext) \
    X(GL_DeleteContext) \
    X(GL_GetCurrentContext) \
    X(GL_GetDrawableSize) \
    X(GL_GetProcAddress) \
    X(GL_LoadLibrary) \
    X(GL_MakeCurrent) \
    X(GL_SetAttribute) \
    X(GL_SetSwapInterval) \
    X(GL_SwapWindow) \
    X(GameControllerClose) \
    X(GameControllerHasRumble) \
    X(GameControllerOpen) \
    X(GameControllerRumble) \
    X(GetCurrentDisplayMode) \
    X(GetCurrentVideoDriver) \
    X(GetError) \
    X(GetScancodeName) \
    X(GetWindowDisplayIndex) \
    X(GetWindowFlags) \
    X(GetWindowSize) \
    X(InitSubSystem) \
    X(IsGameController) \
    X(JoystickAttachVirtualEx) \
    X(JoystickClose) \
    X(JoystickDetachVirtual) \
    X(JoystickGetDeviceInstanceID) \
    X(JoystickInstanceID) \
    X(JoystickOpen) \
    X(JoystickSetVirtualButton) \
    X(JoystickUpdate) \
    X(LockSurface) \
    X(NumJoysticks) \
    X(NumSensors) \
    X(OpenAudioDevice) \
    X(OpenURL) \
    X(PauseAudioDevice) \
    X(PollEvent) \
    X(PumpEvents) \
    X(QuitSubSystem) \
    X(SensorClose) \
    X(SensorGetDeviceType) \
    X(SensorGetInstanceID) \
    X(SensorOpen) \
    X(SetWindowFullscreen) \
    X(SetWindowIcon) \
    X(SetWindowSize) \
    X(SetWindowTitle) \
    X(UnlockSurface)
// clang-format on

enum class Fn : std::size_t {
// Each entry becomes an enumerator numbered by its place in the list, from 0: CloseAudioDevice is
// 0, CreateRGBSurfaceWithFormat is 1. The number is the index later passed to
// DynamicLibrary::symbol().
#define LANESPLIT_SDL_ENUM(name) name,
    LANESPLIT_SDL_FUNCTIONS(LANESPLIT_SDL_ENUM)
#undef LANESPLIT_SDL_ENUM
};

// Made from the same list as Fn, so kNames[i] is the symbol for the enumerator with value i; two
// lists kept by hand could drift apart and send a call to the wrong function. Adjacent string
// literals join, so the first entry is "SDL_CloseAudioDevice". Every name here must be found or
// the whole library counts as not loaded, so an entry for a newer SDL function raises the SDL
// version the game needs.
constexpr std::array kNames = {
#define LANESPLIT_SDL_NAME(name) "SDL_" #name,
    LANESPLIT_SDL_FUNCTIONS(LANESPLIT_SDL_NAME)
#undef LANESPLIT_SDL_NAME
};

// Never closed: a window's or sound device's teardown may still call in while the process exits, and
// unloading SDL then would gain nothing.
class KeptOpen {
public:
    // Placement new builds the object in raw bytes, and nothing calls its destructor, so the
    // dlclose in ~DynamicLibrary never runs for it.
    KeptOpen() { new (storage_) DynamicLibrary(kSdlLibrary, kNames); }
    const DynamicLibrary& get() const {
        // The storage is declared as bytes, so std::launder is needed to get a valid pointer to
        // the DynamicLibrary living in them.
        return *std::launder(reinterpret_cast<const DynamicLibrary*>(storage_));
    }

private:
    // A byte array leaves KeptOpen trivially destructible, so the static in sdl() has no teardown
    // at exit. A DynamicLibrary member would be destroyed there, and its symbol table and error
    // text with it.
    alignas(DynamicLibrary) unsigned char storage_[sizeof(DynamicLibrary)];
};

// The first call, from whichever wrapper or from sdlAvailable(), opens the library; the language
// makes this initialisation run once even when threads race for it. A failure is kept as well:
// later calls see the same unloaded library and do not try again.
const DynamicLibrary& sdl() {
    static const KeptOpen library;
    return library.get();
}

// Signature is a function type, taken by the wrappers with decltype of their own name, so the
// pointer has exactly the type SDL.h declares. Returns null when the library is not loaded. The Fn
// value must belong to the same function as the signature, since the cast hides a mismatch from
// the compiler.
template <typename Signature>
Signature* resolved(Fn fn) {
    return reinterpret_cast<Signature*>(sdl().symbol(static_cast<std::size_t>(fn)));
}

}  // namespace

// Asking is enough to load SDL, so a run meant to do without it should not ask.
bool sdlAvailable() {
    return sdl().loaded();
}

}  // namespace engine

using engine::Fn;
using engine::resolved;
using engine::sdl;

extern "C" {

// The pattern for all wrappers below: look up the real function, call it through the pointer, or
// fall back when it is null. Calling SDL_CloseAudioDevice by name here would call this wrapper
// again without end; inside decltype the name is not evaluated. A new wrapper also needs its entry
// in LANESPLIT_SDL_FUNCTIONS, or Fn has no such enumerator and the file does not compile.
// Functions without a result simply do nothing when SDL is absent.
void SDL_CloseAudioDevice(SDL_AudioDeviceID dev) {
    auto* f = resolved<decltype(SDL_CloseAudioDevice)>(Fn::CloseAudioDevice);
    if (f) f(dev);
}

SDL_Surface* SDL_CreateRGBSurfaceWithFormat(Uint32 flags, int width, int height, int depth, Uint32 format) {
    auto* f = resolved<decltype(SDL_CreateRGBSurfaceWithFormat)>(Fn::CreateRGBSurfaceWithFormat);
    return f ? f(flags, width, height, depth, format) : nullptr;
}

// Null is SDL's own failure value, so the caller's usual check covers a missing library, and
// SDL_GetError() then gives the reason.
SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
    auto* f = resolved<decltype(SDL_CreateWindow)>(Fn::CreateWindow);
    return f ? f(title, x, y, w, h, flags) : nullptr;
}

void SDL_DestroyWindow(SDL_Window* window) {
    auto* f = resolved<decltype(SDL_DestroyWindow)>(Fn::DestroyWindow);
    if (f) f(window);
}

void SDL_DisableScreenSaver() {
    auto* f = resolved<decltype(SDL_DisableScreenSaver)>(Fn::DisableScreenSaver);
    if (f) f();
}

void SDL_EnableScreenSaver() {
    auto* f = resolved<decltype(SDL_EnableScreenSaver)>(Fn::EnableScreenSaver);
    if (f) f();
}

void SDL_FreeSurface(SDL_Surface* surface) {
    auto* f = resolved<decltype(SDL_FreeSurface)>(Fn::FreeSurface);
    if (f) f(surface);
}

SDL_GLContext SDL_GL_CreateContext(SDL_Window* window) {
    auto* f = resolved<decltype(SDL_GL_CreateContext)>(Fn::GL_CreateContext);
    return f ? f(window) : nullptr;
}

void SDL_GL_DeleteContext(SDL_GLContext context) {
    auto* f = resolved<decltype(SDL_GL_DeleteContext)>(Fn::GL_DeleteContext);
    if (f) f(context);
}

// Null also means that no context is current, which is true when SDL could not be loaded.
SDL_GLContext SDL_GL_GetCurrentContext() {
    auto* f = resolved<decltype(SDL_GL_GetCurrentContext)>(Fn::GL_GetCurrentContext);
    return f ? f() : nullptr;
}

// Without SDL neither w nor h is written, so a caller that reads them afterwards must have set
// them beforehand.
void SDL_GL_GetDrawableSize(SDL_Window* window, int* w, int* h) {
    auto* f = resolved<decltype(SDL_GL_GetDrawableSize)>(Fn::GL_GetDrawableSize);
    if (f) f(window, w, h);
}

// Without SDL each OpenGL function looked up through here comes back null, as one the driver does
// not have may.
void* SDL_GL_GetProcAddress(const char* proc) {
    auto* f = resolved<decltype(SDL_GL_GetProcAddress)>(Fn::GL_GetProcAddress);
    return f ? f(proc) : nullptr;
}

// SDL reports success as 0 and failure as a negative number, hence -1 here and in the other
// wrappers returning a status.
int SDL_GL_LoadLibrary(const char* path) {
    auto* f = resolved<decltype(SDL_GL_LoadLibrary)>(Fn::GL_LoadLibrary);
    return f ? f(path) : -1;
}

int SDL_GL_MakeCurrent(SDL_Window* window, SDL_GLContext context) {
    auto* f = resolved<decltype(SDL_GL_MakeCurrent)>(Fn::GL_MakeCurrent);
    return f ? f(window, context) : -1;
}

int SDL_GL_SetAttribute(SDL_GLattr attr, int value) {
    auto* f = resolved<decltype(SDL_GL_SetAttribute)>(Fn::GL_SetAttribute);
    return f ? f(attr, value) : -1;
}

int SDL_GL_SetSwapInterval(int interval) {
    auto* f = resolved<decltype(SDL_GL_SetSwapInterval)>(Fn::GL_SetSwapInterval);
    return f ? f(interval) : -1;
}

void SDL_GL_SwapWindow(SDL_Window* window) {
    auto* f = resolved<decltype(SDL_GL_SwapWindow)>(Fn::GL_SwapWindow);
    if (f) f(window);
}

void SDL_GameControllerClose(SDL_GameController* gamecontroller) {
    auto* f = resolved<decltype(SDL_GameControllerClose)>(Fn::GameControllerClose);
    if (f) f(gamecontroller);
}

SDL_bool SDL_GameControllerHasRumble(SDL_GameController* gamecontroller) {
    auto* f = resolved<decltype(SDL_GameControllerHasRumble)>(Fn::GameControllerHasRumble);
    return f ? f(gamecontroller) : SDL_FALSE;
}

SDL_GameController* SDL_GameControllerOpen(int joystick_index) {
    auto* f = resolved<decltype(SDL_GameControllerOpen)>(Fn::GameControllerOpen);
    return f ? f(joystick_index) : nullptr;
}

int SDL_GameControllerRumble(SDL_GameController* gamecontroller, Uint16 low_frequency_rumble,
                             Uint16 high_frequency_rumble, Uint32 duration_ms) {
    auto* f = resolved<decltype(SDL_GameControllerRumble)>(Fn::GameControllerRumble);
    return f ? f(gamecontroller, low_frequency_rumble, high_frequency_rumble, duration_ms) : -1;
}

// On the -1 path `mode` is left as the caller passed it.
int SDL_GetCurrentDisplayMode(int displayIndex, SDL_DisplayMode* mode) {
    auto* f = resolved<decltype(SDL_GetCurrentDisplayMode)>(Fn::GetCurrentDisplayMode);
    return f ? f(displayIndex, mode) : -1;
}

const char* SDL_GetCurrentVideoDriver() {
    auto* f = resolved<decltype(SDL_GetCurrentVideoDriver)>(Fn::GetCurrentVideoDriver);
    return f ? f() : nullptr;
}

// The one wrapper whose fallback carries information. A null pointer here means that the library
// is not loaded, since DynamicLibrary keeps either all symbols or none, so error() holds the
// loader's reason or the first missing function. The returned pointer stays valid because the
// object owning the string is never destroyed.
const char* SDL_GetError() {
    auto* f = resolved<decltype(SDL_GetError)>(Fn::GetError);
    return f ? f() : sdl().error().c_str();
}

const char* SDL_GetScancodeName(SDL_Scancode scancode) {
    auto* f = resolved<decltype(SDL_GetScancodeName)>(Fn::GetScancodeName);
    return f ? f(scancode) : nullptr;
}

// Not 0, which is the index of the first display.
int SDL_GetWindowDisplayIndex(SDL_Window* window) {
    auto* f = resolved<decltype(SDL_GetWindowDisplayIndex)>(Fn::GetWindowDisplayIndex);
    return f ? f(window) : -1;
}

// No bits set: a test for a flag such as fullscreen or minimised comes out false.
Uint32 SDL_GetWindowFlags(SDL_Window* window) {
    auto* f = resolved<decltype(SDL_GetWindowFlags)>(Fn::GetWindowFlags);
    return f ? f(window) : 0;
}

// As with the drawable size, w and h stay untouched without SDL.
void SDL_GetWindowSize(SDL_Window* window, int* w, int* h) {
    auto* f = resolved<decltype(SDL_GetWindowSize)>(Fn::GetWindowSize);
    if (f) f(window, w, h);
}

int SDL_InitSubSystem(Uint32 flags) {
    auto* f = resolved<decltype(SDL_InitSubSystem)>(Fn::InitSubSystem);
    return f ? f(flags) : -1;
}

SDL_bool SDL_IsGameController(int joystick_index) {
    auto* f = resolved<decltype(SDL_IsGameController)>(Fn::IsGameController);
    return f ? f(joystick_index) : SDL_FALSE;
}

// Success gives a device index, which may be 0, so failure has to be negative.
int SDL_JoystickAttachVirtualEx(const SDL_VirtualJoystickDesc* desc) {
    auto* f = resolved<decltype(SDL_JoystickAttachVirtualEx)>(Fn::JoystickAttachVirtualEx);
    return f ? f(desc) : -1;
}

void SDL_JoystickClose(SDL_Joystick* joystick) {
    auto* f = resolved<decltype(SDL_JoystickClose)>(Fn::JoystickClose);
    if (f) f(joystick);
}

int SDL_JoystickDetachVirtual(int device_index) {
    auto* f = resolved<decltype(SDL_JoystickDetachVirtual)>(Fn::JoystickDetachVirtual);
    return f ? f(device_index) : -1;
}

// -1 is SDL's invalid instance id; 0 may belong to a real joystick.
SDL_JoystickID SDL_JoystickGetDeviceInstanceID(int device_index) {
    auto* f = resolved<decltype(SDL_JoystickGetDeviceInstanceID)>(Fn::JoystickGetDeviceInstanceID);
    return f ? f(device_index) : -1;
}

SDL_JoystickID SDL_JoystickInstanceID(SDL_Joystick* joystick) {
    auto* f = resolved<decltype(SDL_JoystickInstanceID)>(Fn::JoystickInstanceID);
    return f ? f(joystick) : -1;
}

SDL_Joystick* SDL_JoystickOpen(int device_index) {
    auto* f = resolved<decltype(SDL_JoystickOpen)>(Fn::JoystickOpen);
    return f ? f(device_index) : nullptr;
}

int SDL_JoystickSetVirtualButton(SDL_Joystick* joystick, int button, Uint8 value) {
    auto* f = resolved<decltype(SDL_JoystickSetVirtualButton)>(Fn::JoystickSetVirtualButton);
    return f ? f(joystick, button, value) : -1;
}

void SDL_JoystickUpdate() {
    auto* f = resolved<decltype(SDL_JoystickUpdate)>(Fn::JoystickUpdate);
    if (f) f();
}

int SDL_LockSurface(SDL_Surface* surface) {
    auto* f = resolved<decltype(SDL_LockSurface)>(Fn::LockSurface);
    return f ? f(surface) : -1;
}

// Zero rather than a negative error: a loop over the devices runs no rounds, and the caller sees a
// machine with no joystick.
int SDL_NumJoysticks() {
    auto* f = resolved<decltype(SDL_NumJoysticks)>(Fn::NumJoysticks);
    return f ? f() : 0;
}

int SDL_NumSensors() {
    auto* f = resolved<decltype(SDL_NumSensors)>(Fn::NumSensors);
    return f ? f() : 0;
}

// Here 0 is the failure value, not success: valid device ids start above it. `obtained` is not
// filled in without SDL, so check the id before reading the format from it.
SDL_AudioDeviceID SDL_OpenAudioDevice(const char* device, int iscapture, const SDL_AudioSpec* desired,
                                      SDL_AudioSpec* obtained, int allowed_changes) {
    auto* f = resolved<decltype(SDL_OpenAudioDevice)>(Fn::OpenAudioDevice);
    return f ? f(device, iscapture, desired, obtained, allowed_changes) : 0;
}

int SDL_OpenURL(const char* url) {
    auto* f = resolved<decltype(SDL_OpenURL)>(Fn::OpenURL);
    return f ? f(url) : -1;
}

void SDL_PauseAudioDevice(SDL_AudioDeviceID dev, int pause_on) {
    auto* f = resolved<decltype(SDL_PauseAudioDevice)>(Fn::PauseAudioDevice);
    if (f) f(dev, pause_on);
}

// 0 means that the queue is empty, so a loop that polls until then ends at once; -1 would count as
// true and keep it running for ever. `event` is not written.
int SDL_PollEvent(SDL_Event* event) {
    auto* f = resolved<decltype(SDL_PollEvent)>(Fn::PollEvent);
    return f ? f(event) : 0;
}

void SDL_PumpEvents() {
    auto* f = resolved<decltype(SDL_PumpEvents)>(Fn::PumpEvents);
    if (f) f();
}

// Like every wrapper, this one opens SDL if nothing has yet, so shutdown code should reach it only
// after a matching SDL_InitSubSystem().
void SDL_QuitSubSystem(Uint32 flags) {
    auto* f = resolved<decltype(SDL_QuitSubSystem)>(Fn::QuitSubSystem);
    if (f) f(flags);
}

void SDL_SensorClose(SDL_Sensor* sensor) {
    auto* f = resolved<decltype(SDL_SensorClose)>(Fn::SensorClose);
    if (f) f(sensor);
}

// SDL_SENSOR_INVALID rather than SDL_SENSOR_UNKNOWN, which SDL uses for a sensor that exists but
// whose type it cannot name.
SDL_SensorType SDL_SensorGetDeviceType(int device_index) {
    auto* f = resolved<decltype(SDL_SensorGetDeviceType)>(Fn::SensorGetDeviceType);
    return f ? f(device_index) : SDL_SENSOR_INVALID;
}

SDL_SensorID SDL_SensorGetInstanceID(SDL_Sensor* sensor) {
    auto* f = resolved<decltype(SDL_SensorGetInstanceID)>(Fn::SensorGetInstanceID);
    return f ? f(sensor) : -1;
}

SDL_Sensor* SDL_SensorOpen(int device_index) {
    auto* f = resolved<decltype(SDL_SensorOpen)>(Fn::SensorOpen);
    return f ? f(device_index) : nullptr;
}

int SDL_SetWindowFullscreen(SDL_Window* window, Uint32 flags) {
    auto* f = resolved<decltype(SDL_SetWindowFullscreen)>(Fn::SetWindowFullscreen);
    return f ? f(window, flags) : -1;
}

void SDL_SetWindowIcon(SDL_Window* window, SDL_Surface* icon) {
    auto* f = resolved<decltype(SDL_SetWindowIcon)>(Fn::SetWindowIcon);
    if (f) f(window, icon);
}

void SDL_SetWindowSize(SDL_Window* window, int w, int h) {
    auto* f = resolved<decltype(SDL_SetWindowSize)>(Fn::SetWindowSize);
    if (f) f(window, w, h);
}

void SDL_SetWindowTitle(SDL_Window* window, const char* title) {
    auto* f = resolved<decltype(SDL_SetWindowTitle)>(Fn::SetWindowTitle);
    if (f) f(window, title);
}

// Pairs with SDL_LockSurface(), whose -1 without SDL tells the caller that there is no lock to
// release.
void SDL_UnlockSurface(SDL_Surface* surface) {
    auto* f = resolved<decltype(SDL_UnlockSurface)>(Fn::UnlockSurface);
    if (f) f(surface);
}

}  // extern "C"
