// A held HUD control let go while the player moves straight on to another control (a key or another
// on-screen button, in the same frame) must end, whatever comes next.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/camera.h"
#include "game/hud/ui_control.h"
#include "game/pickups/nitrous_indicator.h"
#include "game/player/player_bike_control.h"
#include "game/support/race_rig.h"

namespace game {
namespace {

// One rig serves all the rounds of the test, so each round has to leave the controls at rest for
// the next.
struct PointerHandover : ::testing::Test {
    testsupport::RaceRig rig;
    engine::World& world = rig.h.world;

    PointerHandover() {
        rig.enableHudInput(true);
        rig.spawnBike(0);
        // Gives the nitrous button something to burn while it is held.
        NitrousIndicator::NitrousCount = 40.0f;
        rig.h.frames(2);
    }
    // Goes from the control's world position through the HUD camera to a pixel, so the pointer
    // lands on it wherever the layout puts it.
    glm::vec2 pixelOf(const std::string& name) {
        const engine::GameObject& g = engine::require(world.find(name), name.c_str());
        return glm::vec2(rig.hudObjects.camera->worldToScreenPoint(g.transform().position()));
    }
    // Whether the control named `name` still acts on the race.
    static bool stillActing(const std::string& name) {
        // The speed factor is exactly 1 at rest, so any other value means the race button still
        // counts.
        if (name == "RaceButton") return playerBIKEControl::isDoubleSpeed != 1.0f;
        if (name == "BrakeButton") return UIControl::isBrakesOn;
        return NitrousIndicator::Static->isNitrousOn;
    }
};

TEST_F(PointerHandover, ALetGoControlEndsWhenTheNextInputArrivesInTheSameFrame) {
    enum class Next { LeftKey, LeftButtonPress };
    // Three controls with two follow-ups each make six rounds.
    for (const char* control : {"RaceButton", "BrakeButton", "NitrousButton"}) {
        for (Next next : {Next::LeftKey, Next::LeftButtonPress}) {
            SCOPED_TRACE(std::string(control) +
                         (next == Next::LeftKey ? " then Left key" : " then left button"));
            rig.h.input.feedPointerButton(true, pixelOf(control));
            rig.h.frames(20);
            ASSERT_TRUE(stillActing(control)) << "held";

            // No frame runs between this release and the input fed next, so the game meets both at
            // once. A frame in between would turn this into an ordinary release.
            rig.h.input.feedPointerButton(false, pixelOf(control));
            if (next == Next::LeftKey)
                rig.h.input.feedKey(engine::Key::Left, true);
            else
                rig.h.input.feedPointerButton(true, pixelOf("LeftButton"));
            rig.h.frames(3);
            EXPECT_FALSE(stillActing(control)) << "let go";
            EXPECT_LT(playerBIKEControl::moveHorizontalValue, 0.0f) << "and the bike steers left";

            if (next == Next::LeftKey)
                rig.h.input.feedKey(engine::Key::Left, false);
            else
                rig.h.input.feedPointerButton(false, pixelOf("LeftButton"));
            // Time for the steering to fall back before the next control is pressed.
            rig.h.frames(30);
        }
    }
}

}  // namespace
}  // namespace game
