/*
 * Feeds touches and mouse events to a Moveontouch and compares the showcase's rotation with one
 * worked out by hand. The Turntable fixture builds the camera, the tilted showcase and its model,
 * and starts the component without letting a physics step pass. Each test then feeds input,
 * advances frames and measures the angle left over with offBy. An expected turn multiplied on the
 * left of a rotation is about a world axis, one on the right about the showcase's own axis, and
 * the tilt keeps the two apart.
 */
#include "game/garage/moveontouch.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "support/headless_world.h"

namespace game {
namespace {

constexpr double kStep = 0.02;  // one physics step per frame

// A tilted showcase with one model (a collider) in front of the main camera.
class Turntable {
public:
    // Must stay the first member: the two objects below are created from its world, in order of
    // declaration.
    testsupport::HeadlessWorld h;
    engine::GameObject& camera = h.world.createObject("Main Camera");
    engine::GameObject& showcase = h.world.createObject("Showcase");
    Moveontouch* table = nullptr;
    glm::quat initial;
    glm::vec2 overModel{0.0f}, overNothing{5.0f, 5.0f};

    Turntable() {
        camera.setTag("MainCamera");
        camera.transform().setPosition({0.0f, 0.0f, -10.0f});
        camera.addComponent<engine::Camera>();
        // Without a tilt the showcase's own up axis and the world's would be the same, and the
        // tests could not tell which one a turn uses.
        showcase.transform().setLocalEulerAngles({20.0f, 0.0f, 0.0f});
        initial = showcase.transform().rotation();
        engine::GameObject& model = h.world.createObject("Bike", &showcase.transform());
        model.addComponent<engine::BoxCollider>(glm::vec3(3.0f));
        table = &h.world.createObject("Turntable").addComponent<Moveontouch>();
        table->targetItem = &showcase;
        h.frames(1, 0.001);  // start, before any physics step
        // Projecting the model's centre gives a pixel that is over it whatever the screen size.
        overModel = glm::vec2(camera.getComponent<engine::Camera>()->worldToScreenPoint(glm::vec3(0.0f)));
    }
    // Angle between the showcase's rotation now and `expected`, in degrees.
    float offBy(const glm::quat& expected) const {
        // A quaternion and its negative are the same rotation, hence abs. The min keeps a dot
        // product rounded to just above 1 from turning acos into NaN. A dot of 0.5 gives 2 * 60 =
        // 120 degrees.
        const float d = std::min(1.0f, std::abs(glm::dot(showcase.transform().rotation(), expected)));
        return glm::degrees(2.0f * std::acos(d));
    }
    glm::quat aboutWorldUp(float degrees) const {
        return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)) * initial;
    }
    void touch(long long id, engine::TouchPhase phase, glm::vec2 at, double dt = kStep) {
        h.input.feedTouch(id, phase, at);
        h.frames(1, dt);
    }
};

TEST(Turntable, SpinsAboutItsOwnUpAxisWhileNoFingerIsDown) {
    Turntable t;
    // 260 is 4 + 256, that is bits 2 and 8.
    EXPECT_EQ(t.table->mask(), ~260) << "every layer but 2 and 8";
    t.h.frames(50, kStep);
    // 50 frames of 0.02 s are one second, in which the table turns 50 degrees.
    EXPECT_LT(t.offBy(t.initial * glm::angleAxis(glm::radians(50.0f), glm::vec3(0, 1, 0))), 0.01f);
}

TEST(Turntable, ADragOverAModelTurnsItAboutTheWorldUpAxis) {
    Turntable t;
    t.touch(1, engine::TouchPhase::Began, t.overModel);
    // Taken after the press, so that only the drag is measured.
    const glm::quat start = t.showcase.transform().rotation();
    t.touch(1, engine::TouchPhase::Moved, t.overModel + glm::vec2(30.0f, 0.0f));
    // One degree per pixel, with the sign turned round: 30 pixels to the right give -30 degrees.
    EXPECT_LT(t.offBy(glm::angleAxis(glm::radians(-30.0f), glm::vec3(0, 1, 0)) * start), 0.01f);
    EXPECT_TRUE(t.table->rotating());
    // A resting finger holds it still: no spin, no inertia.
    const glm::quat held = t.showcase.transform().rotation();
    t.h.frames(20, kStep);
    EXPECT_LT(t.offBy(held), 0.01f);
}

