#include "game/screens/hud_builder.h"

#include <vector>

#include "engine/core/world.h"
#include "engine/render/button.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/hud/focus_pause.h"
#include "game/menus/screen_fit.h"
#include "game/player/hud_keys.h"
#include "game/screens/hud_groups.h"
#include "game/screens/results_screen.h"
#include "game/ui/hud_textures.h"
#include "game/ui/pad_focus_frame.h"
#include "game/ui/ui_kit.h"

namespace game {

namespace {

// Far above the road, so that nothing of the race ever drifts into the HUD camera's box or its rays.
const glm::vec3 kHudOrigin{0.0f, 2000.0f, 0.0f};
// What an upright screen must show across of the results and pause panels (HUD units).
constexpr float kResultsWidth = 13.4f;
constexpr float kPauseWidth = 7.0f;

// Degrees about z for the needle: normal riding, braking, boosting.
const std::vector<float> kNeedleRotations{30.0f, 75.0f, -50.0f};

// The wiring step: the HUD's behaviours get the groups' handles, and the held controls their
// operations.
void wire(UIControl& ui, ButtonControls& buttons, HudKeys& keys, engine::Camera& camera,
          const GameplayUi& gameplay, const PauseMenu& pause, const ResultsScreen& results,
          const hudtex::HudTextures& tex) {
    keys.hud = ui;
    keys.steering = buttons;

    const engine::Ref<UIControl> uiRef = ui;
    const engine::Ref<ButtonControls> buttonsRef = buttons;
    gameplay.race->onPress = [uiRef] { uiRef->RacePressed(true); };
    gameplay.race->onRelease = [uiRef] { uiRef->RacePressed(false); };
    gameplay.brake->onPress = [uiRef] { uiRef->Brakepressed(true); };
    gameplay.brake->onRelease = [uiRef] { uiRef->Brakepressed(false); };
    gameplay.fire->onPress = [buttonsRef] { buttonsRef->fire(); };
    gameplay.left->onPress = [buttonsRef] { buttonsRef->turnLeft(); };
    gameplay.right->onPress = [buttonsRef] { buttonsRef->turnRight(); };
    gameplay.left->onRelease = gameplay.right->onRelease = [buttonsRef] { buttonsRef->NotTurning(); };
    buttons.txtBulletCounter = gameplay.ammo;

    ui.UICamera = camera;
    ui.speedoMeterNeedle = gameplay.needle;
    ui.coinMessageText = gameplay.messageCount;
    ui.messageParent = gameplay.message;
    ui.pauseMenu = pause.root;
    ui.coinIngameCointainer = gameplay.coins;
    ui.distanceInGameContainer = gameplay.distance;
    ui.pauseButton = gameplay.pause;
    ui.NitrousUiParent = gameplay.nitrousGroup;
    ui.buttonTex = {tex.menu.normal, tex.menu.pressed};
    ui.pauseButtonTex = {tex.pause.normal, tex.pause.pressed};
    ui.brakeButtonTex = {tex.brake.normal, tex.brake.pressed};
    ui.nitrousButton = {tex.nitrous.normal, tex.nitrous.pressed};
    ui.CameraChangeAngleText = {tex.camera.normal, tex.camera.pressed};
    ui.pauseButtonRenderer = gameplay.pauseFace;
    ui.brakeRenderer = gameplay.brakeFace;
    ui.nitrousButtonRenderer = gameplay.nitrousFace;
    ui.CameraChangeAngleRenderer = gameplay.cameraFace;
    ui.buttonRenders = {results.playAgainFace, pause.mainMenuFace, pause.shareFace, pause.resumeFace,
                        results.mainMenuFace};
    ui.GameEndMenu = results.root;
    ui.needleRotations = kNeedleRotations;
}

}  // namespace

HudObjects buildHud(engine::World& world) {
    engine::World::BuildScope scope(world);
    const hudtex::HudTextures& tex = hudtex::shared();

    ui::Screen screen = ui::screen(world, "HUD", kHudOrigin, "HUD Camera");
    auto& control = screen.root.add<UIControl>();
    auto& buttons = screen.root.add<ButtonControls>();
    auto& keys = screen.root.add<HudKeys>();
    screen.root.add<FocusPause>().hud = control;

    const GameplayUi gameplay = buildGameplayUi(screen.root, *screen.camera, tex);
    const PauseMenu pause = buildPauseMenu(screen.root, tex);
    // Beside the in-race group, so that hiding that group leaves the results free to show.
    const ResultsScreen results = buildResultsScreen(world, &screen.root.transform());

    // An upright phone shows the whole of the pause and results panels, scaled to its width.
    auto fitToWidth = [&](engine::GameObject& root, float width) {
        auto& fit = root.addComponent<ScreenFit>();
        fit.camera = *screen.camera;
        fit.designWidth = width;
    };
    fitToWidth(*results.root, kResultsWidth);
    fitToWidth(*pause.root, kPauseWidth);

    wire(control, buttons, keys, *screen.camera, gameplay, pause, results, tex);
    // The controller works the pause menu while it is up, and the results once they show.
    engine::Ref<engine::GameObject> pauseRoot(*pause.root), resultsRoot(*results.root);
    buildPadFocus(screen.root, [pauseRoot, resultsRoot]() -> engine::GameObject* {
        if (pauseRoot && pauseRoot->activeInHierarchy()) return pauseRoot.get();
        if (resultsRoot && resultsRoot->activeInHierarchy()) return resultsRoot.get();
        return nullptr;
    });

    HudObjects out;
    out.root = &screen.root.object();
    out.gameplayUi = gameplay.root;
    out.camera = screen.camera;
    out.control = &control;
    out.buttons = &buttons;
    out.nitrous = gameplay.nitrous;
    out.score = gameplay.score;
    out.distance = gameplay.distanceText;
    out.speed = gameplay.speedText;
    out.gameOver = gameplay.gameOver;
    out.leftButton = gameplay.leftButton;
    out.rightButton = gameplay.rightButton;
    out.controlbuttons = {gameplay.leftButton, gameplay.rightButton};
    out.pauseMenu = pause.root;
    out.gameEndMenu = results.root;
    return out;
}

}  // namespace game
