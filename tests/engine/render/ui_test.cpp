// Buttons and sliders driven by the pointer of the Input service, headless.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/button.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_services.h"
#include "engine/render/screen.h"
#include "engine/render/slider.h"

namespace {

using namespace engine;

// Shared by the camera's culling mask (1 << 5) and the buttons' default layer; a button on another
// layer is invisible to this camera and gets no presses from it.
constexpr int kUiLayer = 5;

// A 1280 x 720 screen with an orthographic UI camera showing world x in [-16, 16], y in [-9, 9].
class Ui : public ::testing::Test {
protected:
    // The orthographic size is half the view's height, so 720 pixels cover 18 units. That makes 40
    // pixels per unit, and 1280 / 40 = 32 units of width. pixelOf relies on these numbers, so
    // change them together.
    Ui() {
        input = &world.addService(std::make_unique<Input>());
        installRenderServices(world);
        Screen::of(world).setSize(1280, 720);
        GameObject& c = world.createObject("uiCamera");
        c.transform().setPosition({0, 0, -10});
        Camera& cam = c.addComponent<Camera>();
        cam.orthographic = true;
        cam.orthographicSize = 9.0f;
        cam.depth = 1.0f;
        cam.cullingMask = 1u << kUiLayer;
    }
    // Buttons made here add to the same three counters, so a test with several buttons reads sums
    // unless it replaces the callbacks. The quad is centred on pos and gives the button its size
    // on screen.
    Button& button(const glm::vec3& pos, const glm::vec2& size, int layer = kUiLayer) {
        GameObject& g = world.createObject("button");
        g.setLayer(layer);
        g.transform().setPosition(pos);
        g.addComponent<MeshRenderer>(Mesh::quad(size),
                                     Material::createUnlit(glm::vec4(0.5f, 0.5f, 1.0f, 1.0f)));
        Button& b = g.addComponent<Button>();
        b.onPress = [this] { ++pressed; };
        b.onRelease = [this] { ++released; };
        b.onClick = [this] { ++clicked; };
        return b;
    }
    // Maps a world point in the UI camera's view to a pixel, with y growing upward: (4.5, 2.5)
    // gives (20.5 * 40, 11.5 * 40) = (820, 460). Nothing is clamped, so x = 40 gives pixel 2240,
    // beyond the right edge.
    static glm::vec2 pixelOf(float x, float y) { return {(x + 16.0f) * 40.0f, (y + 9.0f) * 40.0f}; }
    // Feeding only hands the event to Input; the step that follows lets the buttons react, so a
    // test can check the counters as soon as this returns. moveTo and release work the same way.
    void press(glm::vec2 p) {
        input->feedPointerButton(true, p);
        world.step(1.0 / 60.0);
    }
    void moveTo(glm::vec2 p) {
        input->feedPointerMove(p);
        world.step(1.0 / 60.0);
    }
    void release(glm::vec2 p) {
        input->feedPointerButton(false, p);
        world.step(1.0 / 60.0);
    }
    World world;
    Input* input = nullptr;
    int pressed = 0, released = 0, clicked = 0;
};

TEST_F(Ui, PressAndReleaseOverAButtonClicksOnce) {
    // Covers x from 2 to 6 and y from 1 to 3. The press and the release hit different points
    // inside it, so a click does not need the pointer to stay still.
    button({4, 2, 0}, {4, 2});
    press(pixelOf(4.5f, 2.5f));
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(clicked, 0);
    release(pixelOf(3.5f, 1.5f));
    EXPECT_EQ(released, 1);
    EXPECT_EQ(clicked, 1);
    // A frame without new input must not repeat the click.
    world.step(1.0 / 60.0);
    EXPECT_EQ(clicked, 1);
}

TEST_F(Ui, ReleasingAwayFromTheButtonReleasesWithoutClick) {
    button({4, 2, 0}, {4, 2});
    press(pixelOf(4, 2));
    // The button that took the press also hears the release, though the pointer is far outside it
    // by then; only the click depends on where the release happens.
    release(pixelOf(-8, -5));
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(released, 1);
    EXPECT_EQ(clicked, 0);
}

TEST_F(Ui, MissesAndWrongLayersAndDisabledButtonsDoNothing) {
    button({4, 2, 0}, {4, 2});
    button({-8, 0, 0}, {2, 2}, 0);  // a layer the UI camera does not see
    Button& off = button({8, -4, 0}, {2, 2});
    off.interactable = false;
    // The points hit empty space, the button on layer 0 and the disabled button, in that order.
    for (glm::vec2 p : {pixelOf(0, 0), pixelOf(-8, 0), pixelOf(8, -4)}) {
        press(p);
        release(p);
    }
    // The counters only go up, so a sum of zero means that none of them moved.
    EXPECT_EQ(pressed + released + clicked, 0);
    // The disabled look is applied to the button's own material, not the shared one.
    auto& r = *off.gameObject().getComponent<MeshRenderer>();
    EXPECT_FLOAT_EQ(r.material().color.a, off.disabledColor.a);
}

// Where a HUD camera of higher depth has a button under the pointer, the world behind it gets nothing.
TEST_F(Ui, TopmostCameraWinsOverlappingButtons) {
    constexpr int kHud = 6;
    GameObject& hc = world.createObject("hudCamera");
    // Both cameras fill the same screen, so one pixel stands for two world points: the centre is
    // (0, 0) for the UI camera and (500, 0) for this one. The distance keeps the two sets of
    // objects apart in the world while they overlap on screen.
    hc.transform().setPosition({500, 0, -10});
    Camera& hud = hc.addComponent<Camera>();
    hud.orthographic = true;
    hud.orthographicSize = 9.0f;
    // Higher than the UI camera's depth of 1, so this camera is asked first.
    hud.depth = 5.0f;
    hud.cullingMask = 1u << kHud;
    Button& under = button({0, 0, 0}, {6, 6});
    Button& over = button({500, 0, 0}, {2, 2}, kHud);
    int underClicks = 0, overClicks = 0;
    // Replaces the shared click counter, so the clicks of the two buttons can be told apart.
    under.onClick = [&] { ++underClicks; };
    over.onClick = [&] { ++overClicks; };
    press(pixelOf(0, 0));
    release(pixelOf(0, 0));
    // For the HUD camera this is (502, 2), and its button ends at x = 501 and y = 1. The lower
    // button reaches 3 units each way, so it is hit.
    press(pixelOf(2, 2));  // outside the HUD button: the one below takes it
    release(pixelOf(2, 2));
    EXPECT_EQ(overClicks, 1);
    EXPECT_EQ(underClicks, 1);
}

TEST_F(Ui, DraggingASliderFollowsThePointerAlongItsTrack) {
    GameObject& g = world.createObject("volume");
    g.setLayer(kUiLayer);
    g.addComponent<MeshRenderer>(Mesh::quad({10, 1}), Material::createUnlit());  // track x in [-5, 5]
    GameObject& handle = world.createObject("handle", &g.transform());
    Slider& s = g.addComponent<Slider>();
    // With values from 0 to 10 on a track from -5 to 5, the value is the pointer's x plus 5: -2.5
    // gives 2.5 and 2.5 gives 7.5.
    s.maxValue = 10.0f;
    s.handle = &handle.transform();
    int changes = 0;
    float last = -1.0f;
    s.onValueChanged = [&](float v) {
        ++changes;
        last = v;
    };
    press(pixelOf(-2.5f, 0));  // a quarter along
    EXPECT_NEAR(s.value(), 2.5f, 0.05f);
    moveTo(pixelOf(2.5f, 3));  // dragging keeps going when the pointer leaves the track vertically
    EXPECT_NEAR(s.value(), 7.5f, 0.05f);
    // Far past the right end, so the value stops at the maximum.
    moveTo(pixelOf(40, 0));
    EXPECT_FLOAT_EQ(s.value(), 10.0f);
    release(pixelOf(40, 0));
    // After the release the slider no longer follows the pointer; otherwise this move would pull
    // it back to 0.
    moveTo(pixelOf(-5, 0));
    EXPECT_FLOAT_EQ(s.value(), 10.0f);
    // One call each for 2.5, 7.5 and 10. The release at the same spot and the later move add none.
    EXPECT_EQ(changes, 3);
    EXPECT_FLOAT_EQ(last, 10.0f);
    // The handle is a child of the track, so its local x runs from -5 to 5 and ends at the right
    // edge.
    EXPECT_NEAR(handle.transform().localPosition().x, 5.0f, 1e-4f);
}

}  // namespace

