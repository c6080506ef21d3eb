/*
 * Turns a tween's linear progress into eased progress and maps curve names to enum values and
 * back. Calls enter through evaluate, which settles both ends itself and hands only the progress
 * strictly between them to curve, where one switch holds the formulas and calls the helpers for
 * bounce, elastic, spring and punch. Name lookups walk a constant table that is checked at compile
 * time against the enum's list. The only mutable state is the set of unknown names already logged,
 * guarded by a mutex.
 */
#include "engine/tween/ease.h"

#include <cctype>
#include <cmath>
#include <mutex>
#include <set>
#include <string>

#include "engine/core/log.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
// Overshoot of the Back curves (about 10%).
constexpr float kBack = 1.70158f;
// An in-out curve halves its amplitude, so it needs a larger constant to keep the same overshoot:
// about 2.59 here still gives roughly 10% of the full range on each side.
constexpr float kBackInOut = kBack * 1.525f;

// n is d squared, so the first parabola reaches 1 exactly at t = 1/d. Each later hop is centred on
// its subtracted offset, and its added constant is the height of its lowest point. At t = 0.5 the
// second hop applies: 7.5625 * 0.04545^2 + 0.75 = 0.7656.
float outBounce(float t) {
    // Four parabolic hops of falling height, the last ending at 1.
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float outElastic(float t) {
    return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * (2.0f * kPi / 3.0f)) + 1.0f;
}

// Progress toward 1 that overshoots, swings back and settles: a damped cosine whose envelope also
// closes linearly, so it lands on 1 exactly.
float spring(float t) {
    // The cosine first crosses zero at t = 1/6, where the curve passes 1; near t = 1/3 it is about
    // 1.13.
    return 1.0f - (1.0f - t) * std::exp(-5.0f * t) * std::cos(3.0f * kPi * t);
}

// A bump of height about 0.8 right at the start, then smaller wobbles, back to 0 at the end.
float punch(float t) {
    return std::sin(5.0f * kPi * t) * (1.0f - t) * (1.0f - t);
}

// Expects t inside (0, 1), as evaluate ensures: the Circ square roots would turn into NaN outside
// that range, and the Expo formulas miss their ends by about 0.001. The InOut curves squeeze the
// In shape into the first half and its mirror image into the second, and both halves meet at 0.5.
float curve(Ease e, float t) {
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1.0f - std::pow(1.0f - t, 4.0f);
        case Ease::InOutQuart:
            return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 4.0f) / 2.0f;
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint:
            return 1.0f - std::pow(1.0f - t, 5.0f);
        case Ease::InOutQuint:
            return t < 0.5f ? 16.0f * t * t * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 5.0f) / 2.0f;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InExpo:
            return std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) / 2.0f;
        case Ease::InBack:
            // Dips to about -0.1 near t = 0.42 before it climbs; OutBack is the same shape turned
            // around, peaking near 1.1.
            return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack:
            return t < 0.5f
                       ? (std::pow(2.0f * t, 2.0f) * ((kBackInOut + 1.0f) * 2.0f * t - kBackInOut)) / 2.0f
                       : (std::pow(2.0f * t - 2.0f, 2.0f) *
                              ((kBackInOut + 1.0f) * (t * 2.0f - 2.0f) + kBackInOut) +
                          2.0f) /
                             2.0f;
        case Ease::InBounce:
            // An In curve is its Out curve turned half around, so a single helper serves the In,
            // Out and InOut forms; Elastic does the same.
            return 1.0f - outBounce(1.0f - t);
        case Ease::OutBounce:
            return outBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - outBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + outBounce(2.0f * t - 1.0f)) / 2.0f;
        case Ease::InElastic:
            return 1.0f - outElastic(1.0f - t);
        case Ease::OutElastic:
            return outElastic(t);
        case Ease::InOutElastic:
            return t < 0.5f ? (1.0f - outElastic(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + outElastic(2.0f * t - 1.0f)) / 2.0f;
        case Ease::Spring:
            return spring(t);
        case Ease::Punch:
            return punch(t);
    }
    // Reached only by a value that is no enumerator, such as one cast from an integer; it then
    // behaves as Linear.
    return t;
}

// The name views a string literal, so the view that easeName returns stays valid for the whole
// run.
struct Named {
    Ease ease;
    std::string_view name;
};

