// The controls page end to end with fed keys and controller buttons: a slot listens, the next press
// binds it (and nothing else sees that press), refusals say why, reset brings the defaults back, and
// every change is in the save at once.
#include "game/menus/controls_panel.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/text_mesh.h"
#include "engine/storage/memory_store.h"
#include "game/progress/control_bindings.h"

namespace game {
namespace {

using engine::Key;
using engine::PadButton;

// Builds a world with one controls panel, a message line and a label for Fire's first key, then
// drives the panel with fed input. A test opens a slot with listen(), press() feeds the input down
// and up with a frame after each, and the outcome is read from the label, the message and the
// store. After each frame the fixture notes whether Escape or K was visible to ordinary input,
// which tells a swallowed press from one that passed through.
struct ControlsPanelTest : ::testing::Test {
    // Stays the first member: the references below are initialised by adding services to it, in
    // declaration order.
    engine::World world;
    engine::Input& input = world.addService(std::make_unique<engine::Input>());
    engine::KeyValueStore& store =
        world.addService<engine::KeyValueStore>(std::make_unique<engine::MemoryStore>());
    engine::TextMesh* message = nullptr;
    engine::TextMesh* fireKey = nullptr;
    ControlsPanel* panel = nullptr;
    // Once set they stay set, so a check covers all frames since the test began.
    bool escapeSeen = false, kSeen = false;

    ControlsPanelTest() {
        engine::World::BuildScope scope(world);  // wired before it wakes, as a scene builds it
        engine::GameObject& page = world.createObject("Controls");
        panel = &page.addComponent<ControlsPanel>();
        message = &world.createObject("Message").addComponent<engine::TextMesh>();
        panel->message = *message;
        // Sized before it is indexed below. Fire's first key alone gets a label, so other slots
        // are checked through the message and the store.
        panel->rows.resize(controls::kActionCount);
        fireKey = &world.createObject("FireKey").addComponent<engine::TextMesh>();
        panel->rows[controls::Fire][ControlsPanel::FirstKey] = *fireKey;
        input.feedPadConnected(0, true);
    }
    void frame() {
        world.step(1.0 / 60.0);
        escapeSeen = escapeSeen || input.keyDown(Key::Escape) || input.key(Key::Escape);
        kSeen = kSeen || input.keyDown(Key::K);
    }
    // The release gets a frame of its own, so a later press of the same key is a new one.
    void press(Key k) {
        input.feedKey(k, true);
        frame();
        input.feedKey(k, false);
        frame();
    }
    void press(PadButton b) {
        input.feedPadButton(0, b, true);
        frame();
        input.feedPadButton(0, b, false);
        frame();
    }
};

TEST_F(ControlsPanelTest, ASlotTakesTheNextPressAndRefusalsSayWhy) {
    EXPECT_EQ(fireKey->text, "F");
    panel->listen(controls::Fire, ControlsPanel::FirstKey);
    EXPECT_EQ(message->text, "Press a key for Fire");
    EXPECT_EQ(fireKey->text, "...");
    press(Key::J);
    EXPECT_EQ(fireKey->text, "J");
    EXPECT_EQ(message->text, "Fire: J");
    EXPECT_EQ(controls::read(store).action(controls::Fire).keys[0], Key::J) << "stored at once";

    struct Refusal {
        Key key;
        const char* message;
    };
    // Each row listens afresh because a refusal ends the listening. Fire holds J from the step
    // above, so an untouched binding reads J, not the default F.
    for (const Refusal& r :
         {Refusal{Key::Escape, "Escape stays with the pause and the menus"},
          Refusal{Key::F3, "F3 stays with the performance overlay"},
          Refusal{Key::F11, "F11 stays with full screen"}, Refusal{Key::G, "G is a developer key"},
          Refusal{Key::D, "D is a developer key"}, Refusal{Key::P, "P is a developer key"},
          Refusal{Key::Q, "Q is a developer key"}, Refusal{Key::W, "W is already bound to Race"},
          Refusal{Key::Left, "Left is already bound to Steer left"}}) {
        SCOPED_TRACE(r.message);
        panel->listen(controls::Fire, ControlsPanel::FirstKey);
        press(r.key);
        EXPECT_EQ(message->text, r.message);
        EXPECT_EQ(fireKey->text, "J") << "the binding stays";
        EXPECT_FALSE(panel->listening());
    }
    EXPECT_FALSE(escapeSeen) << "the captured Escape did nothing else";
    press(Key::Escape);
    EXPECT_TRUE(escapeSeen) << "an Escape that is not captured is everybody's";

    // The pad column takes a controller button, not a key.
    panel->listen(controls::Nitrous, ControlsPanel::Pad);
    press(Key::K);
    EXPECT_EQ(message->text, "That column takes a controller button");
    panel->listen(controls::Nitrous, ControlsPanel::Pad);
    // Fire's key was changed above but not its button, so Y still counts as taken.
    press(PadButton::Y);
    EXPECT_EQ(message->text, "Y is already bound to Fire");
    panel->listen(controls::Nitrous, ControlsPanel::Pad);
    press(PadButton::LeftShoulder);
    EXPECT_EQ(message->text, "Nitrous: Left bumper");
    EXPECT_EQ(controls::read(store).action(controls::Nitrous).buttons[0], PadButton::LeftShoulder);

    // Undoes both changes: J gives way to F, the left bumper to X.
    panel->resetToDefaults();
    EXPECT_EQ(fireKey->text, "F");
    const engine::ActionMap kept = controls::read(store);
    EXPECT_EQ(kept.action(controls::Fire).keys[0], Key::F);
    EXPECT_EQ(kept.action(controls::Nitrous).buttons[0], PadButton::X);
}

TEST_F(ControlsPanelTest, LeavingThePageStopsListening) {
    panel->listen(controls::Race, ControlsPanel::SecondKey);
    // Nothing cancels the slot by hand; deactivating the page has to do it. Were it still
    // listening, K would be swallowed and replace W as Race's second key.
    panel->gameObject().setActive(false);
    press(Key::K);
    EXPECT_TRUE(kSeen) << "no one listens any more";
    EXPECT_FALSE(input.capturing());
    EXPECT_EQ(controls::read(store).action(controls::Race).keys[1], Key::W);
}

}  // namespace
}  // namespace game
