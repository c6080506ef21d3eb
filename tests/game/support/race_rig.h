#pragma once
// The smallest world a bike rides in, for tests of the race's behaviours: a headless world with the
// race camera (tagged "MainCamera", with BIKECamera in the chase view), the game's own HUD (UIControl,
// NitrousIndicator, the speed streaks tagged "SpeedParticle", the results screen) and the sound
// service. Bikes come from the game's own templates. Every process-wide value starts from what a fresh
// process has (resetProcessState).
//
// The HUD's own input (UIControl's held race and brake controls, the steering buttons, the keys) is
// switched off, so that a test writes the race statics (isDoubleSpeed, isBrakesOn,
// moveHorizontalValue) itself; enableHudInput() switches it back on.
//
//   testsupport::RaceRig rig;
//   game::playerBIKEControl& bike = rig.spawnBike(0);
//   rig.h.frames(1);
//   EXPECT_FLOAT_EQ(game::playerBIKEControl::CurrentBikeSpeed, 66.0f);
#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "game/screens/hud_builder.h"
#include "support/headless_world.h"

namespace game {
class BIKECamera;
class SoundController;
class UIControl;
class playerBIKEControl;
}  // namespace game

namespace testsupport {

class RaceRig {
public:
    explicit RaceRig(std::uint64_t seed = 1);

    // A copy of bike template `index` at `position`. Its activation runs at once; it starts in the next
    // frame.
    game::playerBIKEControl& spawnBike(int index = 0, const glm::vec3& position = glm::vec3(0.0f));
    void enableHudInput(bool on = true);

    HeadlessWorld h;
    engine::GameObject* camera = nullptr;
    game::BIKECamera* chase = nullptr;
    game::HudObjects hudObjects;
    game::UIControl* hud = nullptr;
    engine::GameObject* speedParticle = nullptr;
    game::SoundController* sound = nullptr;
};

}  // namespace testsupport
