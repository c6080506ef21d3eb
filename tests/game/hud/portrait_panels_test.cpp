// On an upright phone the pause menu and the results panel are scaled to the screen's width; on a wide
// screen they keep their size. The race's buttons never overlap on upright screens narrower than 9:16.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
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

// The steering arrows, RACE, BRAKE, NITRO and FIRE are placed for 9:16; on the narrower phones of today
// (a 412 x 860 browser, 1080 x 2400) their layout shrinks toward the corners instead of running into
// each other.
TEST(PortraitPanels, TheRaceButtonsNeverOverlapOnNarrowUprightScreens) {
    testsupport::RaceRig rig;
    const char* names[] = {"LeftButton",  "RightButton",   "RaceButton",
                           "BrakeButton", "NitrousButton", "FireButton"};
    for (const glm::ivec2 size : {glm::ivec2(720, 1280), glm::ivec2(412, 860), glm::ivec2(1080, 2400)}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        engine::Screen::of(rig.h.world).setSize(size.x, size.y);
        rig.h.frames(2);
        for (size_t i = 0; i < std::size(names); ++i)
            for (size_t j = i + 1; j < std::size(names); ++j) {
                const engine::GameObject* a = rig.h.world.find(names[i]);
                const engine::GameObject* b = rig.h.world.find(names[j]);
                ASSERT_TRUE(a && b) << names[i] << ", " << names[j];
                const auto boxA = a->getComponent<engine::Collider>()->bounds();
                const auto boxB = b->getComponent<engine::Collider>()->bounds();
                const bool apart = boxA.max.x <= boxB.min.x || boxB.max.x <= boxA.min.x ||
                                   boxA.max.y <= boxB.min.y || boxB.max.y <= boxA.min.y;
                EXPECT_TRUE(apart) << names[i] << " overlaps " << names[j];
            }
    }
}

}  // namespace
}  // namespace game
