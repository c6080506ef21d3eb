#include "game/support/race_rig.h"

#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "game/camera/bike_camera.h"
#include "game/hud/hud_keys.h"
#include "game/hud/sound_controller.h"
#include "game/hud/ui_control.h"
#include "game/menus/bike_selection.h"
#include "game/menus/car_selection_new.h"
#include "game/menus/control_mode.h"
#include "game/menus/level_selection.h"
#include "game/pickups/coin_control.h"
#include "game/pickups/nitrous_indicator.h"
#include "game/player/button_controls.h"
#include "game/player/player_bike_control.h"
#include "game/race/game_play_controller.h"
#include "game/race/generate_rm.h"
#include "game/scenes/bike_templates.h"
#include "game/scenes/sound_objects.h"
#include "game/world/just_one_heavy_vechile_on_scene.h"

namespace testsupport {

void resetRaceStatics() {
    using namespace game;
    GamePlayController::collectedCoinsCounts = 0;
    GamePlayController::distanceTravelled = 0;
    GamePlayController::overTakes = 0;
    GamePlayController::score = 0;
    GamePlayController::isGameEnded = false;
    playerBIKEControl::CurrentBikeSpeed = 0.0f;
    playerBIKEControl::isDoubleSpeed = 1.0f;
    playerBIKEControl::thisPosition = glm::vec3(0.0f);
    playerBIKEControl::moveHorizontalValue = 0.0f;
    playerBIKEControl::gameEnded.clear();
    playerBIKEControl::switchOnMagnetPower.clear();
    playerBIKEControl::switchOFFMagnetPower.clear();
    BIKESelection::BIKEIndex = 0;
    CarSelectionNew::CarIndex = 0;
    levelSelection::trafficMode = 0;
    ControlMode::mode = ControlMode::Touchs;
    UIControl::isBrakesOn = false;
    NitrousIndicator::NitrousCount = 0.0f;
    coinControl::isONMagetPower = false;
    GenerateRM::currentRM = 0;
    JustOneHeavyVechileOnScene::isHeavyVechileOnScene = false;
    SoundController::_tempVol = 1.0f;
}

RaceRig::RaceRig(std::uint64_t seed) : h(seed) {
    resetRaceStatics();
    engine::World& w = h.world;
    {
        engine::World::BuildScope scope(w);
        camera = &w.createObject("Main Camera");
        camera->setTag("MainCamera");
        camera->transform().setPosition({0.0f, 5.0f, -20.0f});
        camera->addComponent<engine::Camera>();
        chase = &camera->addComponent<game::BIKECamera>();
        chase->thisTransform = camera->transform();
        chase->OffectTypes = {glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(0.0f), {-4.0f, 5.0f, -60.0f}};
        chase->camRotations = {glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(0.0f), {12.0f, 0.0f, 0.0f}};
        for (int i = 0; i < 6; ++i)
            chase->cam2Offsetforbikes.push_back({0.0f, 2.0f + 0.1f * i, -4.0f - 0.5f * i});

        hudObjects = game::buildHud(w);
        hud = hudObjects.control;
        sound = game::buildSoundController(w).getComponent<game::SoundController>();
    }
    // Awake now: the HUD has found its speed streaks and registered its handles.
    enableHudInput(false);
    speedParticle = &engine::require(hud->NitrousParticle.get(), "the HUD's speed streaks");
}

void RaceRig::enableHudInput(bool on) {
    hud->setEnabled(on);
    if (hudObjects.buttons) hudObjects.buttons->setEnabled(on);
    for (game::HudKeys* keys : h.world.findObjectsOfType<game::HudKeys>(true)) keys->setEnabled(on);
}

game::playerBIKEControl& RaceRig::spawnBike(int index, const glm::vec3& position) {
    engine::GameObject& bike = h.world.instantiate(game::bikeTemplate(index), position);
    return engine::require(bike.getComponent<game::playerBIKEControl>(), "playerBIKEControl");
}

}  // namespace testsupport
