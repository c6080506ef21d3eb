// The game controller on the menu scene: the focus frame moves between the buttons of the screen on
// top, A presses the focused one as a click would, B backs out as Backspace does, and the mouse takes
// over again.
#include "game/menus/pad_focus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/text_mesh.h"
#include "game/progress/saved_keys.h"
#include "game/scenes/scene_list.h"
#include "game/shop/tweens.h"
#include "game/support/menu_rig.h"

namespace game {
namespace {

using engine::PadButton;
using testsupport::MenuRig;

class PadMenus : public ::testing::Test {
protected:
    PadMenus() {
        rig.load(kMainMenuSceneName);
        rig.h.input.gamepad().feedConnected(1, true);
        rig.h.frames(1);
        settle();
    }
    // Screens and buttons slide in when they appear: a player waits for them as for any entrance.
    void settle() { rig.h.seconds(tweens::kSlideSeconds + 0.2); }
    void tap(PadButton b) {
        rig.h.input.gamepad().feedButton(1, b, true);
        rig.h.frames(1);
        rig.h.input.gamepad().feedButton(1, b, false);
        rig.h.frames(2);
    }
    PadFocus& focus() { return *rig.h.world.findObjectOfType<PadFocus>(true); }
    std::string focused() { return focus().focused() ? focus().focused()->name() : "(none)"; }
    std::vector<std::string> targetNames() {
        std::vector<std::string> names;
        for (const PadFocus::Target& t : focus().targets()) names.push_back(t.object->name());
        return names;
    }
    bool active(std::string_view name) {
        const engine::GameObject* g = rig.object(name);
        return g && g->activeInHierarchy();
    }
    MenuRig rig;
};

TEST_F(PadMenus, TheFocusShowsOnFirstUseAndFramesTheFocusedButton) {
    EXPECT_FALSE(focus().shown());
    EXPECT_FALSE(focus().frame->activeInHierarchy()) << "no frame before the pad is used";
    tap(PadButton::DPadUp);
    ASSERT_EQ(focused(), "Play") << "the top button first";
    ASSERT_TRUE(focus().frame->activeInHierarchy());

    // The frame sits round the button as the menu camera shows it.
    engine::Camera& camera = *focus().targets().front().camera;
    const glm::vec2 size = engine::Screen::of(rig.h.world).size();
    const glm::vec3 frameAt = camera.worldToScreenPoint(focus().frame->transform().position(), size);
    EXPECT_NEAR(frameAt.x, rig.screenPoint("Play").x, 2.0f);
    EXPECT_NEAR(frameAt.y, rig.screenPoint("Play").y, 2.0f);
    const engine::Transform& top = focus().frame->transform().child(0);
    EXPECT_GT(top.lossyScale().x, rig.object("Play")->transform().lossyScale().x * 4.0f)
        << "wider than PLAY's face";

    tap(PadButton::DPadDown);
    tap(PadButton::DPadLeft);
    EXPECT_EQ(focused(), "settings");
    tap(PadButton::DPadRight);
    EXPECT_EQ(focused(), "Store");
    tap(PadButton::DPadDown);
    EXPECT_EQ(focused(), "sound");
    tap(PadButton::DPadDown);
    EXPECT_EQ(focused(), "ClassicGarage") << "the wide button under both columns";
    tap(PadButton::DPadDown);
    EXPECT_EQ(focused(), "quit") << "the desktop's QUIT under it";
    tap(PadButton::DPadDown);
    EXPECT_EQ(focused(), "quit") << "at the edge the focus stays";

    // A finger or the mouse takes over: the frame goes until the pad is used again.
    rig.click(glm::vec2(5.0f, 5.0f));
    EXPECT_FALSE(focus().frame->activeInHierarchy());
    rig.h.input.gamepad().feedAxis(1, engine::PadAxis::LeftY, 0.9f);  // the stick up
    rig.h.frames(1);
    rig.h.input.gamepad().feedAxis(1, engine::PadAxis::LeftY, 0.0f);
    rig.h.frames(1);
    EXPECT_TRUE(focus().frame->activeInHierarchy());
    EXPECT_EQ(focused(), "quit") << "showing again does not move";
}

TEST_F(PadMenus, APressesTheFocusedButtonAndBBacksOutOfTheScreenOnTop) {
    tap(PadButton::DPadDown);
    tap(PadButton::DPadDown);
    tap(PadButton::DPadLeft);
    ASSERT_EQ(focused(), "settings");
    tap(PadButton::A);
    ASSERT_TRUE(active("Settings"));
    settle();

    // Only what a pointer could press on the settings: not the veil, not the menu under it.
    const std::vector<std::string> names = targetNames();
    for (const char* name : {"Touch", "Gyro", "TiltDown", "TiltUp", "Calibrate", "ReducedMotion",
                             "FullScreen", "FrameCap", "Vsync", "SettingsBack", "save"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    for (const char* name : {"Veil", "Play", "settings"})
        EXPECT_EQ(std::find(names.begin(), names.end(), name), names.end()) << name;

    EXPECT_EQ(focused(), "Touch") << "a new screen starts on its first button";
    tap(PadButton::DPadRight);
    EXPECT_EQ(focused(), "Gyro");
    tap(PadButton::DPadDown);
    EXPECT_EQ(focused(), "Calibrate");
    tap(PadButton::DPadLeft);
    EXPECT_EQ(focused(), "TiltUp");
    tap(PadButton::A);
    EXPECT_EQ(keys::get(rig.h.store, keys::TiltSensitivity), 125);
    EXPECT_EQ(rig.object("TiltValue")->getComponent<engine::TextMesh>()->text, "1.25x");

    tap(PadButton::B);
    EXPECT_FALSE(active("Settings"));
    EXPECT_TRUE(active("MainMenuPanel"));
    settle();
    EXPECT_EQ(focused(), "Play");
}

TEST_F(PadMenus, ACardThatHoldsButtonsIsNotOneOfThem) {
    rig.click("Store");
    settle();  // the shop's entrance
    const std::vector<std::string> names = targetNames();
    for (const char* name : {"BuyNitrous", "BuyMagnet", "BackBtn"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    ASSERT_NE(rig.object("Card"), nullptr);
    EXPECT_EQ(std::find(names.begin(), names.end(), "Card"), names.end());
}

}  // namespace
}  // namespace game