// At 60 frames a second some frames have no physics step and some steps see no new frame: the turn
// still follows the finger exactly.
TEST(Turntable, NoMovementIsLostOrCountedTwiceBetweenSteps) {
    Turntable t;
    // Twelve moves of 2.5 pixels make 30 pixels, which at this rate are 60 degrees.
    t.table->rotationRate = 2.0f;
    t.touch(1, engine::TouchPhase::Began, t.overModel, 1.0 / 60.0);
    // A frame of 1/60 s is shorter than a physics step, so one more frame lets a step see the
    // press before the baseline is read.
    t.h.frames(1, 1.0 / 60.0);
    const glm::quat start = t.showcase.transform().rotation();
    for (int i = 1; i <= 12; ++i)
        t.touch(1, engine::TouchPhase::Moved, t.overModel + glm::vec2(2.5f * static_cast<float>(i), 0.0f),
                1.0 / 60.0);
    // 0.05 s without new movement: enough for a step to take up the last move.
    t.h.frames(3, 1.0 / 60.0);
    EXPECT_LT(t.offBy(glm::angleAxis(glm::radians(-60.0f), glm::vec3(0, 1, 0)) * start), 0.01f);
}

TEST(Turntable, TwoFingersOrEmptySpaceHoldItStill) {
    {
        Turntable t;
        // Fed without running a frame, so both fingers arrive together in the frame that touch()
        // runs; otherwise the first would count as a single finger for a while.
        t.h.input.feedTouch(1, engine::TouchPhase::Began, t.overModel);
        t.touch(2, engine::TouchPhase::Began, t.overModel + glm::vec2(50.0f, 0.0f));
        t.h.input.feedTouch(1, engine::TouchPhase::Moved, t.overModel + glm::vec2(40.0f, 0.0f));
        t.touch(2, engine::TouchPhase::Moved, t.overModel + glm::vec2(90.0f, 0.0f));
        t.h.frames(10, kStep);
        EXPECT_LT(t.offBy(t.initial), 0.01f);
    }
    {
        Turntable t;
        t.touch(1, engine::TouchPhase::Began, t.overNothing);
        t.touch(1, engine::TouchPhase::Moved, t.overNothing + glm::vec2(30.0f, 0.0f));
        t.h.frames(10, kStep);
        EXPECT_LT(t.offBy(t.initial), 0.01f) << "neither turned nor spinning while the finger is down";
        EXPECT_FALSE(t.table->rotating());
    }
}

TEST(Turntable, TheMouseDragsLikeAFinger) {
    Turntable t;
    t.h.input.feedPointerButton(true, t.overModel);
    t.h.frames(1, kStep);
    const glm::quat start = t.showcase.transform().rotation();
    t.h.input.feedPointerMove(t.overModel + glm::vec2(-15.0f, 4.0f));
    t.h.frames(1, kStep);
    // 15 pixels to the left give +15 degrees, and the 4 pixels of vertical movement add nothing.
    EXPECT_LT(t.offBy(glm::angleAxis(glm::radians(15.0f), glm::vec3(0, 1, 0)) * start), 0.01f);
    t.h.input.feedPointerButton(false, t.overModel);
    t.h.frames(10, kStep);
    // At 50 degrees a second, the 0.2 s since the release are worth about 10 degrees, well over
    // the limit of 5.
    EXPECT_GT(t.offBy(glm::angleAxis(glm::radians(15.0f), glm::vec3(0, 1, 0)) * start), 5.0f)
        << "spinning again once the button is up";
}

}  // namespace
}  // namespace game
