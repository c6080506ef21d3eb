/*
 * Builds a small race world in which a test, not the HUD, decides what the rider does. The camera,
 * HUD and sound service are assembled inside one build scope, and they wake together when it
 * closes. Only then is the HUD's input switched off and its speed streaks looked up. Bikes are
 * added afterwards from the game's templates, into a world that already has its camera and HUD.
 */
#include "game/support/race_rig.h"

#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "game/camera/bike_camera.h"
#include "game/hud/sound_controller.h"
#include "game/hud/ui_control.h"
#include "game/player/button_controls.h"
#include "game/player/hud_keys.h"
#include "game/player/player_bike_control.h"
#include "game/state/run_state.h"
#include "game/templates/bike_templates.h"
#include "game/templates/sound_objects.h"

namespace testsupport {

RaceRig::RaceRig(std::uint64_t seed) : h(seed) {
    game::resetProcessState();
    engine::World& w = h.world;
    {
        // While the scope is open nothing wakes, so the camera's fields can be filled in after its
        // components are added.
        engine::World::BuildScope scope(w);
        camera = &w.createObject("Main Camera");
        camera->setTag("MainCamera");
        camera->transform().setPosition({0.0f, 5.0f, -20.0f});
        camera->addComponent<engine::Camera>();
        chase = &camera->addComponent<game::BIKECamera>();
        chase->thisTransform = camera->transform();
        // Both lists share their index: only entry 3 has a real offset and rotation, the first
        // three being zero.
        chase->OffectTypes = {glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(0.0f), {-4.0f, 5.0f, -60.0f}};
        chase->camRotations = {glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(0.0f), {12.0f, 0.0f, 0.0f}};
        // Each step sits higher and farther back: i = 0 gives {0, 2, -4} and i = 5 gives {0, 2.5,
        // -6.5}.
        for (int i = 0; i < 6; ++i)
            chase->cam2Offsetforbikes.push_back({0.0f, 2.0f + 0.1f * i, -4.0f - 0.5f * i});

        hudObjects = game::buildHud(w);
        hud = hudObjects.control;
        sound = game::buildSoundController(w).controller;
    }
    // Awake now: the HUD has found its speed streaks and registered its handles.
    enableHudInput(false);
    // Has to follow the end of the scope, because the HUD finds the streaks as it wakes.
    speedParticle = &engine::require(hud->NitrousParticle.get(), "the HUD's speed streaks");
}

void RaceRig::enableHudInput(bool on) {
    hud->setEnabled(on);
    // The steering buttons are optional in the built HUD, hence the null check.
    if (hudObjects.buttons) hudObjects.buttons->setEnabled(on);
    for (game::HudKeys* keys : h.world.findObjectsOfType<game::HudKeys>(true)) keys->setEnabled(on);
}

game::playerBIKEControl& RaceRig::spawnBike(int index, const glm::vec3& position) {
    engine::GameObject& bike = h.world.instantiate(game::bikeTemplate(index), position);
    return engine::require(bike.getComponent<game::playerBIKEControl>(), "playerBIKEControl");
}

}  // namespace testsupport
