#pragma once
// The version every run record names; a record of another version is not replayed. The best-run keeper
// (here) and the replay (game/race) both check it.
#include <string_view>

namespace game {

inline constexpr std::string_view kGameVersion = "0.16.0";

}  // namespace game
