// The splash scene: its timing, the touch that skips it, Escape, the logo's fade, the awake screen and
// the silent ambience; and the UI camera's fit to the screen's shape.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/text_mesh.h"
#include "game/menus/set_ui_camer_scale.h"
#include "game/scenes/scene_list.h"
#include "game/support/menu_rig.h"

namespace game {
namespace {

using testsupport::MenuRig;

TEST(SpalshScreen, MovesOnToTheMenuAfterTwoSecondsWithTheLogoFadedIn) {
    MenuRig rig;
    rig.load(kSplashSceneName);
    EXPECT_TRUE(engine::Screen::of(rig.h.world).neverSleep());
    EXPECT_FALSE(rig.object("BgSoundsObj")->activeSelf()) << "no ambience in the first scene";
    const engine::TextMesh& name = *rig.object("Name")->getComponent<engine::TextMesh>();
    EXPECT_LT(name.opacity(), 0.2f);
    rig.h.seconds(1.05);
    EXPECT_FLOAT_EQ(name.opacity(), 1.0f);
    rig.h.seconds(0.85);
    EXPECT_EQ(rig.sceneName(), kSplashSceneName);
    rig.h.seconds(0.15);
    EXPECT_EQ(rig.sceneName(), kMainMenuSceneName);
}

TEST(SpalshScreen, AHeldPointerSkipsTheWaitAndHeldEscapeQuits) {
    {
        MenuRig rig;
        rig.load(kSplashSceneName);
        int switches = 0;
        rig.h.world.sceneLoaded.add(&switches, [&](engine::World*, const engine::EventArgs&) { ++switches; });
        rig.h.input.feedPointerButton(true, {300.0f, 300.0f});
        rig.h.frames(5);  // asked every frame, switched once
        rig.h.world.sceneLoaded.remove(&switches);
        EXPECT_EQ(rig.sceneName(), kMainMenuSceneName);
        EXPECT_EQ(switches, 1);
    }
    {
        MenuRig rig;
        rig.load(kSplashSceneName);
        rig.h.input.feedKey(engine::Key::Escape, true);
        rig.h.frames(1);
        EXPECT_TRUE(rig.h.world.quitRequested());
    }
}

TEST(SetUICamerScale, FitsTheSizeToTheAspectRatio) {
    struct Case {
        int width, height;
        float sceneSize, size;  // size == sceneSize: the scene's own size kept
    };
    for (const Case c :
         {Case{1024, 768, 9.0f, 12.0f}, Case{1366, 768, 9.0f, 9.0f}, Case{1280, 720, 9.0f, 9.0f},
          Case{1700, 1000, 9.0f, 9.5f}, Case{1500, 1000, 9.0f, 10.55f}, Case{1280, 800, 9.0f, 9.0f},
          Case{720, 1280, 9.0f, 9.0f},
          // The game's menu camera is 5 units: a 4:3 screen keeps the 16:9 width, it
          // does not zoom out to 12 and leave the menu a fraction of the screen.
          Case{1024, 768, 5.0f, 5.0f * 12.0f / 9.0f}, Case{1280, 720, 5.0f, 5.0f}}) {
        testsupport::HeadlessWorld h;
        engine::Screen::of(h.world).setSize(c.width, c.height);
        auto& g = h.world.createObject("UI Camera");
        auto& cam = g.addComponent<engine::Camera>();
        cam.orthographic = true;
        cam.orthographicSize = c.sceneSize;
        g.addComponent<setUICamerScale>().cam = cam;
        h.frames(1);
        EXPECT_FLOAT_EQ(cam.orthographicSize, c.size) << c.width << "x" << c.height;
    }
}

}  // namespace
}  // namespace game
