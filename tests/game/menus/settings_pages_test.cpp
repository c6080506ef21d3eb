// The settings' sound row, the controls page and the main menu's QUIT, clicked as a person would in
// the real menu scene.
#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "engine/core/world.h"
#include "engine/render/text_mesh.h"
#include "game/progress/control_bindings.h"
#include "game/scenes/scene_list.h"
#include "game/support/menu_rig.h"

namespace game {
namespace {

using testsupport::active;
using testsupport::MenuRig;

std::string caption(const MenuRig& rig, std::string_view name) {
    engine::GameObject* g = rig.object(name);
    const auto* t = g ? g->getComponentInChildren<engine::TextMesh>(true) : nullptr;
    return t ? t->text : "(none)";
}

TEST(SettingsPages, TheVolumesStepAndAreHeardAndKeptAtOnce) {
    MenuRig rig;
    rig.load(kMainMenuSceneName);
    rig.click("settings");
    EXPECT_EQ(caption(rig, "MusicValue"), "MUSIC 100%");
    rig.click("MusicDown");
    rig.click("MusicDown");
    rig.click("EffectsDown");
    EXPECT_EQ(caption(rig, "MusicValue"), "MUSIC 80%");
    EXPECT_EQ(caption(rig, "EffectsValue"), "EFFECTS 90%");
    EXPECT_FLOAT_EQ(engine::AudioListener::musicVolume, 0.8f);
    EXPECT_FLOAT_EQ(engine::AudioListener::effectsVolume, 0.9f);
    EXPECT_EQ(rig.h.store.getInt("MusicVolume"), 80);
    rig.click("MusicUp");
    EXPECT_EQ(rig.h.store.getInt("MusicVolume"), 90);
    engine::AudioListener::musicVolume = engine::AudioListener::effectsVolume = 1.0f;  // for the next test
}

TEST(SettingsPages, TheControlsPageRebindsBySlotAndClosesOverTheSettings) {
    MenuRig rig;
    rig.load(kMainMenuSceneName);
    rig.click("settings");
    rig.click("ControlsOpen");
    ASSERT_TRUE(active(rig, "Controls"));
    EXPECT_EQ(caption(rig, "Key5_0"), "F");
    rig.click("Key5_0");  // Fire's first key
    rig.tap(engine::Key::J);
    EXPECT_EQ(caption(rig, "Key5_0"), "J");
    EXPECT_EQ(caption(rig, "ControlsMessage"), "Fire: J");
    EXPECT_EQ(controls::read(rig.h.store).action(controls::Fire).keys[0], engine::Key::J);
    // Escape as the new key: refused, and it neither quits nor leaves the page.
    rig.click("Key5_1");
    rig.tap(engine::Key::Escape);
    EXPECT_EQ(caption(rig, "ControlsMessage"), "Escape stays with the pause and the menus");
    EXPECT_FALSE(rig.h.world.quitRequested());
    EXPECT_TRUE(active(rig, "Controls"));
    rig.click("ResetControls");
    EXPECT_EQ(caption(rig, "Key5_0"), "F");
    // Backspace closes the page first, the settings stay.
    rig.tap(engine::Key::Backspace);
    EXPECT_FALSE(active(rig, "Controls"));
    EXPECT_TRUE(active(rig, "Settings"));
}

#ifndef __EMSCRIPTEN__
TEST(SettingsPages, QuitOnTheMainMenuQuits) {
    MenuRig rig;
    rig.load(kMainMenuSceneName);
    EXPECT_FALSE(rig.h.world.quitRequested());
    rig.click("quit");
    EXPECT_TRUE(rig.h.world.quitRequested());
}
#endif

}  // namespace
}  // namespace game
