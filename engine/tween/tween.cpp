/*
 * Creates tween states and keeps them adjustable through weak handles. Each starter passes its
 * target values to begin(), which fills a new TweenState and moves it into the World's
 * TweenSystem; the returned Tween only watches that state. Setters write into the same state the
 * system reads on its passes, so a changed option takes effect at the next one.
 */
#include "engine/tween/tween.h"

#include "engine/core/world.h"
#include "engine/tween/tween_state.h"
#include "engine/tween/tween_system.h"

namespace engine {

// ---------------------------------------------------------------- handle

namespace {
// The lock keeps the state alive during the write. An empty, expired or finished handle skips the
// write but still returns self, so a chain of setters can go on without effect.
template <class F>
Tween& edit(Tween& self, const std::weak_ptr<TweenState>& weak, F&& f) {
    if (auto s = weak.lock())
        if (!s->done) f(*s);
    return self;
}
}  // namespace

Tween& Tween::duration(double seconds) {
    // Zero, or a negative value clamped to it, finishes the tween on its first step after the
    // delay, even with an endless loop set.
    return edit(*this, state_, [&](TweenState& s) { s.duration = seconds < 0 ? 0 : seconds; });
}
Tween& Tween::delay(double seconds) {
    // The delay counts from the tween's creation, not from this call: setting 0.6 when 0.2 s have
    // passed leaves 0.4 s to wait.
    return edit(*this, state_, [&](TweenState& s) { s.delay = seconds < 0 ? 0 : seconds; });
}
Tween& Tween::ease(Ease curve) {
    return edit(*this, state_, [&](TweenState& s) { s.ease = curve; });
}
Tween& Tween::ease(std::string_view curveName) {
    return edit(*this, state_, [&](TweenState& s) { s.ease = easeByName(curveName); });
}
Tween& Tween::loop(LoopType type, int cycles) {
    // With a duration of 1 s, PingPong with 2 cycles ends after 2 s at raw progress 0, while 3
    // cycles end after 3 s at progress 1.
    return edit(*this, state_, [&](TweenState& s) {
        s.loop = type;
        s.cycles = cycles;
    });
}
Tween& Tween::ignoreTimeScale(bool on) {
    return edit(*this, state_, [&](TweenState& s) { s.ignoreTimeScale = on; });
}
Tween& Tween::local(bool on) {
    return edit(*this, state_, [&](TweenState& s) { s.local = on; });
}
Tween& Tween::onUpdate(std::function<void(float)> fn) {
    return edit(*this, state_, [&](TweenState& s) { s.onUpdate = std::move(fn); });
}
Tween& Tween::onUpdate(Behaviour& target, std::string method) {
    // Named and function callbacks have separate slots. With both set, advance() calls the
    // function first, then the method.
    return edit(*this, state_, [&](TweenState& s) {
        s.updateTarget.reset(&target);
        s.updateMethod = std::move(method);
    });
}
Tween& Tween::onComplete(std::function<void()> fn) {
    return edit(*this, state_, [&](TweenState& s) { s.onComplete = std::move(fn); });
}
Tween& Tween::onComplete(Behaviour& target, std::string method) {
    return edit(*this, state_, [&](TweenState& s) {
        s.completeTarget.reset(&target);
        s.completeMethod = std::move(method);
    });
}

bool Tween::isActive() const {
    auto s = state_.lock();
    // An ended state stays in the system's list until its next pass, so a successful lock alone
    // does not prove the tween is running.
    return s && !s->done && s->object;
}

void Tween::stop() {
    auto s = state_.lock();
    if (!s || s->done) return;
    endTween(*s);
}

// ---------------------------------------------------------------- starting tweens

namespace {
Tween begin(GameObject& object, TweenKind kind, double seconds,
            const std::function<void(TweenState&)>& fill) {
    TweenSystem& system = object.world().service<TweenSystem>();
    auto s = std::make_shared<TweenState>();
    s->kind = kind;
    s->duration = seconds < 0 ? 0 : seconds;
    // Filling comes before start(), which takes over the pointer, ends a running tween of the same
    // kind and stamps the creation clocks.
    fill(*s);
    return system.start(object, std::move(s));
}
}  // namespace

Tween Tweens::moveTo(GameObject& object, const glm::vec3& position, double seconds) {
    return begin(object, TweenKind::Move, seconds, [&](TweenState& s) { s.vector = position; });
}

Tween Tweens::moveBy(GameObject& object, const glm::vec3& offset, double seconds) {
    return begin(object, TweenKind::Move, seconds, [&](TweenState& s) {
        // The offset is added to the position read when the delay ends: from x = 2, an offset of
        // 10 leads to 12.
        s.vector = offset;
        s.relative = true;
    });
}

Tween Tweens::rotateTo(GameObject& object, const glm::vec3& eulerDegrees, double seconds) {
    // A quaternion holds no full turns, so (0, 720, 0) ends at the same orientation as no turn;
    // rotateBy keeps them.
    return rotateTo(object, Transform::euler(eulerDegrees), seconds);
}

Tween Tweens::rotateTo(GameObject& object, const glm::quat& rotation, double seconds) {
    return begin(object, TweenKind::Rotate, seconds,
                 [&](TweenState& s) { s.rotation = glm::normalize(rotation); });
}

Tween Tweens::rotateBy(GameObject& object, const glm::vec3& eulerDegrees, double seconds) {
    return begin(object, TweenKind::Rotate, seconds, [&](TweenState& s) {
        // The angles stay unconverted so that advance() can scale them first: (0, 720, 0) at eased
        // progress 0.25 is a turn of 180 degrees.
        s.vector = eulerDegrees;
        s.relative = true;
    });
}

Tween Tweens::scaleTo(GameObject& object, const glm::vec3& scale, double seconds) {
    return begin(object, TweenKind::Scale, seconds, [&](TweenState& s) { s.vector = scale; });
}

Tween Tweens::punchScale(GameObject& object, const glm::vec3& amount, double seconds) {
    return begin(object, TweenKind::PunchScale, seconds, [&](TweenState& s) {
        s.vector = amount;
        // The scale uses the punch curve regardless; setting it here makes onUpdate report that
        // curve too.
        s.ease = Ease::Punch;
    });
}

Tween Tweens::shakePosition(GameObject& object, const glm::vec3& amplitude, double seconds) {
    return begin(object, TweenKind::Shake, seconds, [&](TweenState& s) {
        s.vector = amplitude;
        s.ease = Ease::Linear;
    });
}

Tween Tweens::fadeTo(GameObject& object, float opacity, double seconds) {
    return begin(object, TweenKind::Fade, seconds, [&](TweenState& s) { s.to = opacity; });
}

Tween Tweens::value(GameObject& owner, float from, float to, double seconds) {
    // Both ends are known here, so nothing is read from the owner. It still matters: a second
    // value tween on the same owner replaces the first.
    return begin(owner, TweenKind::Value, seconds, [&](TweenState& s) {
        s.from = from;
        s.to = to;
    });
}

void Tweens::stopAll(GameObject& object) {
    object.world().service<TweenSystem>().stopAll(object);
}

}  // namespace engine
