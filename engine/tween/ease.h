#pragma once
// Ease curves: progress in [0, 1] -> eased progress. Every curve gives 0 at 0 and 1 at 1, except Punch,
// a bump that rises at once, wobbles and settles back to 0 at 1 (punch tweens add it to their start).
// Back and Elastic overshoot below 0 or above 1 on the way; Spring overshoots 1 and settles on it.
#include <array>
#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    InElastic,
    OutElastic,
    InOutElastic,
    Spring,
    Punch,
};

inline constexpr Ease kDefaultEase = Ease::OutExpo;

// Every curve, in declaration order (tests and tools walk it).
inline constexpr std::array<Ease, 33> kAllEases = {
    Ease::Linear,       Ease::InQuad,   Ease::OutQuad,   Ease::InOutQuad,   Ease::InCubic,   Ease::OutCubic,
    Ease::InOutCubic,   Ease::InQuart,  Ease::OutQuart,  Ease::InOutQuart,  Ease::InQuint,   Ease::OutQuint,
    Ease::InOutQuint,   Ease::InSine,   Ease::OutSine,   Ease::InOutSine,   Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo,    Ease::InCirc,   Ease::OutCirc,   Ease::InOutCirc,   Ease::InBack,    Ease::OutBack,
    Ease::InOutBack,    Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, Ease::InElastic, Ease::OutElastic,
    Ease::InOutElastic, Ease::Spring,   Ease::Punch,
};

float evaluate(Ease ease, float t);

// Names as scenes write them: "linear", "easeInQuad", "easeOutExpo", "easeInOutBack", "spring", "punch"...
std::string_view easeName(Ease ease);
std::optional<Ease> findEase(std::string_view name);
// As findEase, but an unknown name is logged (once per name) and gives Linear.
Ease easeByName(std::string_view name);

}  // namespace engine
