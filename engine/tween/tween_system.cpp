#include "engine/tween/tween_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/tween_state.h"

namespace engine {

namespace {

// Time comparisons allow for the rounding of summed frame times (ten frames of 0.1 s are 0.99999...).
constexpr double kTimeEpsilon = 1e-9;

glm::vec3 shakenPosition(const TweenState& t, const Transform& tr) {
    return t.local ? tr.localPosition() : tr.position();
}

// Puts the shake's new offset on the position under it. When nothing else moved the object since the
// last write, the base is the stored one, so the shake ends exactly where it started; otherwise the
// other movement is kept and only the old offset comes off.
void setShakenPosition(TweenState& t, Transform& tr, const glm::vec3& offset) {
    const glm::vec3 now = shakenPosition(t, tr);
    if (now != t.shakeWritten) t.shakeBase = now - t.shakeOffset;
    t.shakeOffset = offset;
    t.shakeWritten = t.shakeBase + offset;
    if (t.local)
        tr.setLocalPosition(t.shakeWritten);
    else
        tr.setPosition(t.shakeWritten);
    // A world position written through a parent may read back rounded; remember what reads back.
    t.shakeWritten = shakenPosition(t, tr);
}

}  // namespace

void endTween(TweenState& t) {
    if (t.done) return;
    t.done = true;
    GameObject* o = t.object.get();
    if (!o || !t.begun) return;
    Transform& tr = o->transform();
    if (t.kind == TweenKind::PunchScale) {
        tr.setLocalScale(t.startVector);
    } else if (t.kind == TweenKind::Shake) {
        setShakenPosition(t, tr, glm::vec3(0.0f));
    }
}

TweenSystem::TweenSystem() = default;
TweenSystem::~TweenSystem() = default;

void TweenSystem::setOpacityHandler(OpacityGetter get, OpacitySetter set) {
    getOpacity_ = std::move(get);
    setOpacity_ = std::move(set);
}

Tween TweenSystem::start(GameObject& object, std::shared_ptr<TweenState> state) {
    // A fresh object (every spinning coin) has nothing to replace: no search through every tween.
    if (object.everTweened_) {
        for (auto& t : tweens_)
            if (!t->done && t->kind == state->kind && t->object.get() == &object) endTween(*t);
    }
    object.everTweened_ = true;
    const Time& time = object.world().time();
    state->object.reset(&object);
    state->createdScaled = time.time;
    state->createdUnscaled = time.unscaledTime;
    std::weak_ptr<TweenState> handle = state;
    tweens_.push_back(std::move(state));
    return Tween(std::move(handle));
}

void TweenSystem::stopAll(GameObject& object) {
    for (auto& t : tweens_)
        if (t->object.get() == &object) endTween(*t);
}

void TweenSystem::stopAll() {
    for (auto& t : tweens_) endTween(*t);
}

bool TweenSystem::isTweening(const GameObject& object) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const auto& t) { return !t->done && t->object.get() == &object; });
}

bool TweenSystem::isTweening(const GameObject& object, TweenKind kind) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const auto& t) {
        return !t->done && t->kind == kind && t->object.get() == &object;
    });
}

size_t TweenSystem::activeCount() const {
    return static_cast<size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->done && t->object; }));
}

void TweenSystem::update(World& world) {
    // By index: callbacks may start tweens, which appends to the list. Those take their start values
    // in this same pass, at zero progress (they were made at this frame's time). Nothing leaves the
    // list before the pass is over, so each state stays where it is while it runs.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        TweenState* t = tweens_[i].get();
        if (t->done) continue;
        if (!advance(world, *t)) t->done = true;
    }
    std::erase_if(tweens_, [](const auto& t) { return t->done; });
}

namespace {

void captureStart(TweenState& t, const std::function<float(GameObject&)>& getOpacity) {
    Transform& tr = t.object->transform();
    t.begun = true;
    switch (t.kind) {
        case TweenKind::Move:
            t.startVector = t.local ? tr.localPosition() : tr.position();
            t.endVector = t.relative ? t.startVector + t.vector : t.vector;
            break;
        case TweenKind::Rotate:
            t.startRotation = t.local ? tr.localRotation() : tr.rotation();
            t.endRotation = t.rotation;
            break;
        case TweenKind::Scale:
            t.startVector = tr.localScale();
            t.endVector = t.vector;
            break;
        case TweenKind::PunchScale:
            t.startVector = tr.localScale();
            break;
        case TweenKind::Shake:
            t.shakeOffset = glm::vec3(0.0f);
            t.shakeBase = t.shakeWritten = t.local ? tr.localPosition() : tr.position();
            break;
        case TweenKind::Fade:
            t.startValue = getOpacity ? getOpacity(*t.object) : 0.0f;
            break;
        case TweenKind::Value:
            break;
    }
}

// Turns elapsed active time into raw progress in [0, 1]; `finished` once the last cycle is over.
float progress(const TweenState& t, double active, bool& finished) {
    finished = false;
    if (t.duration <= kTimeEpsilon) {
        finished = true;
        return 1.0f;
    }
    if (t.loop == LoopType::None) {
        if (active >= t.duration - kTimeEpsilon) {
            finished = true;
            return 1.0f;
        }
        return static_cast<float>(active / t.duration);
    }
    const double cycle = std::floor((active + kTimeEpsilon) / t.duration);
    if (t.cycles >= 0 && cycle >= t.cycles) {
        finished = true;
        // A ping-pong ends where its last leg goes: forward legs are the even ones.
        return (t.loop == LoopType::PingPong && t.cycles % 2 == 0 && t.cycles > 0) ? 0.0f : 1.0f;
    }
    float p = static_cast<float>(std::max(0.0, active - cycle * t.duration) / t.duration);
    if (t.loop == LoopType::PingPong && std::fmod(cycle, 2.0) != 0.0) p = 1.0f - p;
    return p;
}

}  // namespace

