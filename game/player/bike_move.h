#pragma once
// Drives a showroom bike from where it stands to its park spot and on to its final spot: wheels at
// their current rate (400 the first time, 600 after a reset) to the park spot, 60 on to the final spot,
// and still from 2 units before it. Deactivating the bike puts it back at FirstPosition; activating it
// again drives the whole way anew.
//
// Distance is measured at the start of the frame, before the move, so the switch to the final spot
// comes in the frame after the bike reached the park spot.
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace game {

class WheleRotation;

class BikeMove : public engine::Behaviour {
public:
    static constexpr float kDriveSpeed = 30.0f;
    static constexpr float kResetWheelRate = 600.0f;
    static constexpr float kParkedWheelRate = 60.0f;
    static constexpr float kStopWheelsWithin = 2.0f;

    engine::Ref<engine::Transform> FirstPosition;
    engine::Ref<engine::Transform> parkposition;
    engine::Ref<engine::Transform> LastParkPostion;
    engine::Ref<engine::Transform> TargetPosition;  // not wired: the park spot it drives to, set at start
    bool ReadytoMove = true;
    float Distance = 0.0f;
    float Movespeed = 0.0f;
    engine::Ref<engine::GameObject> WheelFront;
    engine::Ref<engine::GameObject> WheelBack;
    engine::Ref<WheleRotation> _WheleScriptFront;
    engine::Ref<WheleRotation> _WheleScriptBack;
    void awake() override;

    void onEnable() override;
    void onDisable() override;
    void start() override;
    void update() override;

private:
    void setWheelRate(float rate);
};

}  // namespace game
