#pragma once
// What every run record names. The best-run keeper (here) and the replay (game/race) both check the
// compatibility number; the release is written beside it for people and decides nothing.
#include <cstdint>
#include <string_view>

#include "lanesplit/version.h"

namespace game {

// The game's release, set once in project() of the top-level CMakeLists.txt.
inline constexpr std::string_view kGameVersion = lanesplit::kReleaseVersion;
// The ride's compatibility number: raised only when a recorded ride would play differently (the
// simulation, the rider's rules, the settings a record keeps), never for a release alone. A record of
// another number is refused.
inline constexpr std::uint32_t kRecordCompatibility = 1;

}  // namespace game
