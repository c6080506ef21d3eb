#include "engine/input/sdl_input_backend.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace engine {
namespace {

class SdlInputBackendTest : public ::testing::Test {
protected:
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
    EXPECT_EQ(input.pointerPosition(), glm::vec2(10, 29));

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
    EXPECT_EQ(input.touches()[0].position, glm::vec2(25, 40));
}

TEST_F(SdlInputBackendTest, KeyRepeatsAreDroppedAndArrowsTiltTheEmulatedDevice) {
    ASSERT_FALSE(backend.hasSensor());  // desktop test machines have none
    key(SDL_SCANCODE_RIGHT, true);
    frame();
    EXPECT_TRUE(input.keyDown(Key::Right));
    for (int i = 0; i < 60; ++i) {
        key(SDL_SCANCODE_RIGHT, true, true);
        frame();
        EXPECT_FALSE(input.keyDown(Key::Right));
    }
    EXPECT_NEAR(input.acceleration().x, 0.7f, 1e-3f);
    key(SDL_SCANCODE_RIGHT, false);
    key(SDL_SCANCODE_A, true);
    for (int i = 0; i < 120; ++i) frame();
    EXPECT_NEAR(input.acceleration().x, -0.7f, 1e-3f);
    EXPECT_NEAR(glm::length(input.acceleration()), 1.0f, 1e-4f);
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
        {"will enter background", appEvent(SDL_APP_WILLENTERBACKGROUND)},
        {"did enter background", appEvent(SDL_APP_DIDENTERBACKGROUND)},
    };
    for (const auto& [what, event] : lost) {
        key(SDL_SCANCODE_UP, true);
        frame();
        backend.handle(event);
        frame();
        EXPECT_TRUE(input.focusLost()) << what;
        EXPECT_FALSE(input.hasFocus()) << what;
        EXPECT_TRUE(input.keyUp(Key::Up)) << what << ": nothing stays held";
        backend.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
        frame();
        EXPECT_FALSE(input.focusLost()) << what;
        EXPECT_TRUE(input.hasFocus()) << what;
    }
}

}  // namespace
}  // namespace engine