// Rows must follow the order of kAllEases. A new curve needs an enumerator, an entry in that list,
// a row here and a case in curve.
constexpr Named kNames[] = {
    {Ease::Linear, "linear"},
    {Ease::InQuad, "easeInQuad"},
    {Ease::OutQuad, "easeOutQuad"},
    {Ease::InOutQuad, "easeInOutQuad"},
    {Ease::InCubic, "easeInCubic"},
    {Ease::OutCubic, "easeOutCubic"},
    {Ease::InOutCubic, "easeInOutCubic"},
    {Ease::InQuart, "easeInQuart"},
    {Ease::OutQuart, "easeOutQuart"},
    {Ease::InOutQuart, "easeInOutQuart"},
    {Ease::InQuint, "easeInQuint"},
    {Ease::OutQuint, "easeOutQuint"},
    {Ease::InOutQuint, "easeInOutQuint"},
    {Ease::InSine, "easeInSine"},
    {Ease::OutSine, "easeOutSine"},
    {Ease::InOutSine, "easeInOutSine"},
    {Ease::InExpo, "easeInExpo"},
    {Ease::OutExpo, "easeOutExpo"},
    {Ease::InOutExpo, "easeInOutExpo"},
    {Ease::InCirc, "easeInCirc"},
    {Ease::OutCirc, "easeOutCirc"},
    {Ease::InOutCirc, "easeInOutCirc"},
    {Ease::InBack, "easeInBack"},
    {Ease::OutBack, "easeOutBack"},
    {Ease::InOutBack, "easeInOutBack"},
    {Ease::InBounce, "easeInBounce"},
    {Ease::OutBounce, "easeOutBounce"},
    {Ease::InOutBounce, "easeInOutBounce"},
    {Ease::InElastic, "easeInElastic"},
    {Ease::OutElastic, "easeOutElastic"},
    {Ease::InOutElastic, "easeInOutElastic"},
    {Ease::Spring, "spring"},
    {Ease::Punch, "punch"},
};
static_assert(std::size(kNames) == kAllEases.size());
// Also requires each enumerator's number to equal its index, so a reordered enum stops the build.
// The spelling of the names is not checked.
constexpr bool namesFollowTheList() {
    for (size_t i = 0; i < kAllEases.size(); ++i)
        if (kNames[i].ease != kAllEases[i] || static_cast<size_t>(kAllEases[i]) != i) return false;
    return true;
}
static_assert(namesFollowTheList(), "every curve is listed once, in declaration order, with its name");

// Equal lengths are settled first, so one index is valid for both views. The casts matter because
// std::tolower is undefined for negative char values other than EOF.
bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

float evaluate(Ease ease, float t) {
    // The ends are exact whatever the float arithmetic of a curve gives there, so a finished tween lands
    // on its target.
    if (t <= 0.0f) return 0.0f;
    // Punch is added to a start value, so it has to end at 0 and leave nothing behind.
    if (t >= 1.0f) return ease == Ease::Punch ? 0.0f : 1.0f;
    return curve(ease, t);
}

std::string_view easeName(Ease ease) {
    for (const Named& n : kNames)
        if (n.ease == ease) return n.name;
    return "linear";
}

// The whole name must match, prefix included: "OutExpo" finds nothing, and neither does an empty
// name.
std::optional<Ease> findEase(std::string_view name) {
    // Letter case is forgiven: "EaseOutExpo" and "easeoutexpo" are easeOutExpo.
    for (const Named& n : kNames)
        if (sameName(n.name, name)) return n.ease;
    return std::nullopt;
}

Ease easeByName(std::string_view name) {
    // Known names return here without touching the lock.
    if (auto e = findEase(name)) return *e;
    static std::mutex mutex;
    // std::less<> lets find compare a string_view directly, so a repeated unknown name builds no
    // std::string. Entries are case-sensitive, so "foo" and "Foo" are each logged once.
    static std::set<std::string, std::less<>> reported;
    std::lock_guard lock(mutex);
    if (reported.find(name) == reported.end()) {
        reported.emplace(name);
        Log::error("Unknown ease curve '" + std::string(name) + "': using linear");
    }
    return Ease::Linear;
}

}  // namespace engine