namespace {

TEST_F(Ui, EachFingerHoldsItsOwnButton) {
    Button& steer = button({-10, -5, 0}, {4, 3});
    Button& race = button({10, -5, 0}, {4, 3});
    // The first argument identifies the finger; the later Ended and Canceled events use it to
    // reach the button that finger holds.
    input->feedTouch(1, TouchPhase::Began, pixelOf(-10, -5));
    world.step(1.0 / 60.0);
    input->feedTouch(2, TouchPhase::Began, pixelOf(10, -5));
    world.step(1.0 / 60.0);
    EXPECT_TRUE(steer.isPressed());
    EXPECT_TRUE(race.isPressed()) << "a second finger must not steal or miss its button";
    // Both buttons share this counter, so 2 means one press each and no repeat for the finger that
    // stayed down.
    EXPECT_EQ(pressed, 2);
    input->feedTouch(1, TouchPhase::Ended, pixelOf(-10, -5));
    world.step(1.0 / 60.0);
    EXPECT_FALSE(steer.isPressed());
    EXPECT_TRUE(race.isPressed()) << "lifting one thumb keeps the other button held";
    EXPECT_EQ(released, 1);
    EXPECT_EQ(clicked, 1);
    input->feedTouch(2, TouchPhase::Canceled, pixelOf(10, -5));
    world.step(1.0 / 60.0);
    EXPECT_FALSE(race.isPressed());
    EXPECT_EQ(clicked, 1) << "a cancelled touch is no click";
}

TEST_F(Ui, ACapturedPointerPressesNothing) {
    button({4, 2, 0}, {4, 2});
    // While the pointer is captured, a press right on the button must not reach it, nor may the
    // release turn into a click.
    input->setPointerCaptured(true);
    press(pixelOf(4, 2));
    release(pixelOf(4, 2));
    EXPECT_EQ(pressed, 0);
    EXPECT_EQ(clicked, 0);
}

}  // namespace
