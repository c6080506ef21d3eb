#pragma once
// Tweens of GameObjects: position, rotation, scale, punch, shake, opacity and plain numbers.
//
//   Tweens::moveTo(obj, {0, 2, 0}, 0.5).ease(Ease::InOutBounce).delay(0.6).local();
//   Tweens::rotateTo(gb, {-30, 0, 0}, 0.5).onComplete(*this, "normalPosition");
//   Tweens::value(gameObject(), 0, distance, 1).ease("easeInOutCubic")
//       .onUpdate(*this, "changeDistanceText").onComplete(*this, "totalOverTakes");
//
// Defaults: world space, no delay, easeOutExpo, scaled time (held while the time scale is 0), no loop.
// Set options right after creating the tween: start values are taken when the delay is over, in the
// TweenSystem's pass of the frame (after behaviours, timers and routines; see world.h).
//
// Kinds: a new tween of a kind on an object replaces the running one of that kind there (the old one
// stops where it is, without its completion); tweens of other kinds go on. moveTo/moveBy are Move,
// rotateTo/rotateBy are Rotate. A tween whose object is destroyed is dropped silently. Tweens run
// whether or not their object is active.
//
// Which values each kind drives:
//   Move        position (world) or localPosition (.local())
//   Rotate      rotation (world) or localRotation, by spherical interpolation (shortest arc); rotateBy
//               turns by the angles themselves, so (0, 720, 0) spins twice
//   Scale       localScale (scale has no world setter)
//   PunchScale  localScale = start + amount x punch curve; ends exactly at the start (ease is ignored)
//   Shake       position offsets, random in [-amplitude, amplitude] per axis from the World's Random,
//               shrinking linearly to 0. The offset is added on top of whatever else moves the object
//               (last frame's offset is taken off first), so a camera that follows something keeps
//               following it while it shakes, and an object nothing else moves ends at its start
//               (ease is ignored)
//   Fade        opacity through the handler installed with TweenSystem::setOpacityHandler
//   Value       a number from `from` to `to`, passed to onUpdate every step
//
// Callbacks by name go to a Behaviour: onUpdate(b, "m") calls b.callFloat("m", value), onComplete(b, "m")
// calls b.call("m"). They fire on disabled behaviours too (like timed calls), are skipped when the
// behaviour has gone, and a name the behaviour did not register is logged. Every callback runs inside the
// World's guard.
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>

#include "engine/tween/ease.h"

namespace engine {

class Behaviour;
class GameObject;
struct TweenState;

enum class TweenKind { Move, Rotate, Scale, PunchScale, Shake, Fade, Value };
enum class LoopType { None, Loop, PingPong };

// A handle to a running tween and its fluent options. Once the tween has ended or been replaced, the
// handle reads as inactive and its setters do nothing.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<TweenState> state) : state_(std::move(state)) {}

    Tween& duration(double seconds);
    Tween& delay(double seconds);
    Tween& ease(Ease curve);
    Tween& ease(std::string_view curveName);  // unknown names: logged once, linear
    // cycles < 0 repeats forever (never completes). PingPong counts each leg as a cycle.
    Tween& loop(LoopType type, int cycles = -1);
    Tween& ignoreTimeScale(bool on = true);  // run on unscaled time, also while paused
    Tween& local(bool on = true);            // local space (parent-relative) instead of world space

    // Per step: the number of a Value tween, the eased progress of the others.
    Tween& onUpdate(std::function<void(float)> fn);
    Tween& onUpdate(Behaviour& target, std::string method);
    Tween& onComplete(std::function<void()> fn);
    Tween& onComplete(Behaviour& target, std::string method);

    bool isActive() const;  // still running (delay included)
    // Ends it without its completion: where it is, except that a punch or shake settles back at once
    // (they are passing effects; the same happens when a new one replaces them).
    void stop();

private:
    std::weak_ptr<TweenState> state_;
};

// Starting tweens. Each needs the object's World to hold a TweenSystem; without one it throws
// MissingReference, which the World's guard logs.
struct Tweens {
    static Tween moveTo(GameObject& object, const glm::vec3& position, double seconds);
    static Tween moveBy(GameObject& object, const glm::vec3& offset, double seconds);
    static Tween rotateTo(GameObject& object, const glm::vec3& eulerDegrees, double seconds);
    static Tween rotateTo(GameObject& object, const glm::quat& rotation, double seconds);
    static Tween rotateBy(GameObject& object, const glm::vec3& eulerDegrees, double seconds);
    static Tween scaleTo(GameObject& object, const glm::vec3& scale, double seconds);
    static Tween punchScale(GameObject& object, const glm::vec3& amount, double seconds);
    static Tween shakePosition(GameObject& object, const glm::vec3& amplitude, double seconds);
    static Tween fadeTo(GameObject& object, float opacity, double seconds);
    static Tween value(GameObject& owner, float from, float to, double seconds);

    static void stopAll(GameObject& object);
};

}  // namespace engine
