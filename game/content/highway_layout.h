#pragma once
// Where things are on the highway: four lanes whose centres the race's lane table lists, the traffic
// lane switch's two positions (1.75 and -9.96) being the outer lanes, shoulders, and the segments the
// endless road is built from.
#include <array>

namespace game::highway {

inline constexpr int kLaneCount = 4;
inline constexpr float kLaneWidth = (1.75f - -9.96f) / 3.0f;
// Lanes 0 and 1 (left) carry the oncoming traffic in two-way mode; a barrier hop moves a vehicle
// between the outer lanes 3 (1.75) and 0 (-9.96).
inline constexpr std::array<float, kLaneCount> kLanes{-9.96f, -9.96f + kLaneWidth, 1.75f - kLaneWidth, 1.75f};
inline constexpr float kCenterX = (1.75f + -9.96f) * 0.5f;
inline constexpr float kLanesWidth = kLaneWidth * kLaneCount;
inline constexpr float kShoulderWidth = 1.8f;
inline constexpr float kRoadWidth = kLanesWidth + 2.0f * kShoulderWidth;
// The bike stays on the lanes, its wheels just inside the edge lines.
inline constexpr float kBikeMinX = -9.96f - 1.4f;
inline constexpr float kBikeMaxX = 1.75f + 1.4f;

// Five segments leapfrog: riding 20 units into one moves the one behind it five lengths ahead, so the
// road always reaches 300 to 460 units beyond the bike.
inline constexpr int kSegmentCount = 5;
inline constexpr float kSegmentLength = 160.0f;
inline constexpr float kTriggerInset = 20.0f;  // the trigger sits this far into its segment
inline constexpr float kTriggerDepth = 4.0f;
inline constexpr float kBlockDistance = kSegmentLength * kSegmentCount;
inline constexpr float kDashPeriod = 10.0f;  // lane dashes: 4 units of paint, 6 of gap
inline constexpr float kDashLength = 4.0f;

}  // namespace game::highway
