// The game controllers as one pad: edges like keys, several pads merged, pads plugged in and out, the
// virtual trigger and stick buttons, focus loss and rumble requests.
#include "engine/input/gamepad.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/input/input.h"

namespace engine {
namespace {

// Feeds show only after settle(), which also ends the edges of the settle before it. That is why a
// second settle with nothing fed keeps A held but no longer down.
TEST(Gamepad, ButtonsHaveEdgesLikeKeysAndAQuickTapBetweenFramesShowsBoth) {
    Gamepad pad;
    pad.feedConnected(1, true);
    pad.feedButton(1, PadButton::A, true);
    pad.settle();
    EXPECT_TRUE(pad.connected());
    EXPECT_TRUE(pad.down(PadButton::A) && pad.held(PadButton::A) && pad.anyDown());
    pad.settle();
    EXPECT_TRUE(pad.held(PadButton::A));
    EXPECT_FALSE(pad.down(PadButton::A) || pad.anyDown());
    pad.feedButton(1, PadButton::A, false);
    // X goes down and up within one settle. Both edges are kept although the final state is
    // released, so a tap shorter than a frame is not lost.
    pad.feedButton(1, PadButton::X, true);
    pad.feedButton(1, PadButton::X, false);
    pad.settle();
    EXPECT_TRUE(pad.up(PadButton::A));
    EXPECT_TRUE(pad.down(PadButton::X) && pad.up(PadButton::X));
    EXPECT_FALSE(pad.held(PadButton::X));
}

// A button counts as held while at least one pad holds it, and an axis takes the reading with the
// largest size whatever its sign: -0.8 wins over 0.3.
TEST(Gamepad, PadsPluggedInAndOutMergeIntoOneAndAnUnpluggedPadLetsGo) {
    Gamepad pad;
    pad.feedConnected(1, true);
    pad.feedConnected(2, true);
    pad.feedButton(1, PadButton::B, true);
    pad.feedButton(2, PadButton::B, true);
    pad.feedAxis(1, PadAxis::LeftX, 0.3f);
    pad.feedAxis(2, PadAxis::LeftX, -0.8f);
    pad.settle();
    EXPECT_EQ(pad.deviceCount(), 2);
    EXPECT_FLOAT_EQ(pad.axis(PadAxis::LeftX), -0.8f) << "the stick pushed furthest";

    // Unplugging drops only what pad 2 contributed. B must give no up edge because the merged
    // state did not change, and the axis falls back to pad 1's 0.3.
    pad.feedConnected(2, false);
    pad.settle();
    EXPECT_EQ(pad.deviceCount(), 1);
    EXPECT_TRUE(pad.held(PadButton::B)) << "pad 1 still holds it";
    EXPECT_FALSE(pad.up(PadButton::B));
    EXPECT_FLOAT_EQ(pad.axis(PadAxis::LeftX), 0.3f);

    // With the last holder gone the merged button does change, so this time the unplug makes an up
    // edge and the axis returns to zero.
    pad.feedConnected(1, false);
    pad.settle();
    EXPECT_FALSE(pad.connected());
    EXPECT_TRUE(pad.up(PadButton::B));
    EXPECT_EQ(pad.axis(PadAxis::LeftX), 0.0f);
}

// The press and release thresholds differ so that a reading hovering near one value does not make
// the button flicker. Between them the button keeps its state: 0.45 on the way up is not yet a
// press, while 0.4 on the way down is still held.
TEST(Gamepad, TriggersAndStickDirectionsPressPastHalfAndReleaseBelowAThird) {
    struct Case {
        PadAxis axis;
        float sign;
        PadButton button;
    };
    // The sign picks the direction, since two virtual buttons share each stick axis: LeftX at
    // -0.55 presses StickLeft and at +0.55 StickRight.
    const Case cases[] = {{PadAxis::RightTrigger, 1.0f, PadButton::RightTrigger},
                          {PadAxis::LeftTrigger, 1.0f, PadButton::LeftTrigger},
                          {PadAxis::LeftX, -1.0f, PadButton::StickLeft},
                          {PadAxis::LeftX, 1.0f, PadButton::StickRight},
                          {PadAxis::LeftY, 1.0f, PadButton::StickUp},
                          {PadAxis::LeftY, -1.0f, PadButton::StickDown}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.button));
        // A fresh pad for each case, because the result depends on whether the button was already
        // pressed.
        Gamepad pad;
        const float steps[] = {0.45f, 0.55f, 0.4f, 0.3f};
        const bool held[] = {false, true, true, false};
        for (int i = 0; i < 4; ++i) {
            pad.feedAxis(7, c.axis, c.sign * steps[i]);
            pad.settle();
            EXPECT_EQ(pad.held(c.button), held[i]) << "at " << steps[i];
        }
        // The last step, 0.3, was the release, so its edge is still visible.
        EXPECT_TRUE(pad.up(c.button));
    }
    Gamepad pad;
    pad.feedButton(1, PadButton::RightTrigger, true);  // virtual: only the axis presses it
    pad.feedAxis(1, PadAxis::RightTrigger, -1.0f);     // a trigger never reads below 0
    pad.settle();
    EXPECT_FALSE(pad.held(PadButton::RightTrigger));
    EXPECT_EQ(pad.axis(PadAxis::RightTrigger), 0.0f);
}

TEST(Gamepad, FocusLossReleasesEverythingThroughInputAndRumbleIsTakenOnce) {
    World world;
    Input& input = world.addService(std::make_unique<Input>());
    input.gamepad().feedButton(4, PadButton::Start, true);
    input.gamepad().feedAxis(4, PadAxis::LeftY, 1.0f);
    // The world's step settles the pad through the Input service, so this test never calls
    // settle() itself.
    world.step(1.0 / 60.0);
    ASSERT_TRUE(input.gamepad().held(PadButton::Start));
    EXPECT_TRUE(input.gamepad().held(PadButton::StickUp));
    // Like any feed, the release shows only after the next step, where it gives up edges for the
    // real button and for the one derived from the stick.
    input.releaseAll();
    world.step(1.0 / 60.0);
    EXPECT_TRUE(input.gamepad().up(PadButton::Start));
    EXPECT_TRUE(input.gamepad().up(PadButton::StickUp));
    EXPECT_TRUE(input.gamepad().connected()) << "focus loss keeps the pad plugged in";

    Gamepad& pad = input.gamepad();
    // Strength is limited to 1, so 3.0 comes out as 1.0. The ignored request after it must not
    // replace this one.
    pad.rumble(3.0f, 0.5);
    pad.rumble(0.5f, -1.0);  // no time: ignored
    auto r = pad.takeRumble();
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->strength, 1.0f);
    EXPECT_EQ(r->seconds, 0.5);
    // Taking the request empties it, so one request cannot start the motors twice, while
    // lastRumble() still reports it afterwards.
    EXPECT_FALSE(pad.takeRumble().has_value());
    EXPECT_TRUE(pad.lastRumble().has_value());
}

}  // namespace
}  // namespace engine
