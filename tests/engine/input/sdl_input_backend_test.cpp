/*
 * Builds SDL events by hand, passes them to the backend's handle(), and checks what the engine's
 * Input reports afterwards. Each check follows the same path: events go in first, then frame()
 * runs afterEvents() and one world step, and only then is Input read. World, Input and backend
 * belong to the fixture, so each test starts without keys, touches or pads left from another.
 * Controllers come from virtual SDL joysticks, whose events pass through SDL's real queue before
 * they reach the backend.
 */
#include "engine/input/sdl_input_backend.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace engine {
namespace {

class SdlInputBackendTest : public ::testing::Test {
protected:
    // Declaration order matters: the Input service is added to this world, and the backend is
    // built on that Input. Destruction runs the other way, so the backend goes first.
    World world;
    Input& input = world.addService(std::make_unique<Input>());
    SdlInputBackend backend{input};
    SdlInputBackendTest() { backend.setScreenSize({100, 50}); }

    void key(SDL_Scancode sc, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = sc;
        e.key.repeat = repeat ? 1 : 0;
        backend.handle(e);
    }
    void frame(float dt = 1.0f / 60.0f) {
        backend.afterEvents(dt);
        world.step(dt);
    }
};

TEST_F(SdlInputBackendTest, ScancodesMapToOurKeys) {
    // F1 has no key of its own here and must come out as Unknown, not as a neighbour of F3.
    const std::pair<SDL_Scancode, Key> table[] = {
        {SDL_SCANCODE_A, Key::A},         {SDL_SCANCODE_Z, Key::Z},        {SDL_SCANCODE_0, Key::Num0},
        {SDL_SCANCODE_1, Key::Num1},      {SDL_SCANCODE_9, Key::Num9},     {SDL_SCANCODE_LEFT, Key::Left},
        {SDL_SCANCODE_SPACE, Key::Space}, {SDL_SCANCODE_F11, Key::F11},    {SDL_SCANCODE_ESCAPE, Key::Escape},
        {SDL_SCANCODE_F3, Key::F3},       {SDL_SCANCODE_F1, Key::Unknown},
    };
    for (auto [sc, k] : table) EXPECT_EQ(SdlInputBackend::keyFromScancode(sc), k) << SDL_GetScancodeName(sc);
}

TEST_F(SdlInputBackendTest, MouseAndFingersArriveBottomLeftAndTouchCopiesOfTheMouseAreIgnored) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 20;  // rows from the top
    backend.handle(e);
    frame();
    EXPECT_TRUE(input.pointerDown());
    // Pixel rows are counted from 0 at the top, so with a height of 50 row 20 becomes 50 - 1 - 20
    // = 29.
    EXPECT_EQ(input.pointerPosition(), glm::vec2(10, 29));

    // The event is reused, so it is still a left button release; only its mouse id tells it apart
    // from a real one. Were it accepted, the pointer would no longer be held.
    e.type = SDL_MOUSEBUTTONUP;
    e.button.which = SDL_TOUCH_MOUSEID;  // SDL's mouse copy of a touch
    backend.handle(e);
    frame();
    EXPECT_TRUE(input.pointerHeld());

    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 4;
    f.tfinger.x = 0.25f;
    f.tfinger.y = 0.2f;
    backend.handle(f);
    frame();
    ASSERT_EQ(input.touchCount(), 1);
    // SDL gives fingers as fractions of the window: 0.25 * 100 = 25 across and (1 - 0.2) * 50 = 40
    // up.
    EXPECT_EQ(input.touches()[0].position, glm::vec2(25, 40));
}

TEST_F(SdlInputBackendTest, KeyRepeatsAreDroppedAndArrowsTiltTheEmulatedDevice) {
    ASSERT_FALSE(backend.hasSensor());  // desktop test machines have none
    key(SDL_SCANCODE_RIGHT, true);
    frame();
    EXPECT_TRUE(input.keyDown(Key::Right));
    // One second of frames lets the tilt reach its full 0.7. A repeat that got through would make
    // keyDown true again.
    for (int i = 0; i < 60; ++i) {
        key(SDL_SCANCODE_RIGHT, true, true);
        frame();
        EXPECT_FALSE(input.keyDown(Key::Right));
    }
    EXPECT_NEAR(input.acceleration().x, 0.7f, 1e-3f);
    key(SDL_SCANCODE_RIGHT, false);
    key(SDL_SCANCODE_A, true);
    // Two seconds this time, as the tilt has to swing from 0.7 to -0.7.
    for (int i = 0; i < 120; ++i) frame();
    EXPECT_NEAR(input.acceleration().x, -0.7f, 1e-3f);
    EXPECT_NEAR(glm::length(input.acceleration()), 1.0f, 1e-4f);
}

