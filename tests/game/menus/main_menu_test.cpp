// The main menus through the real menu scene and the mouse: where each 3D button leads, the drag
// guard, the sound toggle, the start messages, the store links and Escape.
#include "game/menus/main_menu.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/failure.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/render/screen.h"
#include "engine/render/text_mesh.h"
#include "game/hud/sound_controller.h"
#include "game/menus/main_menu_new.h"
#include "game/scenes/scene_list.h"
#include "game/support/menu_rig.h"
#include "game/templates/ad_objects.h"

namespace game {
namespace {

using testsupport::active;
using testsupport::MenuRig;

// The click may sound on either of the first two sources, so one of them playing is enough. The
// static controller must exist, which means the menu scene has to be loaded first.
bool clickPlayed() {
    const SoundController& s = *SoundController::Static;
    return s.audioSources.at(0)->isPlaying() || s.audioSources.at(1)->isPlaying();
}

// The entrance slides every button in at once; its ease overshoots, so buttons of one row coming from
// opposite sides would cross. Through the whole entrance no two buttons (their captions on them) overlap.
TEST(MainMenu, EntranceNeverPutsOneButtonOverAnother) {
    MenuRig rig;
    rig.load(kMainMenuSceneName);
    const char* names[] = {"Play", "settings", "Store", "more", "sound", "ClassicGarage"};
    auto boxOf = [&](const char* name) {
        return engine::require(rig.object(name), name).getComponent<engine::Collider>()->bounds();
    };
    // Shown again, as on coming back from a screen: the entrance plays from its start.
    engine::GameObject& panel = engine::require(rig.object("MainMenuPanel"), "MainMenuPanel");
    panel.setActive(false);
    panel.setActive(true);
    const float restX = boxOf("Play").center().x;
    int overlaps = 0;
    bool moved = false;
    for (int frame = 0; frame < 75; ++frame) {
        moved = moved || std::abs(boxOf("Play").center().x - restX) > 1.0f;
        for (size_t a = 0; a < std::size(names); ++a)
            for (size_t b = a + 1; b < std::size(names); ++b) {
                const engine::Bounds p = boxOf(names[a]), q = boxOf(names[b]);
                const bool apart =
                    p.max.x <= q.min.x || q.max.x <= p.min.x || p.max.y <= q.min.y || q.max.y <= p.min.y;
                if (!apart && overlaps++ < 3)
                    ADD_FAILURE() << names[a] << " over " << names[b] << " at frame " << frame << " "
                                  << p.min.x << "," << p.min.y << ".." << p.max.x << "," << p.max.y << " vs "
                                  << q.min.x << "," << q.min.y << ".." << q.max.x << "," << q.max.y;
            }
        rig.h.frames(1);
    }
    EXPECT_TRUE(moved) << "the entrance played";
    EXPECT_EQ(overlaps, 0);
}

TEST(MainMenu, ButtonsLeadToTheirScreens) {
    {
        // Each block has a rig of its own, so every button is tried from a freshly opened menu.
        MenuRig rig;
        rig.load(kMainMenuSceneName);
        rig.click("Play");
        EXPECT_FALSE(active(rig, "MainMenuPanel"));
        EXPECT_TRUE(active(rig, "CarSelectionPanel"));
        EXPECT_TRUE(active(rig, "Showcase"));
    }
    {
        MenuRig rig;
        rig.load(kMainMenuSceneName);
        rig.click("settings");
        EXPECT_TRUE(active(rig, "Settings"));
        EXPECT_TRUE(active(rig, "MainMenuPanel")) << "the settings open over the menu";
    }
    {
        MenuRig rig;
        rig.load(kMainMenuSceneName);
        rig.click("Store");
        EXPECT_TRUE(active(rig, "StoreMenu"));
        EXPECT_FALSE(active(rig, "MainMenuPanel"));
        rig.tap(engine::Key::Backspace);
        EXPECT_FALSE(active(rig, "StoreMenu"));
        EXPECT_TRUE(active(rig, "MainMenuPanel"));
    }
    {
        MenuRig rig;
        rig.load(kMainMenuSceneName);
        rig.click("more");
        // Only the start of the line is compared, so the test does not depend on which page is
        // opened.
        EXPECT_TRUE(rig.h.log.contains("open URL https://")) << "headless runs only log the store link";
        EXPECT_TRUE(active(rig, "MainMenuPanel"));
    }
}

TEST(MainMenu, ReleaseEndingADragOrMissingDoesNothingButThePressClicks) {
    MenuRig rig;
    rig.load(kMainMenuSceneName);
    rig.settle("Play");
    // The point is taken once, after the button has settled, and serves all the pointer steps
    // below.
    const glm::vec2 play = rig.screenPoint("Play");
    rig.press(play);
    // Checked before any release: the sound belongs to the press, the change of screen to the
    // release.
    EXPECT_TRUE(clickPlayed());
    // The pointer moves 60 pixels away and gets a frame of its own, so the move is seen before the
    // release. As the release is back on Play, only the path in between can tell a drag from a
    // click.
    rig.h.input.feedPointerMove(play + glm::vec2(60.0f, 0.0f));
    rig.h.frames(1);
    rig.release(play);  // back over Play, but the pointer dragged
    EXPECT_TRUE(active(rig, "MainMenuPanel"));
    EXPECT_FALSE(active(rig, "CarSelectionPanel"));

    rig.click(glm::vec2(5.0f, 5.0f));  // the sky: no collider there
    EXPECT_TRUE(active(rig, "MainMenuPanel"));
    // The drag must not be remembered: the next press and release on the same point count as a
    // click again.
    rig.click(play);  // a plain click still plays
    EXPECT_TRUE(active(rig, "CarSelectionPanel"));
}

TEST(MainMenu, SoundToggleMutesAndRestoresAndIsNotAppliedAtStart) {
    MenuRig rig;
    rig.load(kMainMenuSceneName);
    engine::TextMesh& label =
        *rig.object("sound")->transform().find("Caption")->gameObject().getComponent<engine::TextMesh>();
    // The line under the button says how the sound stands, so that the label reads as the next action.
    engine::Transform* nowAt = rig.object("sound")->transform().find("SoundNow");
    ASSERT_NE(nowAt, nullptr);
    engine::TextMesh& now = *nowAt->gameObject().getComponent<engine::TextMesh>();
    EXPECT_EQ(label.text, "Sound Off");
    EXPECT_EQ(now.text, "sound is on");
    struct Step {
        float volume;
        const char* label;
        int stored;
        const char* now;
    };
    for (const Step& s :
         {Step{0.0f, "Sound On", 0, "sound is off"}, Step{1.0f, "Sound Off", 1, "sound is on"},
          Step{0.0f, "Sound On", 0, "sound is off"}}) {
        rig.click("sound");
        EXPECT_EQ(engine::AudioListener::volume, s.volume);
        EXPECT_EQ(label.text, s.label);
        EXPECT_EQ(now.text, s.now);
        EXPECT_EQ(rig.h.store.getInt("sound"), s.stored);
    }
    // Muted and started again: the sound is on, and the first press only stores what is true.
    rig.load(kSplashSceneName);
    engine::AudioListener::volume = 1.0f;  // a new process starts at full volume
    rig.load(kMainMenuSceneName);
    EXPECT_EQ(engine::AudioListener::volume, 1.0f);
    rig.click("sound");
    EXPECT_EQ(engine::AudioListener::volume, 1.0f);
    EXPECT_EQ(rig.h.store.getInt("sound"), 1);
}

TEST(MainMenu, ShowHyzAppIsResetAtStartOnlyWhenSet) {
    for (const bool set : {false, true}) {
        MenuRig rig;
        if (set) rig.h.store.setInt("ShowHyzApp", 1);
        rig.load(kMainMenuSceneName);
        // The reset writes 0 and keeps the key; when the key was missing, none is created.
        EXPECT_EQ(rig.h.store.hasKey("ShowHyzApp"), set) << set;
        // The fallback of 7 tells a missing key from a stored 0.
        EXPECT_EQ(rig.h.store.getInt("ShowHyzApp", 7), set ? 0 : 7);
    }
}

TEST(MainMenu, EscapeQuitsWhileTheMenuIsActiveAlsoUnderTheSettings) {
    struct Case {
        const char* open;  // clicked first
        bool quits;
    };
    // What decides is whether MainMenuPanel is still active: the settings open over it, while the
    // garage and the store replace it.
    for (const Case c :
         {Case{nullptr, true}, Case{"settings", true}, Case{"Play", false}, Case{"Store", false}}) {
        MenuRig rig;
        rig.load(kMainMenuSceneName);
        if (c.open) rig.click(c.open);
        // Key down and key up go in separate frames, so the test can see that the press alone does
        // not quit.
        rig.h.input.feedKey(engine::Key::Escape, true);
        rig.h.frames(1);
        EXPECT_FALSE(rig.h.world.quitRequested()) << "quits on the release";
        rig.h.input.feedKey(engine::Key::Escape, false);
        rig.h.frames(1);
        EXPECT_EQ(rig.h.world.quitRequested(), c.quits) << (c.open ? c.open : "menu");
    }
}

TEST(MainMenunew, ButtonsOpenTheirScreensAndCallTheFacade) {
    // This test builds its own small world without MenuRig, so it clears the menu statics itself.
    testsupport::resetMenuStatics();
    testsupport::HeadlessWorld h;
    // The ad objects are created before the menu, whose settings button is expected to reach them
    // and leave a log line.
    buildAdObjects(h.world);
    auto& panel = h.world.createObject("Panel");
    auto& settings = h.world.createObject("Settings");
    auto& showCase = h.world.createObject("Showcase");
    settings.setActive(false);
    showCase.setActive(false);
    auto& menuObject = h.world.createObject("MenuNew");
    auto& menu = menuObject.addComponent<MainMenunew>();
    // The references are wired by hand before the first frame; controlMode takes the settings
    // object.
    menu.MainMenuPanel = panel;
    menu.controlMode = settings;
    menu.ShowCase = showCase;
    h.frames(1);

    menu.SettingsButton();
    EXPECT_TRUE(h.log.contains("ShowOrbixAd"));
    EXPECT_TRUE(settings.activeSelf());
    // Unlike the 3D menu, this one hides its panel when the settings open.
    EXPECT_FALSE(panel.activeSelf());

    // SettingsButton has hidden the panel, so it is shown again; otherwise the next check would
    // hold without startButton doing anything.
    panel.setActive(true);
    menu.startButton();
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_FALSE(menuObject.activeSelf());
    EXPECT_TRUE(showCase.activeSelf());

    // The menu object is inactive by now, but a direct call still runs.
    menu.MoreappsButton();
    EXPECT_TRUE(h.log.contains("open URL https://"));
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// A press that closes the settings screen (SAVE closes on the press) and a release that lands on the
// main menu's CLASSIC GARAGE beneath it, as a finger lifted a frame later does: the menu acts only on a
// release over the button that was pressed, so nothing opens. A press and release on the button opens it.
TEST(MainMenu, AReleaseActsOnlyOnTheButtonItsPressLandedOn) {
    MenuRig rig;
    engine::Screen::of(rig.h.world).setSize(412, 860);  // a phone, where SAVE sits over CLASSIC GARAGE
    rig.load(kMainMenuSceneName);
    rig.click("settings");
    ASSERT_TRUE(active(rig, "save"));
    rig.settle("save");
    const glm::vec2 save = rig.screenPoint("save");
    rig.press(save);
    rig.h.frames(1);
    EXPECT_FALSE(active(rig, "save")) << "SAVE closes the settings on its press";
    rig.release(save);
    rig.h.frames(2);
    EXPECT_FALSE(active(rig, "BIKESelection")) << "the release fell through onto the menu";

    rig.click("ClassicGarage");
    EXPECT_TRUE(active(rig, "BIKESelection"));
}

}  // namespace
}  // namespace game
