#include "game/scenes/race_scene.h"

#include "engine/core/world.h"
#include "engine/render/text_mesh.h"
#include "game/builder/layers.h"
#include "game/builder/scene_object.h"
#include "game/camera/bike_camera.h"
#include "game/content/highway_layout.h"
#include "game/content/sounds.h"
#include "game/content/vehicle_sounds.h"
#include "game/player/control_mode.h"
#include "game/race/best_run_keeper.h"
#include "game/race/game_play_controller.h"
#include "game/results/take_screen_shot.h"
#include "game/scenery/scenery_variants.h"
#include "game/screens/hud_builder.h"
#include "game/screens/tilt_tutorial.h"
#include "game/state/run_state.h"
#include "game/templates/ad_objects.h"
#include "game/templates/bike_templates.h"
#include "game/templates/chase_camera.h"
#include "game/templates/ghost_bike_template.h"
#include "game/templates/pickup_templates.h"
#include "game/templates/road_block.h"
#include "game/templates/road_segment.h"
#include "game/templates/sound_objects.h"
#include "game/templates/traffic_vehicles.h"
#include "game/ui/hud_textures.h"

namespace game {

namespace {
// The first segment starts a little behind the bike's start line, so that the chase camera has road
// under it and the bike stands past that segment's trigger.
constexpr float kRoadStart = GamePlayController::kStartZ - 40.0f;
}  // namespace

void buildRaceScene(engine::World& world) {
    // A run starts from the run state's initial values, whatever the last run left.
    resetRunState();
    layers::setCollisionMatrix(world);
    // Sounds and HUD textures are made in the background while the scene builds; the vehicles' hit
    // sounds are made here, never on a first spawn.
    sounds::prepare();
    hudtex::prepare();
    vehicles::hitSounds();

    buildSkyAndFog(world);
    const ChaseCamera camera = buildChaseCamera(world);
    buildHighway(world, kRoadStart);
    buildSceneryVariants(world);
    const HudObjects hud = buildHud(world);
    buildSoundController(world);
    buildAdObjects(world);
    scene::Node(world, "ScreenShot").add<takeScreenShot>();  // G, in developer mode only

    scene::Node node(world, "GamePlayController");
    auto& race = node.add<GamePlayController>();
    race.trafficCars = buildTrafficCars();
    race.roadBlocks = {roadBlockTemplate()};
    race.coinsParent = coinGroupTemplates();
    race.powerPickups = powerPickupTemplates();
    race.playerBIKEs = bikeTemplates();
    race.gameEndMenu = hud.gameEndMenu;
    race.ScoreText = hud.score;
    race.distanceText = hud.distance;
    race.gameOverTxt = hud.gameOver;
    race.speedText = hud.speed;
    race.bikeScript = camera.chase;
    race.controlbuttons = {hud.leftButton, hud.rightButton};
    race.trafficPositions.assign(highway::kLanes.begin(), highway::kLanes.end());

    // The tilt hint is part of the race only for riders who steer by tilting.
    if (state::choices.mode == ControlMode::Gyro) buildTiltTutorial(world, race);
    scene::Node(world, "BestRun").add<BestRunKeeper>();
    buildGhostBike(world);
}

}  // namespace game