TEST_F(SdlInputBackendTest, AMotionSensorFromOutsideSDLStopsTheEmulationAndSteersAlone) {
    const glm::vec3 tilted{0.3f, -0.1f, -0.95f};
    backend.feedSensorReading(tilted);
    frame();
    EXPECT_TRUE(backend.hasSensor());
    // Exact equality: the reading's length is slightly over 1, so even normalising it would show.
    EXPECT_EQ(input.acceleration(), tilted);
    // The arrows no longer tilt anything: the reading stays the device's own.
    key(SDL_SCANCODE_LEFT, true);
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_EQ(input.acceleration(), tilted);
}

TEST_F(SdlInputBackendTest, FocusLossMinimisingAndGoingToTheBackgroundAllTakeTheAttentionAway) {
    auto windowEvent = [](Uint8 which) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = which;
        return e;
    };
    auto appEvent = [](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return e;
    };
    const std::pair<const char*, SDL_Event> lost[] = {
        {"focus lost", windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)},
        {"minimised", windowEvent(SDL_WINDOWEVENT_MINIMIZED)},
        {"hidden (a browser tab put away)", windowEvent(SDL_WINDOWEVENT_HIDDEN)},
        {"will enter background", appEvent(SDL_APP_WILLENTERBACKGROUND)},
        {"did enter background", appEvent(SDL_APP_DIDENTERBACKGROUND)},
    };
    for (const auto& [what, event] : lost) {
        // No release is ever sent for this key, so the keyUp below can only come from losing the
        // attention.
        key(SDL_SCANCODE_UP, true);
        frame();
        backend.handle(event);
        frame();
        EXPECT_TRUE(input.focusLost()) << what;
        EXPECT_FALSE(input.hasFocus()) << what;
        EXPECT_TRUE(input.keyUp(Key::Up)) << what << ": nothing stays held";
        // Focus is given back before the next case, which needs to start from a focused state.
        backend.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
        frame();
        EXPECT_FALSE(input.focusLost()) << what;
        EXPECT_TRUE(input.hasFocus()) << what;
    }
}

// A game controller made by SDL itself (a virtual device), plugged in and out while the backend runs.
class VirtualPad {
public:
    // SDL keeps the counter's address for the rumble callback, so the counter must outlive the
    // pad.
    explicit VirtualPad(int* rumbles) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test pad";
        desc.userdata = rumbles;
        desc.Rumble = [](void* counter, Uint16, Uint16) {
            ++*static_cast<int*>(counter);
            return 0;
        };
        index_ = SDL_JoystickAttachVirtualEx(&desc);
        if (index_ >= 0) joystick_ = SDL_JoystickOpen(index_);  // our own handle, to move its buttons
    }
    ~VirtualPad() { unplug(); }
    bool ok() const { return joystick_ != nullptr; }
    // Only stores the state; SDL turns it into an event at the next SDL_JoystickUpdate().
    void button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(joystick_, b, down); }
    // May be called twice: the destructor finds a null handle after an explicit unplug.
    void unplug() {
        if (!joystick_) return;
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        // Device indices shift when another pad leaves: once index 0 is gone, the pad at 1 becomes
        // 0. The instance id stays the same, so the current index is looked up by it.
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }

private:
    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

TEST_F(SdlInputBackendTest, ControllersPluggedInDuringPlayFeedThePadRumbleAndLetGoWhenUnplugged) {
    auto pump = [&] {
        // Must come before the polling, so that button changes and plugging reach the queue in
        // this same frame.
        SDL_JoystickUpdate();
        SDL_PumpEvents();
        SDL_Event e;
        while (SDL_PollEvent(&e)) backend.handle(e);
        frame();
    };
    int rumbles = 0;
    VirtualPad first(&rumbles), second(&rumbles);
    ASSERT_TRUE(first.ok() && second.ok()) << SDL_GetError();
    pump();
    EXPECT_EQ(backend.controllerCount(), 2);
    EXPECT_EQ(input.gamepad().deviceCount(), 2);

    first.button(SDL_CONTROLLER_BUTTON_A, true);
    pump();
    EXPECT_TRUE(input.gamepad().down(PadButton::A));
    second.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    for (int i = 0; i < 60; ++i) pump();
    EXPECT_TRUE(input.gamepad().held(PadButton::DPadLeft));
    EXPECT_NEAR(input.acceleration().x, -0.7f, 1e-3f) << "the D-pad tilts the emulated device";

    input.gamepad().rumble(0.8f, 0.2);
    pump();
    EXPECT_EQ(rumbles, 2) << "each pad that can rumble";

    first.unplug();
    pump();
    EXPECT_EQ(backend.controllerCount(), 1);
    // The test never releases A, so the release has to come from the unplugging. The second pad's
    // D-pad must stay held through it.
    EXPECT_TRUE(input.gamepad().up(PadButton::A)) << "what the unplugged pad held is let go";
    EXPECT_TRUE(input.gamepad().held(PadButton::DPadLeft));
    second.unplug();
    pump();
    EXPECT_FALSE(input.gamepad().connected());
    // With no pad left to hold the tilt, a second is enough for it to return to level.
    for (int i = 0; i < 60; ++i) pump();
    EXPECT_NEAR(input.acceleration().x, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace engine
