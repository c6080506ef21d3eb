// On an upright phone the pause menu and the results panel are scaled to the screen's width; on a wide
// screen they keep their size.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "game/support/race_rig.h"

namespace game {
namespace {

TEST(PortraitPanels, PauseAndResultsFitTheWidthOfATallScreenAndKeepTheirSizeOnAWideOne) {
    testsupport::RaceRig rig;
    engine::GameObject& results = *rig.hudObjects.gameEndMenu;
    engine::GameObject& pause = *rig.hudObjects.pauseMenu;
    results.setActive(true);
    pause.setActive(true);
    struct Case {
        int w, h;
        float scale;  // about
    };
    for (const Case c : {Case{720, 1280, 0.42f}, Case{1280, 720, 1.0f}, Case{960, 720, 0.99f}}) {
        SCOPED_TRACE(c.w);
        engine::Screen::of(rig.h.world).setSize(c.w, c.h);
        rig.h.frames(1);
        const engine::Camera& cam = *rig.hudObjects.camera;
        const float viewWidth =
            2.0f * cam.orthographicSize * static_cast<float>(c.w) / static_cast<float>(c.h);
        const float r = results.transform().localScale().x;
        EXPECT_NEAR(r, c.scale, 0.01f);
        EXPECT_LE(13.0f * r, viewWidth) << "the results panel (13 units wide) is seen whole";
        EXPECT_LE(pause.transform().localScale().x, 1.0f);
        EXPECT_EQ(pause.transform().localScale().x < 1.0f, c.w < c.h);
    }
}

}  // namespace
}  // namespace game
