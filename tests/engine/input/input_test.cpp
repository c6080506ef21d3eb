/*
 * Checks how raw feeds turn into the state that game code reads each frame. The tests feed keys,
 * pointer and touches, then step the world, which settles whatever was fed since the step before,
 * and read edges, held state and touch phases. Scripted input goes through the same feeds on
 * numbered frames. The tilt emulation is tested on its own, without a world, at several frame
 * rates.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.h"
#include "engine/input/input_script.h"
#include "engine/input/tilt_emulation.h"

namespace engine {
namespace {

class InputTest : public ::testing::Test {
protected:
    World world;
    // The world owns the service and the fixture keeps a reference, so world has to be declared
    // first.
    Input& input = world.addService(std::make_unique<Input>());
    void frame() { world.step(1.0 / 60.0); }
};

TEST_F(InputTest, KeyEdgesLastExactlyOneFrameAndRepeatsMakeNoSecondEdge) {
    input.feedKey(Key::Space, true);
    frame();
    EXPECT_TRUE(input.keyDown(Key::Space));
    EXPECT_TRUE(input.key(Key::Space));
    EXPECT_FALSE(input.keyUp(Key::Space));

    input.feedKey(Key::Space, true);  // OS key repeat while held
    frame();
    EXPECT_FALSE(input.keyDown(Key::Space));
    EXPECT_TRUE(input.key(Key::Space));

    input.feedKey(Key::Space, false);
    frame();
    EXPECT_TRUE(input.keyUp(Key::Space));
    EXPECT_FALSE(input.key(Key::Space));
    // A frame with nothing fed is what ends the up edge.
    frame();
    EXPECT_FALSE(input.keyUp(Key::Space));
    EXPECT_FALSE(input.keyDown(Key::Space));
}

// Edges record that something happened and held records how it ended, so after a quick tap both
// edges are true and held is false, for keys and pointer alike.
TEST_F(InputTest, PressAndReleaseBetweenFramesShowsBothEdges) {
    input.feedKey(Key::F, true);
    input.feedKey(Key::F, false);
    input.feedPointerButton(true, {10, 20});
    input.feedPointerButton(false, {10, 20});
    frame();
    EXPECT_TRUE(input.keyDown(Key::F));
    EXPECT_TRUE(input.keyUp(Key::F));
    EXPECT_FALSE(input.key(Key::F));
    EXPECT_TRUE(input.pointerDown());
    EXPECT_TRUE(input.pointerUp());
    EXPECT_FALSE(input.pointerHeld());
    frame();
    EXPECT_FALSE(input.keyDown(Key::F) || input.keyUp(Key::F) || input.pointerDown() || input.pointerUp());
}

TEST_F(InputTest, FeedsWaitForTheNextFrame) {
    frame();
    input.feedKey(Key::Up, true);
    input.feedPointerButton(true, {5, 6});
    EXPECT_FALSE(input.key(Key::Up));  // a behaviour reading mid-frame still sees the settled state
    EXPECT_FALSE(input.pointerHeld());
    frame();
    EXPECT_TRUE(input.key(Key::Up));
    EXPECT_TRUE(input.pointerHeld());
    EXPECT_EQ(input.pointerPosition(), glm::vec2(5, 6));
}

TEST_F(InputTest, FirstTouchDrivesThePointerAndTouchesReportPhasesAndDeltas) {
    input.feedTouch(7, TouchPhase::Began, {100, 200});
    frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);
    EXPECT_TRUE(input.pointerDown());
    EXPECT_EQ(input.pointerPosition(), glm::vec2(100, 200));

    // A second finger does not take the pointer over.
    input.feedTouch(8, TouchPhase::Began, {500, 500});
    // Two moves within one frame are added into one delta, measured from the last settled
    // position: from (100, 200) to (120, 185) is (20, -15).
    input.feedTouch(7, TouchPhase::Moved, {110, 190});
    input.feedTouch(7, TouchPhase::Moved, {120, 185});
    frame();
    ASSERT_EQ(input.touchCount(), 2);
    const Touch& first = input.touches()[0];
    EXPECT_EQ(first.phase, TouchPhase::Moved);
    EXPECT_EQ(first.deltaPosition, glm::vec2(20, -15));
    EXPECT_EQ(input.touches()[1].phase, TouchPhase::Began);
    EXPECT_FALSE(input.pointerDown());
    EXPECT_TRUE(input.pointerHeld());
    EXPECT_EQ(input.pointerPosition(), glm::vec2(120, 185));

    // A finger that sends nothing is still down. It becomes Stationary with a zero delta, so the
    // previous movement is not counted twice.
    frame();
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(input.touches()[0].deltaPosition, glm::vec2(0, 0));

    // An ended touch stays in the list for one frame so that its Ended phase can be read, which is
    // why the count is still 2. It is gone on the frame after.
    input.feedTouch(7, TouchPhase::Ended, {120, 185});
    frame();
    EXPECT_TRUE(input.pointerUp());
    EXPECT_FALSE(input.pointerHeld());
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);
    frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touches()[0].fingerId, 8);
    // The remaining finger is not promoted: the pointer waits for a new first touch.
    EXPECT_FALSE(input.pointerHeld());
}

// A touch has one phase per frame, unlike a key with its separate edges. Began is shown first and
// Ended waits for the next frame, so a tap takes two frames to play out.
TEST_F(InputTest, QuickTapShowsBeganThenEndedOnTheNextFrame) {
    input.feedTouch(1, TouchPhase::Began, {30, 40});
    input.feedTouch(1, TouchPhase::Ended, {30, 40});
    frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);
    frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);
    frame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, ReleaseAllLetsNothingStayHeld) {
    input.feedKey(Key::Left, true);
    input.feedPointerButton(true, {1, 1});
    input.feedTouch(3, TouchPhase::Began, {2, 2});
    frame();
    input.feedKey(Key::Up, true);  // pressed just before focus went
    // Up was fed but never settled, so the release has to cover waiting presses as well as settled
    // ones, or the key would be stuck down after focus returns.
    input.releaseAll();
    frame();
    EXPECT_FALSE(input.key(Key::Left));
    EXPECT_TRUE(input.keyUp(Key::Left));
    EXPECT_FALSE(input.key(Key::Up));
    EXPECT_FALSE(input.pointerHeld());
    EXPECT_TRUE(input.pointerUp());
    // The touch remains for one frame as Canceled, which lets readers tell an interrupted touch
    // from a finger that was lifted.
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Canceled);
}

TEST_F(InputTest, ScriptFeedsShowInTheirOwnFrame) {
    InputScript script;
    // The arguments are the frame, the input and, for press, how many frames it is held: Space
    // goes down on frame 3 and up on 3 + 2 = 5.
    script.press(3, Key::Space, 2).click(4, {50, 60}).tilt(1, {0.5f, 0.0f, -0.8f});
    std::vector<long long> downFrames, upFrames, clickFrames;
    // Goes one frame past the last feed, so an edge that came a frame late would be caught. Each
    // frame's feeds must go in before its step.
    for (long long f = 0; f <= script.lastFrame() + 1; ++f) {
        script.feed(input, f);
        frame();
        if (input.keyDown(Key::Space)) downFrames.push_back(f);
        if (input.keyUp(Key::Space)) upFrames.push_back(f);
        if (input.pointerDown()) clickFrames.push_back(f);
        if (f == 1) {
            EXPECT_FLOAT_EQ(input.acceleration().x, 0.5f);
        }
    }
    EXPECT_EQ(downFrames, std::vector<long long>{3});
    EXPECT_EQ(upFrames, std::vector<long long>{5});
    EXPECT_EQ(clickFrames, std::vector<long long>{4});
}

TEST(TiltEmulationTest, TiltsTowardTheKeysAndBackWithUnitLengthAtAnyFrameRate) {
    // The emulation is passed by reference, so each call goes on from the tilt that the last one
    // reached. Rounding gives whole steps: 0.1 seconds is 3 steps at 30 fps, 6 at 60 and 14 at
    // 144.
    auto run = [](int fps, float seconds, float steer, TiltEmulation& t) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds * static_cast<float>(fps))); ++i)
            t.step(steer, 1.0f / static_cast<float>(fps));
        return t.reading();
    };
    for (int fps : {30, 60, 144}) {
        SCOPED_TRACE(fps);
        TiltEmulation t;
        const glm::vec3 partway = run(fps, 0.1f, TiltEmulation::steerFromKeys(false, true), t);
        EXPECT_GT(partway.x, 0.2f);  // smooth: on its way, not there at once
        EXPECT_LT(partway.x, 0.5f);
        // Now 1.1 seconds in, long enough to settle at 0.7. The length stays 1 because the reading
        // stands for gravity alone, so the other two parts make up the remaining 0.51 of the
        // squared length.
        const glm::vec3 full = run(fps, 1.0f, 1.0f, t);
        EXPECT_NEAR(full.x, 0.7f, 1e-3f);
        EXPECT_NEAR(glm::length(full), 1.0f, 1e-4f);
        EXPECT_LT(full.z, 0.0f);
        // Twice the time, since the tilt has to swing from full right through level to full left.
        const glm::vec3 left = run(fps, 2.0f, TiltEmulation::steerFromKeys(true, false), t);
        EXPECT_NEAR(left.x, -0.7f, 1e-3f);
        const glm::vec3 level = run(fps, 2.0f, 0.0f, t);
        EXPECT_NEAR(level.x, 0.0f, 1e-3f);
        EXPECT_NEAR(level.z, -1.0f, 1e-4f);
    }
}

}  // namespace
}  // namespace engine
