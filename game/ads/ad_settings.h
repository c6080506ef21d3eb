#pragma once
// Ad settings of the build: the unit ids the ad holders pass to the ad network, kept in this one place.
// The local house-ad provider accepts any id; a real network's ids replace these.
namespace game::ad_settings {

inline constexpr const char* kBannerUnitId = "lanesplit-banner-320x50";
inline constexpr const char* kInterstitialUnitId = "lanesplit-interstitial";

}  // namespace game::ad_settings
