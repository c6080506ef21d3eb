/*
 * Turns the chosen bike's stored stats into three riding values and drives the body straight from
 * them on each update. awake, onEnable and start check the wiring, find the effect objects, hand
 * the bike to the camera and fill carSpeed, brakeFactor and turnSpeed, which motionStep relies on.
 * While the bike is live, update runs the boost step and then the motion step; after the crash it
 * runs the tumble instead. Touch steering, brake and speed multiplier come in through the shared
 * run state, and position and speed go back out through it.
 */
#include "game/player/player_bike_control.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/wiring.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/storage/key_value_store.h"
#include "game/camera/bike_camera.h"
#include "game/content/presentation.h"
#include "game/hud/sound_controller.h"
#include "game/hud/ui_control.h"
#include "game/player/control_mode.h"
#include "game/progress/stored_values.h"
#include "game/state/run_state.h"
#include "game/state/run_steps.h"

namespace game {

namespace {

using Row = std::pair<float, float>;  // threshold, value

// Always a table value: a stat past the last threshold (or NaN) rides on the last row, so no riding
// value ever comes from an unset template field (a brake factor of 0 would divide by zero).
float mapStat(float stat, const Row* rows, size_t count) {
    // The first row that fits wins, so thresholds must ascend. They are inclusive: a speed stat of
    // 0.6 gives 4.0, 0.65 gives 4.5.
    for (size_t i = 0; i < count; ++i)
        if (stat <= rows[i].first) return rows[i].second;
    return rows[count - 1].second;
}

constexpr std::array<Row, 6> kSpeedRows{
    {{0.5f, 3.0f}, {0.6f, 4.0f}, {0.7f, 4.5f}, {0.8f, 5.0f}, {0.9f, 5.5f}, {1.0f, 5.8f}}};
// These values divide the forward speed, so a larger one brakes harder and each must stay above 1
// to slow the bike.
constexpr std::array<Row, 3> kBrakeRows{{{0.6f, 2.0f}, {0.7f, 3.0f}, {1.0f, 4.0f}}};
constexpr std::array<Row, 4> kHandlingRows{{{0.2f, 22.0f}, {0.3f, 24.0f}, {0.5f, 25.0f}, {1.0f, 26.0f}}};

// Normalised linear interpolation, taking the shorter way round.
glm::quat nlerp(const glm::quat& from, glm::quat to, float t) {
    // q and -q are the same rotation; flipping the sign keeps the blend off the long way round.
    if (glm::dot(from, to) < 0.0f) to = -to;
    const glm::quat mixed = from * (1.0f - t) + to * t;
    const float len = glm::length(mixed);
    return len > 1e-8f ? mixed / len : from;
}

// The share of the remaining turn closed per update, not scaled by frame time: after 10 updates
// about 35% is left.
constexpr float kAnchorEase = 0.1f;
constexpr float kBrakeFade = 0.05f;

}  // namespace

float playerBIKEControl::carSpeedFor(float s) {
    return mapStat(s, kSpeedRows.data(), kSpeedRows.size());
}
float playerBIKEControl::brakeFactorFor(float b) {
    return mapStat(b, kBrakeRows.data(), kBrakeRows.size());
}
float playerBIKEControl::turnSpeedFor(float h) {
    return mapStat(h, kHandlingRows.data(), kHandlingRows.size());
}

float playerBIKEControl::tiltSteering(float a, float dt) {
    // Nothing is kept between calls, so the pull does not build up: at dt 0.02 a tilt of 0.5
    // becomes about 0.5017 and returns about 1.003.
    const float pull = std::min(dt / 6.0f, 1.0f);
    if (static_cast<double>(a) < -0.2)
        a = a + (-1.0f - a) * pull;
    else if (static_cast<double>(a) > 0.2)
        a = a + (1.0f - a) * pull;
    return 2.0f * a;
}

void playerBIKEControl::awake() {
    engine::checkWired(*this, {WIRED_FIELD(limits), WIRED_FIELD(backAnchor), WIRED_FIELD(BodySolid),
                               WIRED_FIELD(BodyFractured)});
    registerCall("switchoffmagnet", [this] { switchoffmagnet(); });
    registerCall("EndMagnetPower", [this] { EndMagnetPower(); });
}

void playerBIKEControl::onEnable() {
    const int r = random().range(-4, 4);
    // Zero counts as negative, so rotateDir is always -1 or 1 and never cancels a turn it
    // multiplies.
    rotateDir = r < 1 ? -1.0f : 1.0f;
    thisTrans = transform();
    drawn_ = content::presentation().drawn;
    // Later matches overwrite earlier ones; with no match the reference keeps its value, and the
    // visuals test it before use.
    gameObject().visit(false, [this](engine::GameObject& g) {
        if (g.name().find("Effect") != std::string::npos) particleParent = g;
        if (g.name().find("Smoke Trail") != std::string::npos) smokeTrail = g;
        return true;
    });
    state::rideNormally();
    engine::Camera& main = engine::require(engine::Camera::main(world()), "main camera");
    bikeScript = main.gameObject().getComponent<BIKECamera>();
    bikeScript->targetTrans = thisTrans;
}

void playerBIKEControl::start() {
    if (auto* store = world().findService<engine::KeyValueStore>()) settings_ = PlayerSettings::read(*store);
    SetBikeConfiguration();
    engine::Log::line(gameObject().name());
}

void playerBIKEControl::SetBikeConfiguration() {
    if (!bikeConfig)
        bikeConfig = std::make_unique<BikeConfiguration>(world().service<engine::KeyValueStore>());
    const int bike = state::choices.BIKEIndex;
    using Stat = BikeConfiguration::Stat;
    // Nothing writes the triples before the garage has been opened once: ride on this bike's first-run
    // values then, without saving them (the garage writes them when it sets up).
    std::string missing;
    // Hands back the defaults in place of an empty triple, so front() below has an element to
    // read, and collects the stat names for one log line.
    auto read = [&](Stat stat) {
        std::vector<float> triple = stored::statTriple(world().service<engine::KeyValueStore>(), stat, bike);
        if (triple.empty()) {
            triple = BikeConfiguration::defaultTriple(stat, bike);
            missing += missing.empty() ? "" : ", ";
            missing += BikeConfiguration::statName(stat);
        }
        return triple;
    };
    const std::vector<float> speed = read(Stat::Speed);
    const std::vector<float> brake = read(Stat::Brake);
    const std::vector<float> handling = read(Stat::Handling);
    if (!missing.empty())
        engine::Log::line("No saved " + missing + " stats for bike " + std::to_string(bike) +
                          ": riding on its defaults");
    // Bike 0's defaults 0.3, 0.2 and 0.2 give carSpeed 3, brakeFactor 2 and turnSpeed 22.
    carSpeed = carSpeedFor(speed.front());
    brakeFactor = brakeFactorFor(brake.front());
    turnSpeed = turnSpeedFor(handling.front());
}

void playerBIKEControl::update() {
    if (currentState == playerLive) {
        // The boost step sets the needle to 0 or 2 and the motion step then sets 1 while braking,
        // so this order lets the brake win.
        boostAndAnchorStep();
        motionStep();
    } else if (currentState == Playerdead) {
        crashedStep();
    }
}

void playerBIKEControl::boostAndAnchorStep() {
    const BIKECamera& camera = engine::require(BIKECamera::Static, "BIKECamera.Static");
    if (camera.camIndex != BIKECamera::kCloseView) {
        engine::Transform& anchor = *backAnchor;
        // While back_currentRotation is still all zero, the blend is just a shortened copy of the
        // current rotation, and normalising it leaves the anchor where it was.
        anchor.setRotation(nlerp(anchor.rotation(), back_currentRotation, kAnchorEase));
    }
    // Exactly 1 means no boost; any other multiplier shows the boost visuals.
    if (isDoubleSpeed == 1.0f) {
        hideBoostVisuals();
        engine::require(UIControl::Static, "UIControl.Static").neddleIndex = 0;
    } else {
        showBoostVisuals();
    }
}

void playerBIKEControl::showBoostVisuals() {
    if (particleParent) particleParent->setActive(true);
    SoundController::Static->boostAudioControl->setEnabled(true);
    UIControl& hud = engine::require(UIControl::Static, "UIControl.Static");
    hud.neddleIndex = 2;
    hud.NitrousParticle->setActive(true);
    // In the close view the flag keeps its earlier value, it is not cleared.
    if (engine::require(BIKECamera::Static, "BIKECamera.Static").camIndex != BIKECamera::kCloseView)
        isUsingNitrous = true;
}

void playerBIKEControl::hideBoostVisuals() {
    if (particleParent) particleParent->setActive(false);
    // glm takes w first, so this is the identity: the anchor eases back to level from the next
    // update on.
    back_currentRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    isUsingNitrous = false;
    SoundController::Static->boostAudioControl->setEnabled(false);
    engine::require(UIControl::Static, "UIControl.Static").NitrousParticle->setActive(false);
}

void playerBIKEControl::motionStep() {
    const float dt = time().deltaTime;
    const int camIndex = engine::require(BIKECamera::Static, "BIKECamera.Static").camIndex;
    engine::Rigidbody& body = engine::require(gameObject().getComponent<engine::Rigidbody>(), "Rigidbody");
    // Published before this step moves the body, so readers get the position the update began
    // with.
    thisPosition = transform().position();

    if (state::run.isBrakesOn) {
        // A divisor, with 1 for no braking. brakeFactor starts at 0, so SetBikeConfiguration must
        // have run before the first braking update.
        brakeSpeed = brakeFactor;
        engine::require(UIControl::Static, "UIControl.Static").neddleIndex = 1;
        if (smokeTrail) smokeTrail->setActive(true);
        SoundController::Static->playBrakeSound();
        SoundController::Static->reduceVol(kBrakeFade);
    } else {
        SoundController::_tempVol = 1.0f;
        brakeSpeed = 1.0f;
        if (smokeTrail) smokeTrail->setActive(false);
    }

    // Stays 0 in any mode other than the two below, and the bike then runs straight.
    float h = 0.0f;
    if (state::choices.mode == ControlMode::Touchs) {
        h = moveHorizontalValue;
    } else if (state::choices.mode == ControlMode::Gyro) {
        const glm::vec3 reading = world().service<engine::Input>().acceleration();
        // Dividing by the length leaves direction alone: x 0.3 in a reading of length 0.5 counts
        // as 0.6. A near-zero reading steers straight instead of dividing by zero.
        const float len = glm::length(reading);
        h = tiltSteering(settings_.tiltReading(len > 1e-5f ? reading.x / len : 0.0f), dt);
    }

    // The wheels' turn only shows (they carry no collider): where nothing draws they are left still.
    if (drawn_)
        for (const auto& wheel : wheelObjs)
            wheel->rotate({-(wheelSpeed * dt), 0.0f, 0.0f}, engine::Space::Self);

    // The close view leaves the speed multiplier out, so boosting there does not change the speed.
    const float vz =
        camIndex == BIKECamera::kCloseView ? carSpeed / brakeSpeed : carSpeed * isDoubleSpeed / brakeSpeed;
    // turnSpeed scales both axes, so better handling also means a faster bike. With carSpeed 3 and
    // turnSpeed 22 it runs at 66, at 132 with multiplier 2, and at 33 when braked by 2.
    const glm::vec3 velocity = glm::vec3(2.0f * h, 0.0f, vz) * turnSpeed;
    body.setVelocity(velocity);
    CurrentBikeSpeed = velocity.z;

    const glm::vec3 p = body.position();
    const float low = WIRED_AT(limits, 0);
    const float high = WIRED_AT(limits, 1);
    // Holds the bike on the road's height and between the limits, which must be in ascending
    // order. The velocity is not cut at the edge, so the bike still leans there.
    body.setPosition({std::clamp(p.x, low, high), 0.0f, p.z});

    const float vx = velocity.x;
    body.setRotation(engine::Transform::euler({0.0f, vx * tilt, 0.0f}));

    // The close view rolls half as far: with vx 10 and tilt 0.5 the roll is -2.5 degrees instead
    // of -5, and it is written only above a sideways speed of 2.
    if (camIndex == BIKECamera::kCloseView) {
        if (std::abs(vx) > 2.0f)
            carBody->setRotation(engine::Transform::euler({0.0f, 0.0f, vx * tilt * -0.5f}));
    } else {
        carBody->setRotation(engine::Transform::euler({0.0f, 0.0f, -(vx * tilt)}));
    }
}

}  // namespace game
