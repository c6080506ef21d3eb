/*
 * A bit set of six axis flags with the operators a scoped enum lacks, so sets are combined and
 * tested without casts, at compile time too. hasAll() asks for a whole group at once.
 */
#pragma once
// Axes a rigid body may not move along or turn about (world axes), as a bit set.
#include <cstdint>

namespace engine {

enum class RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    // Bit 0 names no axis, so the groups are 2 + 4 + 8 = 14 and 16 + 32 + 64 = 112, together 126.
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
// Masked with FreezeAll so that no bit without an axis gets set: ~FreezePositionY is ~4 & 126 =
// 122, the other five axes.
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return static_cast<RigidbodyConstraints>(~static_cast<std::uint32_t>(a) &
                                             static_cast<std::uint32_t>(RigidbodyConstraints::FreezeAll));
}
constexpr RigidbodyConstraints& operator|=(RigidbodyConstraints& a, RigidbodyConstraints b) {
    return a = a | b;
}
constexpr RigidbodyConstraints& operator&=(RigidbodyConstraints& a, RigidbodyConstraints b) {
    return a = a & b;
}
// True when every bit of `flags` is set in `set`.
constexpr bool hasAll(RigidbodyConstraints set, RigidbodyConstraints flags) {
    // Part of a group is not enough: FreezePositionX (2) against FreezePosition (14) leaves 2, so
    // false. Empty flags give true.
    return (set & flags) == flags;
}

}  // namespace engine
