#pragma once
// The player's bike. It rides itself: every frame it sets its body's velocity, position and rotation
// from its stored stats, the steering input, the brake and the speed multiplier, leans and yaws with
// the sideways speed, spins its wheels and switches the boost and brake visuals. It publishes its
// position and speed for the rest of the race and owns the run's three events.
//
// The class is split by concern: player_bike_control.cpp rides, player_bike_contacts.cpp takes the
// pickups, the crash and the tumble that follows it.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "game/progress/bike_configuration.h"
#include "game/progress/player_settings.h"
#include "game/state/run_state.h"

namespace engine {
class Rigidbody;
}

namespace game {

class BIKECamera;

class playerBIKEControl : public engine::Behaviour {
public:
    enum playerstates { playerLive = 0, Playerdead = 1 };

    float turnSpeed = 0.0f;
    float carSpeed = 0.0f;
    inline static float& CurrentBikeSpeed = state::run.CurrentBikeSpeed;
    float tilt = 0.0f;
    std::vector<float> limits;  // 0: smallest x, 1: largest x
    engine::Ref<engine::Transform> carBody;
    std::vector<engine::Ref<engine::Transform>> wheelObjs;
    float wheelSpeed = 0.0f;
    inline static engine::Event<>& gameEnded = state::events.gameEnded;
    inline static engine::Event<>& switchOnMagnetPower = state::events.switchOnMagnetPower;
    inline static engine::Event<>& switchOFFMagnetPower = state::events.switchOFFMagnetPower;
    float magnetPowerTime = 3.0f;
    inline static float& isDoubleSpeed = state::run.isDoubleSpeed;
    engine::Ref<engine::Transform> thisTrans;
    engine::Ref<engine::GameObject> particleParent;  // last descendant named with "Effect"
    engine::Ref<engine::GameObject> smokeTrail;      // last descendant named with "Smoke Trail"
    engine::Ref<engine::Transform> backAnchor;
    inline static glm::vec3& thisPosition = state::run.thisPosition;
    bool isbikefalldown = true;
    glm::quat back_currentRotation{0.0f, 0.0f, 0.0f, 0.0f};  // all zero until the boost visuals first hide
    float brakeSpeed = 1.0f;
    float brakeFactor = 0.0f;
    engine::Ref<BIKECamera> bikeScript;
    playerstates currentState = playerLive;
    std::unique_ptr<BikeConfiguration> bikeConfig;
    float rotateDir = 1.0f;
    inline static float& moveHorizontalValue = state::run.moveHorizontalValue;
    engine::Ref<engine::GameObject> BodySolid;
    engine::Ref<engine::GameObject> BodyFractured;
    bool isUsingNitrous = false;

    // Stat element 0 to the riding values (single-precision <= tests in table order); a stat above 1
    // rides on the table's last row.
    static float carSpeedFor(float speedStat);
    static float brakeFactorFor(float brakeStat);
    static float turnSpeedFor(float handlingStat);
    // Tilt steering from a unit-length accelerometer x (no dead zone; past +-0.2 it leans toward +-1).
    static float tiltSteering(float accelerationX, float dt);

    void SetBikeConfiguration();
    void switchoffmagnet();
    void EndMagnetPower();
    void bringBikeToGround();  // second phase of the tumble after a crash while boosting

    // Pickups (coins, magnet, instant nitrous, ammunition) and the crash (player_bike_contacts.cpp).
    void onTriggerEnter(engine::Collider& other) override;
    void onCollisionEnter(engine::Collision& collision) override;

    void awake() override;
    void onEnable() override;
    void start() override;
    void update() override;

private:
    void boostAndAnchorStep();
    void motionStep();
    void showBoostVisuals();
    void hideBoostVisuals();
    void crashedStep();  // the tumble after the crash (player_bike_contacts.cpp)
    // The turn the tumble ends in (Euler degrees): yawed and rolled over to side d.
    static glm::vec3 tumbleEnd(float d) { return {0.0f, 50.0f * d, 70.0f * d}; }
    void crash(engine::GameObject& other);

    // The player's tilt sensitivity and level, read when the bike starts.
    PlayerSettings settings_;
    bool drawn_ = true;  // something renders the frames
};

}  // namespace game
