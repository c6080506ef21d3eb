#pragma once
// How many bikes the game has, numbered 0 to kBikeCount - 1. Every table indexed by bike (models, stats,
// saved keys, the garages' listings) is sized from this one number and checked against it when it is
// built, so a bike added in one table and missed in another fails to compile.

namespace game::content {

inline constexpr int kBikeCount = 6;

}  // namespace game::content