bool TweenSystem::advance(World& world, TweenState& t) {
    GameObject* object = t.object.get();
    if (!object) return false;  // its object has gone: dropped silently

    const Time& time = world.time();
    const double elapsed =
        t.ignoreTimeScale ? time.unscaledTime - t.createdUnscaled : time.time - t.createdScaled;
    const double active = elapsed - t.delay;
    if (active < -kTimeEpsilon) return true;

    if (!t.begun) {
        if (t.kind == TweenKind::Fade && !getOpacity_ && !warnedNoOpacity_) {
            warnedNoOpacity_ = true;
            Log::error("Opacity tweens need an opacity handler on the TweenSystem: fading changes nothing");
        }
        captureStart(t, getOpacity_);
    }

    bool finished = false;
    const float p = progress(t, active, finished);
    const float e = evaluate(t.ease, p);
    float reported = e;

    Transform& tr = object->transform();
    switch (t.kind) {
        case TweenKind::Move: {
            const glm::vec3 v = glm::mix(t.startVector, t.endVector, e);  // exact at e = 0 and 1
            if (t.local)
                tr.setLocalPosition(v);
            else
                tr.setPosition(v);
            break;
        }
        case TweenKind::Rotate: {
            glm::quat q;
            if (t.relative) {
                const glm::quat turn = Transform::euler(t.vector * e);
                q = t.local ? t.startRotation * turn : turn * t.startRotation;
            } else {
                q = e == 1.0f   ? t.endRotation
                    : e == 0.0f ? t.startRotation
                                : glm::slerp(t.startRotation, t.endRotation, e);
            }
            q = glm::normalize(q);  // slerp extrapolates on overshooting curves; keep it a pure rotation
            if (t.local)
                tr.setLocalRotation(q);
            else
                tr.setRotation(q);
            break;
        }
        case TweenKind::Scale:
            tr.setLocalScale(glm::mix(t.startVector, t.endVector, e));
            break;
        case TweenKind::PunchScale:
            tr.setLocalScale(t.startVector + t.vector * evaluate(Ease::Punch, p));  // 0 at both ends
            break;
        case TweenKind::Shake: {
            glm::vec3 offset(0.0f);
            if (!finished) {
                Random& r = world.random();
                const float x = r.range(-1.0f, 1.0f), y = r.range(-1.0f, 1.0f), z = r.range(-1.0f, 1.0f);
                offset = t.vector * (1.0f - p) * glm::vec3(x, y, z);
            }
            setShakenPosition(t, tr, offset);
            break;
        }
        case TweenKind::Fade: {
            const float v = glm::mix(t.startValue, t.to, e);
            if (setOpacity_) setOpacity_(*object, v);
            reported = v;
            break;
        }
        case TweenKind::Value:
            reported = glm::mix(t.from, t.to, e);
            break;
    }

    // The state may be ended by a callback (stopped, or replaced by a tween the callback starts).
    if (finished) t.done = true;
    if (t.onUpdate) world.guard(nullptr, "tween update", [&] { t.onUpdate(reported); });
    if (!t.updateMethod.empty())
        if (Behaviour* b = t.updateTarget.get())
            world.guard(b, t.updateMethod, [&] {
                if (b->callFloat(t.updateMethod, reported)) return;
                world.reportError(b, "tween",
                                  "no method named '" + t.updateMethod + "' to call with a number");
                t.updateMethod.clear();  // once, not every frame
            });
    if (!finished) return !t.done;

    if (t.onComplete) world.guard(nullptr, "tween complete", [&] { t.onComplete(); });
    if (!t.completeMethod.empty())
        if (Behaviour* b = t.completeTarget.get()) {
            if (!b->hasCall(t.completeMethod))
                world.reportError(b, "tween", "no method named '" + t.completeMethod + "' to call");
            else
                world.guard(b, t.completeMethod, [&] { b->call(t.completeMethod); });
        }
    return false;
}

}  // namespace engine
