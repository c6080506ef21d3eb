#include "game/hud/ui_control.h"

#include <glm/gtc/quaternion.hpp>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/ads/ad_network.h"
#include "engine/core/wiring.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"
#include "game/ads/ads_controller.h"
#include "game/camera/bike_camera.h"
#include "game/content/presentation.h"
#include "game/hud/sound_controller.h"
#include "game/state/run_state.h"
#include "game/state/run_steps.h"
#include "game/state/scene_names.h"

namespace game {

namespace {

void show(engine::MeshRenderer& renderer, const std::shared_ptr<engine::Texture>& look) {
    renderer.material().mainTexture = look;
}

// Starts or stops the boost of the scene's nitrous indicator (its flag lives in the run state).
void askForBoost(bool on) {
    engine::require(state::handles.nitrousIndicator, "NitrousIndicator.Static");
    state::run.isNitrousOn = on;
}
SoundController& sound() {
    return engine::require(SoundController::Static, "SoundController.Static");
}

}  // namespace

UIControl::UIControl() {
    registerCall("Pause", [this] { Pause(); });
    registerCall("resumeButton", [this] { resumeButton(); });
    registerCall("playAgainBtn", [this] { playAgainBtn(); });
    registerCall("mainMenuBtn", [this] { mainMenuBtn(); });
    registerCall("showCoinAwardMessage", [this] { showCoinAwardMessage(); });
    fillHitActions();
}

void UIControl::fillHitActions() {
    // Presses, after the click sound: the pressed looks. "pauseIngame" and anything else: the click was all.
    auto pressedMenuButton = [this](std::vector<long long> indices) {
        return [this, indices = std::move(indices)] {
            for (long long i : indices) show(WIRED_AT(buttonRenders, i), WIRED_AT(buttonTex, 1));
        };
    };
    auto clickAgain = [this] { sound().PlayClickSound(); };
    const auto playAgainLook = pressedMenuButton({0});
    presses_
        .on("PlayAgain",
            [clickAgain, playAgainLook] {
                clickAgain();
                playAgainLook();
            })
        .on("mainmenu", pressedMenuButton({1, 4}))
        .on("fShare", pressedMenuButton({2}))
        .on("resume", pressedMenuButton({3}))
        .on("NitrousButton",
            [this] {
                if (state::run.NitrousCount > kNitrousNeeded) {
                    askForBoost(true);
                    nitrousHeld = true;
                    show(WIRED(nitrousButtonRenderer), WIRED_AT(nitrousButton, 1));
                }
            })
        .on("BrakeButton",
            [this] {
                isBrakesOn = true;
                show(WIRED(brakeRenderer), WIRED_AT(brakeButtonTex, 1));
            })
        .on("CameraChangeAngleBtn",
            [this] { show(WIRED(CameraChangeAngleRenderer), WIRED_AT(CameraChangeAngleText, 1)); });

    // Releases. A scene change is only noted (nextScene_): it comes last. "fShare", "BrakeButton",
    // anything else or nothing hit: no action.
    releases_
        .on("PlayAgain",
            [this] {
                // Unlike playAgainBtn(), the released button also hides the end menu before the reload.
                world().setTimeScale(1.0);
                state::run.isGameEnded = false;
                WIRED(GameEndMenu).setActive(false);
                nextScene_ = engine::require(world().activeScene(), "active scene").name;
            })
        .on("mainmenu",
            [this] {
                world().setTimeScale(1.0);
                nextScene_ = kHudMainMenuLoad;
            })
        .on("resume",
            [this] {
                resumeSteps();
                if (AdsController* ads = AdsController::find(world())) ads->ShowAdmobBannerTopCentre();
            })
        .on("pauseIngame", [this] { pauseSteps(); })
        .on("NitrousButton",
            [this] {
                askForBoost(false);
                state::rideNormally();
            })
        .on("CameraChangeAngleBtn", [] {
            BIKECamera& camera = engine::require(BIKECamera::Static, "BIKECamera.Static");
            camera.ChangeCamera();
            // The view hook itself changes nothing; the camera's own presets give the button its effect.
            camera.gameObject().sendMessage("nextChaseView");
        });
}

void UIControl::awake() {
    engine::checkWired(*this, {WIRED_FIELD(UICamera),
                               WIRED_FIELD(pauseMenu),
                               WIRED_FIELD(coinIngameCointainer),
                               WIRED_FIELD(distanceInGameContainer),
                               WIRED_FIELD(pauseButton),
                               WIRED_FIELD(NitrousUiParent),
                               WIRED_FIELD(pauseButtonRenderer),
                               WIRED_FIELD(brakeRenderer),
                               WIRED_FIELD(nitrousButtonRenderer),
                               WIRED_FIELD(CameraChangeAngleRenderer),
                               WIRED_FIELD(coinMessageText),
                               WIRED_FIELD(messageParent),
                               WIRED_FIELD(GameEndMenu),
                               WIRED_FIELD(speedoMeterNeedle),
                               WIRED_FIELD(buttonRenders),
                               WIRED_FIELD(buttonTex),
                               WIRED_FIELD(pauseButtonTex),
                               WIRED_FIELD(brakeButtonTex),
                               WIRED_FIELD(nitrousButton),
                               WIRED_FIELD(CameraChangeAngleText),
                               WIRED_FIELD(needleRotations)});
}

void UIControl::onEnable() {
    Static = this;
    gameEndedSub = state::events.gameEnded.subscribe(
        [this](const void* s, const engine::EventArgs& a) { onGameEnd(s, a); });
    NitrousParticle = world().findWithTag("SpeedParticle");
}

void UIControl::onDisable() {
    gameEndedSub.reset();
}

void UIControl::update() {
    if (racepressed) {
        state::rideRacing();
        askForBoost(true);
    } else if (!nitrousHeld) {
        askForBoost(false);
        state::rideNormally();
    }
    isBrakesOn = brakePressed;

    const auto* ads = world().findService<engine::AdNetwork>();
    if (!ads || !ads->capturesPointer()) {
        const engine::Input& input = world().service<engine::Input>();
        // A release before this frame's new press belongs to the old press: handle it first, or the
        // new press would be released at once and the old one never.
        const bool upFirst = input.pointerUpBeforeDown();
        if (upFirst) releaseAt(input.pointerUpPosition());
        if (input.pointerDown()) pressAt(input.pointerPosition());
        if (input.pointerUp() && !upFirst) releaseAt(input.pointerUpPosition());
    }
    turnNeedle();
}

// Returns its own copy of the name, so the views passed on to press() and release() stay valid
// while the caller keeps the result. A miss also clears the stored hit.
std::optional<std::string> UIControl::castAt(glm::vec2 pixel) {
    const engine::Ray ray = WIRED(UICamera).screenPointToRay(pixel);
    hit = engine::require(engine::PhysicsWorld::of(world()), "PhysicsWorld")
              .raycast(ray.origin, ray.direction, kRayLength, engine::PhysicsWorld::kAllLayers);
    if (!hit) return std::nullopt;
    return hit->collider->gameObject().name();
}

void UIControl::pressAt(glm::vec2 pixel) {
    const std::optional<std::string> name = castAt(pixel);
    if (!name) return;
    sound().PlayClickSound();  // whatever was hit, button or not
    press(*name);
}

void UIControl::releaseAt(glm::vec2 pixel) {
    const std::optional<std::string> name = castAt(pixel);
    // A miss is still passed on, since letting go over empty space must end a held button too.
    release(name ? std::optional<std::string_view>(*name) : std::nullopt);
}

void UIControl::press(std::string_view name) {
    presses_.run(name);
}

void UIControl::release(std::optional<std::string_view> name) {
    show(WIRED(pauseButtonRenderer), WIRED_AT(pauseButtonTex, 0));
    show(WIRED(nitrousButtonRenderer), WIRED_AT(nitrousButton, 0));
    show(WIRED(brakeRenderer), WIRED_AT(brakeButtonTex, 0));
    show(WIRED(CameraChangeAngleRenderer), WIRED_AT(CameraChangeAngleText, 0));
    isBrakesOn = false;
    nitrousHeld = false;

    // A scene change comes last: outside a frame it happens at once and takes this HUD with it.
    nextScene_.clear();
    if (name) releases_.run(*name);

    for (long long i = 0; i < std::ssize(buttonRenders); ++i)
        show(WIRED_AT(buttonRenders, i), WIRED_AT(buttonTex, 0));
    if (!nextScene_.empty()) world().loadScene(std::exchange(nextScene_, {}));
}

void UIControl::Pause() {
    pauseSteps();
}
void UIControl::resumeButton() {
    resumeSteps();
}

void UIControl::playAgainBtn() {
    world().setTimeScale(1.0);
    state::run.isGameEnded = false;
    world().loadScene(engine::require(world().activeScene(), "active scene").name);
}

void UIControl::mainMenuBtn() {
    world().setTimeScale(1.0);
    world().loadScene(kHudMainMenuLoad);
}

// Read from the menu object instead of a separate flag, so the two cannot disagree; an unset menu
// counts as not paused.
bool UIControl::isPaused() const {
    return pauseMenu && pauseMenu->activeSelf();
}

// Pause passes (false, true), resume (true, false) and game end (false, false).
void UIControl::showRaceGroups(bool racing, bool pauseMenuShown) {
    // The order is the one each step has always had; it matters only when a group is missing, since
    // the step stops there: resuming shows the pause button first, hiding hides it last.
    if (racing) WIRED(pauseButton).setActive(true);
    WIRED(pauseMenu).setActive(pauseMenuShown);
    WIRED(coinIngameCointainer).setActive(racing);
    WIRED(distanceInGameContainer).setActive(racing);
    WIRED(NitrousUiParent).setActive(racing);
    if (!racing) WIRED(pauseButton).setActive(false);
}

void UIControl::pauseForFocusLoss() {
    release(std::nullopt);
    pauseSteps(false);
}

void UIControl::pauseSteps(bool askForInterstitial) {
    world().setTimeScale(0.0);
    showRaceGroups(false, true);
    // The facade is looked up afresh for each call; a scene without one just skips its ads.
    if (askForInterstitial)
        if (AdsController* ads = AdsController::find(world())) ads->showAdmobInter();
    if (AdsController* ads = AdsController::find(world())) ads->HideAdmobBanner();
}

void UIControl::resumeSteps() {
    world().setTimeScale(1.0);
    showRaceGroups(true, false);
}

void UIControl::onGameEnd(const void*, const engine::EventArgs&) {
    showRaceGroups(false, false);
}

void UIControl::showCoinAwardMessage() {
    engine::GameObject& message = WIRED(messageParent);
    if (message.activeSelf()) return;
    ++state::run.overTakes;
    WIRED(coinMessageText).text = std::to_string(state::run.overTakes);
    message.setActive(true);
}

void UIControl::turnNeedle() {
    const float base = WIRED_AT(needleRotations, neddleIndex);
    const int jitter = random().range(-3, 3);  // drawn or not, so the world's numbers stay in step
    // The needle only shows: where nothing draws no rule reads it, so it is not turned.
    if (!content::presentation().drawn) return;
    const float theta = base + static_cast<float>(state::choices.BIKEIndex) + static_cast<float>(jitter);
    engine::Transform& needle = WIRED(speedoMeterNeedle);
    const glm::quat target = engine::Transform::euler({0.0f, 0.0f, theta});
    needle.setRotation(glm::slerp(needle.rotation(), target, kNeedleEase));
}

}  // namespace game
