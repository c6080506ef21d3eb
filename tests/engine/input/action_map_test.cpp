/*
 * Checks how key, pad, touch and pointer feeds turn into the state of a frame, and how an action
 * map reads that state through its bindings. The tests feed an Input, begin a frame and only then
 * query it, because a frame's edges are settled by beginFrame. Capture is armed first, then hands
 * the next press to takeCapture while the ordinary queries stay blind to it until its release has
 * passed. The binding tests keep one map or one Input across their table rows, so the order of the
 * rows matters.
 */
#include "engine/input/action_map.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input.h"

namespace engine {
namespace {

struct CaptureTest : ::testing::Test {
    World world;
    Input input;
    // Settles what was fed since the last call. Down and up edges last until the next call, so a
    // frame without feeds clears them.
    void frame() { input.beginFrame(world); }
};

TEST_F(CaptureTest, TheCapturedPressIsSeenByNobodyUntilItIsLetGo) {
    struct Case {
        const char* what;
        std::function<void(Input&, bool)> press;
        std::function<bool(const Input&)> seen;  // held, down or up this frame
        // Exactly one side is set in each case, and both are compared, so a key press must leave
        // the button empty and the other way round.
        CapturedPress expected;
    };
    const Case cases[] = {
        {"key",
         [](Input& in, bool d) { in.feedKey(Key::Escape, d); },
         [](const Input& in) {
             return in.key(Key::Escape) || in.keyDown(Key::Escape) || in.keyUp(Key::Escape);
         },
         {Key::Escape, std::nullopt}},
        {"pad button",
         [](Input& in, bool d) { in.feedPadButton(1, PadButton::Y, d); },
         [](const Input& in) {
             const Gamepad& p = in.gamepad();
             // anyDown belongs here because it reports a press without naming the button, so a
             // captured press could still show through it.
             return p.held(PadButton::Y) || p.down(PadButton::Y) || p.up(PadButton::Y) || p.anyDown();
         },
         {std::nullopt, PadButton::Y}},
    };
    // The pad is connected in a frame of its own, before any capture is armed.
    input.feedPadConnected(1, true);
    frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        input.captureNextPress();
        frame();
        EXPECT_FALSE(input.takeCapture()) << "nothing pressed yet";
        c.press(input, true);
        frame();
        const auto got = input.takeCapture();
        ASSERT_TRUE(got);
        EXPECT_EQ(got->key, c.expected.key);
        EXPECT_EQ(got->button, c.expected.button);
        EXPECT_FALSE(input.capturing()) << "one press per arming";
        EXPECT_FALSE(c.seen(input));
        frame();
        EXPECT_FALSE(c.seen(input)) << "still held, still hidden";
        c.press(input, false);
        frame();
        EXPECT_FALSE(c.seen(input)) << "its release is hidden too";
        // An empty frame keeps the hidden release apart from the next press, which must show as an
        // ordinary one.
        frame();
        c.press(input, true);
        frame();
        EXPECT_TRUE(c.seen(input)) << "the next press is everybody's again";
        EXPECT_FALSE(input.takeCapture());
        // The first frame settles this release and the second clears its up edge, so the next case
        // starts with nothing held or changing.
        c.press(input, false);
        frame();
        frame();
    }
}

TEST_F(CaptureTest, AKeyTappedWithinOneFrameIsTakenWholeToo) {
    input.captureNextPress();
    input.feedKey(Key::Escape, true);
    // Press and release both arrive before the frame, so the capture has to hide both edges at
    // once. It must also stop hiding the key then, or the later press would be lost.
    input.feedKey(Key::Escape, false);
    frame();
    ASSERT_TRUE(input.takeCapture());
    EXPECT_FALSE(input.keyDown(Key::Escape));
    EXPECT_FALSE(input.keyUp(Key::Escape)) << "the menu quits on Escape's release";
    EXPECT_FALSE(input.key(Key::Escape));
    input.feedKey(Key::Escape, true);
    frame();
    EXPECT_TRUE(input.keyDown(Key::Escape)) << "nothing is left hidden";
}

TEST_F(CaptureTest, TheLastPressNamesItsKindOfInput) {
    // Pointer is the answer before anything has been pressed.
    EXPECT_EQ(input.lastPress(), InputKind::Pointer);
    input.feedKey(Key::W, true);
    frame();
    EXPECT_EQ(input.lastPress(), InputKind::Keys);
    input.feedKey(Key::W, false);
    frame();
    EXPECT_EQ(input.lastPress(), InputKind::Keys) << "letting go changes nothing";
    input.feedPadConnected(0, true);
    input.feedPadButton(0, PadButton::A, true);
    frame();
    EXPECT_EQ(input.lastPress(), InputKind::Pad);
    input.feedTouch(4, TouchPhase::Began, {10.0f, 10.0f});
    frame();
    EXPECT_EQ(input.lastPress(), InputKind::Pointer);
    // A key press in between moves the answer away from Pointer, so the last check depends on the
    // pointer button and not on the earlier touch.
    input.feedKey(Key::Left, true);
    frame();
    input.feedPointerButton(true, {5.0f, 5.0f});
    frame();
    EXPECT_EQ(input.lastPress(), InputKind::Pointer);
}

// Go is action 0 and Stop is action 1, each with two key slots and two button slots. Key::Unknown
// and PadButton::Count mark an empty slot. The last two lists hold the reserved inputs with the
// message a refused binding returns.
ActionMap twoActions() {
    return ActionMap({{"Go", {Key::Up, Key::W}, {PadButton::A, PadButton::Count}},
                      {"Stop", {Key::Down, Key::Unknown}, {PadButton::B, PadButton::Count}}},
                     {{Key::Escape, "Escape is kept"}, {Key::P, "P is kept"}},
                     {{PadButton::Guide, "Guide is kept"}});
}

TEST(ActionMapTest, BindingsAreRefusedWhenReservedOrTakenAndAppliedOtherwise) {
    ActionMap map = twoActions();
    struct Case {
        int action, slot;
        Key key;
        bool ok;
        const char* message;
    };
    // The rows run in order on one map. W is refused for slot 0 of Go because slot 1 of the same
    // action holds it, but accepted for slot 1 itself. S goes into slot 1 of Stop, which is why
    // the last row refuses it for slot 0.
    for (const Case& c :
         {Case{1, 1, Key::Escape, false, "Escape is kept"}, Case{1, 1, Key::P, false, "P is kept"},
          Case{1, 1, Key::W, false, "W is already bound to Go"},
          Case{0, 0, Key::W, false, "W is already bound to Go"},
          Case{0, 1, Key::W, true, ""},  // the key it already has
          Case{1, 1, Key::S, true, ""}, Case{1, 0, Key::S, false, "S is already bound to Stop"}}) {
        SCOPED_TRACE(std::string(keyName(c.key)) + " on " + std::to_string(c.action));
        const ActionMap::Result r = map.bindKey(c.action, c.slot, c.key);
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_EQ(r.message, c.message);
    }
    EXPECT_EQ(map.action(1).keys[1], Key::S);
    EXPECT_EQ(map.bindButton(1, 0, PadButton::A).message, "A is already bound to Go");
    EXPECT_EQ(map.bindButton(1, 0, PadButton::Guide).message, "Guide is kept");
    EXPECT_TRUE(map.bindButton(1, 1, PadButton::LeftTrigger).ok);

    // What is bound works; what it replaced does not.
    World world;
    Input input;
    // J takes the place of Up in slot 0, while W stays in slot 1.
    ASSERT_TRUE(map.bindKey(0, 0, Key::J).ok);
    input.feedKey(Key::J, true);
    input.beginFrame(world);
    EXPECT_TRUE(map.held(input, 0));
    EXPECT_TRUE(map.down(input, 0));
    input.feedKey(Key::J, false);
    // Up goes down in the same frame as J is let go, so Go would still read as held if the
    // replaced key counted.
    input.feedKey(Key::Up, true);
    input.beginFrame(world);
    EXPECT_FALSE(map.held(input, 0));
    input.feedPadConnected(0, true);
    input.feedPadButton(0, PadButton::A, true);
    input.beginFrame(world);
    EXPECT_TRUE(map.held(input, 0));
    EXPECT_FALSE(map.held(input, 0, false)) << "without the pad";

    // Undoes the key and button changes made above, including slots that were empty by default: S
    // gives way to Unknown and LeftTrigger to Count.
    map.resetToDefaults();
    EXPECT_EQ(map.action(0).keys[0], Key::Up);
    EXPECT_EQ(map.action(1).keys[1], Key::Unknown);
    EXPECT_EQ(map.action(1).buttons[1], PadButton::Count);
}

TEST(ActionMapTest, EachSideIsAskedOnlyForWhatItHoldsOrPressed) {
    // What the keys and the pad hold each frame, and what every action reads of it with and without
    // the pad. Keys at both ends of the Key numbers; one side holding something while the other
    // holds another action's input.
    const ActionMap map({{"First", {Key::A, Key::Unknown}, {PadButton::A, PadButton::Count}},
                         {"Last", {Key::F3, Key::Unknown}, {PadButton::StickDown, PadButton::Count}},
                         {"Other", {Key::Space, Key::Unknown}, {PadButton::X, PadButton::Count}}},
                        {}, {});
    struct Frame {
        // These are changes, not the full state: an input that is not listed stays as the earlier
        // rows left it.
        std::vector<std::pair<Key, bool>> keys;
        std::vector<std::pair<PadButton, bool>> buttons;
        bool held[3], down[3], padHeld[3], padDown[3];  // without the pad, then with it
    };
    // In row 2, counting from 0, F3 is still held from row 1, so with the pad First and Last are
    // both held but only First is down. In row 3 First passes from pad A to key A within one frame
    // and still reads as down, although the action was held the frame before.
    const Frame frames[] = {
        {{}, {}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {{{Key::F3, true}}, {}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}},
        {{}, {{PadButton::A, true}}, {0, 1, 0}, {0, 0, 0}, {1, 1, 0}, {1, 0, 0}},
        {{{Key::F3, false}, {Key::A, true}},
         {{PadButton::A, false}, {PadButton::X, true}},
         {1, 0, 0},
         {1, 0, 0},
         {1, 0, 1},
         {1, 0, 1}},
        {{{Key::A, false}}, {}, {0, 0, 0}, {0, 0, 0}, {0, 0, 1}, {0, 0, 0}},
        {{}, {{PadButton::X, false}}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
    };
    World world;
    Input input;
    input.feedPadConnected(0, true);
    int n = 0;
    for (const Frame& f : frames) {
        for (const auto& [k, down] : f.keys) input.feedKey(k, down);
        for (const auto& [b, down] : f.buttons) input.feedPadButton(0, b, down);
        input.beginFrame(world);
        for (int a = 0; a < 3; ++a) {
            SCOPED_TRACE("frame " + std::to_string(n) + ", action " + std::to_string(a));
            EXPECT_EQ(map.held(input, a, false), f.held[a]);
            EXPECT_EQ(map.down(input, a, false), f.down[a]);
            EXPECT_EQ(map.held(input, a, true), f.padHeld[a]);
            EXPECT_EQ(map.down(input, a, true), f.padDown[a]);
        }
        ++n;
    }
    // The map has actions 0 to 2, so 3 is the first index past the end.
    EXPECT_THROW((void)map.held(input, 3), std::out_of_range) << "an action that is not there";
}

}  // namespace
}  // namespace engine
