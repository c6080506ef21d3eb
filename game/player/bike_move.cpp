/*
 * Drives a bike from its first position to a parking spot and then on to a last one, setting the
 * spin of both wheels along the way. Enabling allows movement, update moves and picks the next
 * target, and disabling puts the bike back so that the drive can be repeated.
 */
#include "game/player/bike_move.h"

#include "engine/core/failure.h"
#include "engine/core/log.h"
#include "engine/core/wiring.h"
#include "engine/core/world.h"
#include "game/camera/view_math.h"
#include "game/player/whele_rotation.h"

namespace game {

namespace {

// Squared, so it corresponds to 0.00001 units of actual distance.
constexpr float kSamePlace = 1e-10f;  // squared distance below which two positions are equal

glm::vec3 moveTowards(const glm::vec3& from, const glm::vec3& to, float maxStep) {
    const glm::vec3 d = to - from;
    const float len = glm::length(d);
    // Returns the target itself on arrival, with no rounding error left over; the exact test for a
    // Distance of 0 in update depends on this.
    if (len <= maxStep || len == 0.0f) return to;
    return from + d / len * maxStep;
}

}  // namespace

void BikeMove::awake() {
    engine::checkWired(*this,
                       {WIRED_FIELD(FirstPosition), WIRED_FIELD(parkposition), WIRED_FIELD(LastParkPostion),
                        WIRED_FIELD(WheelFront), WIRED_FIELD(WheelBack)});
}

void BikeMove::onEnable() {
    engine::Log::line("Enable is Calling");
    ReadytoMove = true;
}

void BikeMove::onDisable() {
    // Position, target and wheel rate are all reset here because start runs only once and would
    // not restore them at the next enabling.
    transform().setPosition(WIRED(FirstPosition).position());
    ReadytoMove = false;
    TargetPosition = parkposition;
    setWheelRate(kResetWheelRate);
}

void BikeMove::start() {
    _WheleScriptFront = WIRED(WheelFront).getComponent<WheleRotation>();
    _WheleScriptBack = WIRED(WheelBack).getComponent<WheleRotation>();
    Movespeed = kDriveSpeed;
    TargetPosition = parkposition;
}

void BikeMove::update() {
    engine::Transform& self = transform();
    const engine::Transform& target = WIRED(TargetPosition);
    const glm::vec3 here = self.position();
    // Measured before this frame's step, so arrival is noticed one frame after the step that lands
    // on the target.
    Distance = glm::distance(here, target.position());
    const float e = glm::distance(here, WIRED(LastParkPostion).position());
    if (ReadytoMove) {
        const glm::vec3 to = target.position() - here;
        // Standing on the target there is no direction to look in: keep the heading.
        if (glm::dot(to, to) > kSamePlace) self.setRotation(lookRotation(to));
        self.setPosition(moveTowards(here, target.position(), time().deltaTime * Movespeed));
        const engine::Transform& park = WIRED(parkposition);
        const glm::vec3 off = self.position() - park.position();
        // The second test makes sure the target reached is the parking spot; standing on the last
        // position also gives a Distance of 0 but must not restart the wheels.
        if (Distance == 0.0f && glm::dot(off, off) < kSamePlace) {
            setWheelRate(kParkedWheelRate);
            TargetPosition = LastParkPostion;
        }
    }
    // Comes after the parking step so that 0 overrides the parked rate when both apply in one
    // frame. It runs even when movement is off.
    if (e <= kStopWheelsWithin) setWheelRate(0.0f);
}

void BikeMove::setWheelRate(float rate) {
    // A garage switched off before its first frame resets a bike that has not started yet.
    if (!_WheleScriptFront && WheelFront) _WheleScriptFront = WheelFront->getComponent<WheleRotation>();
    // Looked up only while still empty, so after start these lookups cost nothing.
    if (!_WheleScriptBack && WheelBack) _WheleScriptBack = WheelBack->getComponent<WheleRotation>();
    WIRED(_WheleScriptFront).Roatespeed = rate;
    WIRED(_WheleScriptBack).Roatespeed = rate;
}

}  // namespace game
