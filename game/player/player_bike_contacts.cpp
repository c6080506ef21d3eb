// The contact side of the bike: pickups, the crash and the tumble after it. The run's three events
// are raised from here.
#include <string>
#include <string_view>

#include "engine/audio/audio_source.h"
#include "engine/core/wiring.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/storage/key_value_store.h"
#include "engine/tween/tween.h"
#include "engine/weapons/weapon_launcher.h"
#include "game/hud/sound_controller.h"
#include "game/pickups/coin_control.h"
#include "game/pickups/nitrous_indicator.h"
#include "game/player/ammunition.h"
#include "game/player/bike_wreck.h"
#include "game/player/player_bike_control.h"
#include "game/progress/saved_keys.h"
#include "game/progress/stored_values.h"
#include "game/state/run_state.h"
#include "game/state/run_steps.h"

namespace game {

namespace {

constexpr float kInstantNitrous = 30.0f;
constexpr int kAmmunitionPerPickup = 20;
constexpr double kBringToGroundDelay = 0.3;

// Matches anywhere in the text and minds case, so a name with something added before or after the
// keyword still counts.
bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

SoundController& sound() {
    return engine::require(SoundController::Static, "SoundController.Static");
}

}  // namespace

void playerBIKEControl::switchoffmagnet() {
    switchOFFMagnetPower.raise(nullptr);
}

void playerBIKEControl::EndMagnetPower() {
    switchOFFMagnetPower.raise(nullptr);
}

// Coin, magnet and nitrous exclude each other, tested in that order, so a coin is never also taken
// for a magnet. The "Bullet" test stands apart and wants the whole tag to match.
void playerBIKEControl::onTriggerEnter(engine::Collider& c) {
    // The crash disables the bike's collider; pickups touched in the same physics step stop here too.
    if (currentState != playerLive) return;
    // Read before anything is destroyed: outside a frame a destroy takes effect at once.
    engine::Ref<engine::GameObject> pickup = c.gameObject();
    // Copies, not references: the "Bullet" test still reads the tag after a branch above may have
    // destroyed the pickup.
    const std::string tag = pickup->tag(), name = pickup->name();
    if (contains(tag, "coin")) {
        engine::require(pickup->getComponent<coinControl>(), "coinControl").moveToPlayer = true;
        world().destroy(c);  // the coin stays, but it cannot be touched twice
        // Counted at the touch, not when the coin arrives at the player.
        ++state::run.collectedCoinsCounts;
    } else if (contains(name, "Magnet")) {
        world().destroy(*pickup);
        switchOnMagnetPower.raise(nullptr);
        const engine::KeyValueStore& store = world().service<engine::KeyValueStore>();
        // The stored count lengthens the magnet one for one: a magnetPowerTime of 10 with a count
        // of 3 ends it after 13.
        invoke("EndMagnetPower", magnetPowerTime + static_cast<double>(stored::magnetCount(store)));
        sound().PlayPowerPickUp();
    } else if (contains(name, "InstantNitrous")) {
        world().destroy(*pickup);
        state::refillNitrous(kInstantNitrous);
        engine::require(NitrousIndicator::Static, "NitrousIndicator.Static").UpdateNitrousDisplay();
        sound().PlayPowerPickUp();
    }
    if (tag == "Bullet") {
        // The reference may be empty by now, if a branch above destroyed the same object at once.
        if (pickup) world().destroy(*pickup);
        sound().PlayPowerPickUp();
        Ammunition::add(kAmmunitionPerPickup);
    }
}

void playerBIKEControl::onCollisionEnter(engine::Collision& collision) {
    if (currentState != playerLive || !collision.gameObject) return;
    const std::string& tag = collision.gameObject->tag();
    if (!contains(tag, "trafficCar") && !contains(tag, "Barrier")) return;
    crash(*collision.gameObject);
}

// Runs once per bike: it ends by setting Playerdead, which both contact handlers check first. The
// state changes only after the gameEnded handlers have run, so during the event it is not yet
// Playerdead.
void playerBIKEControl::crash(engine::GameObject& hit) {
    const engine::Ref<engine::GameObject> other = hit;  // checked again after the event's handlers ran
    WIRED(BodySolid).setActive(false);
    WIRED(BodyFractured).setActive(true);
    // The wreck learns what it hit, so that it goes round it, and how the tumble will lay it down.
    if (auto* wreck = BodyFractured->getComponent<BikeWreck>()) {
        engine::Collider* blocker = nullptr;
        for (engine::Collider* c : hit.getComponents<engine::Collider>()) {
            // Triggers do not block, so the first solid collider is taken. With none, the wreck
            // gets null and slides without an obstacle.
            if (c->isTrigger()) continue;
            blocker = c;
            break;
        }
        // The same tumbleEnd that crashedStep turns the anchor to without nitrous; the wreck works
        // out the rider's roll from it, so the two must agree.
        wreck->thrownAgainst(blocker, rotateDir, tumbleEnd(rotateDir));
    }
    wheelSpeed = 0.0f;
    carSpeed = 0.0f;
    turnSpeed = 0.0f;
    engine::Rigidbody& body = engine::require(gameObject().getComponent<engine::Rigidbody>(), "Rigidbody");
    body.setVelocity(glm::vec3(0.0f));
    state::endBoostBurst();
    state::rideNormally();
    // Set before the event is raised, so that its handlers already find the run ended.
    state::run.isGameEnded = true;
    gameEnded.raise(nullptr);  // the race, the HUD, the road and the coins react right here

    engine::Camera& mainCamera = engine::require(engine::Camera::main(world()), "main camera");
    if (!settings_.reducedMotion)
        engine::Tweens::shakePosition(mainCamera.gameObject(), glm::vec3(1.0f), 1.6);
    // A game controller feels the crash where it can rumble.
    if (auto* input = world().findService<engine::Input>()) input->gamepad().rumble(0.8f, 0.45);
    // Physics can no longer move or turn the body, whose position crashedStep takes as the origin
    // of the tumble.
    body.setConstraints(engine::RigidbodyConstraints::FreezeAll);
    SoundController& sounds = sound();
    sounds.PlayBIKECrashSound();
    for (engine::AudioSource* ambience : engine::require(sounds.BgSoundsObj, "SoundController.BgSoundsObj")
                                             .getComponents<engine::AudioSource>())
        ambience->volume = 0.0f;
    engine::require(sounds.boostAudioControl, "SoundController.boostAudioControl").setEnabled(false);
    engine::require(other, "the vehicle hit").sendMessage("StopCar");
    const int k = random().range(-1, 2);
    // The hit object, vehicle or barrier, turns to k times 25 degrees about the vertical: -1 gives
    // -25, 0 gives 0.
    engine::Tweens::rotateTo(*other, glm::vec3(0.0f, 25.0f * static_cast<float>(k), 0.0f), 1.0);
    currentState = Playerdead;
    engine::require(gameObject().getComponent<engine::Collider>(), "the bike's collider").setEnabled(false);
}

// Starts the tumble's tweens once each time isbikefalldown is set, then clears it; otherwise every
// call would start them anew. With nitrous there are two passes: the bike is thrown up first, then
// bringBikeToGround sets the flag again and the next call takes the plain branch.
void playerBIKEControl::crashedStep() {
    if (!isbikefalldown) return;
    engine::GameObject& anchor = WIRED(backAnchor).gameObject();
    const float d = rotateDir;
    const glm::vec3 p = transform().position();
    if (isUsingNitrous) {
        engine::Tweens::rotateTo(anchor, glm::vec3(180.0f * d, 0.0f, 0.0f), 1.0);
        // From (2, 0, 100) with d at -1 the anchor heads for (-8, 15, 140); the plain branch goes
        // as far sideways and forward but without the lift.
        engine::Tweens::moveTo(anchor, p + glm::vec3(10.0f * d, 15.0f, 40.0f), 2.0);
        // Registered on first use and just once, ahead of the invoke that looks it up by name.
        if (!hasCall("bringBikeToGround")) registerCall("bringBikeToGround", [this] { bringBikeToGround(); });
        invoke("bringBikeToGround", kBringToGroundDelay);
    } else {
        engine::Tweens::rotateTo(anchor, tumbleEnd(d), 1.0);
        engine::Tweens::moveTo(anchor, p + glm::vec3(10.0f * d, 0.0f, 40.0f), 2.0);
    }
    isbikefalldown = false;
}

void playerBIKEControl::bringBikeToGround() {
    const float d = rotateDir;
    const glm::vec3 p = transform().position();
    engine::Tweens::moveTo(WIRED(backAnchor).gameObject(), p + glm::vec3(0.0f, 90.0f * d, 60.0f), 1.5);
    // Lets crashedStep run again. Clearing isUsingNitrous with it matters: left set, the next pass
    // would throw the bike up again and schedule this call once more, without end.
    isbikefalldown = true;
    isUsingNitrous = false;
}

}  // namespace game
