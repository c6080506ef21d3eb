// The garage's showroom (the hill road and the bike coming down it) is drawn by a camera of its own over
// the garage screen; it must stay out of the bottom row of buttons in every window shape.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "game/scenes/scene_list.h"
#include "game/support/menu_rig.h"

namespace game {
namespace {

using testsupport::MenuRig;

TEST(GarageLayout, TheShowroomDrawsAboveTheBottomRowOfButtons) {
    for (const glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(960, 720), glm::ivec2(720, 1280)}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        MenuRig rig;
        engine::Screen::of(rig.h.world).setSize(size.x, size.y);
        rig.load(kMainMenuSceneName);
        rig.click("Play");
        rig.h.seconds(1.0);
        const engine::Camera& showroom =
            *engine::require(rig.object("Showroom Camera"), "Showroom Camera").getComponent<engine::Camera>();
        const float showroomBottom = showroom.rect.y * static_cast<float>(size.y);
        engine::GameObject* menuCamera = rig.object("Menu Camera");
        ASSERT_NE(menuCamera, nullptr);
        const engine::Camera& ui = *menuCamera->getComponent<engine::Camera>();
        for (const char* button : {"StartBtn", "BuyBtn", "UpgradeBtn", "BackBtn"}) {
            const engine::Bounds b =
                engine::require(rig.object(button), button).getComponent<engine::Collider>()->bounds();
            const float top = std::max(ui.worldToScreenPoint(b.max, glm::vec2(size)).y,
                                       ui.worldToScreenPoint(b.min, glm::vec2(size)).y);
            EXPECT_LE(top, showroomBottom) << button << " lies under the showroom's drawing";
        }
    }
}

}  // namespace
}  // namespace game
