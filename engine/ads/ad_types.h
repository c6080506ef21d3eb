#pragma once
// Plain values of the ad-network boundary: where a banner sits, its size, the request that fills a
// slot, and the handles the network gives back. Unit ids are opaque strings passed through untouched.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class AdPosition { TopCenter, TopRight, BottomRight };

struct AdSize {
    int width = 320;
    int height = 50;
    // The networks' standard phone banner, in density-independent pixels.
    static constexpr AdSize banner() { return {320, 50}; }
    bool operator==(const AdSize&) const = default;
};

// What a request may carry. A default request carries nothing: no keywords, no test devices, no extras.
struct AdRequest {
    std::vector<std::string> keywords;
    std::vector<std::string> testDevices;
    static AdRequest defaults() { return {}; }
    bool isDefault() const { return keywords.empty() && testDevices.empty(); }
};

// Handles name a banner view or an interstitial inside the network; 0 is "none". The network keeps
// what a handle names for the whole process (views are never released), so a handle never dangles.
struct BannerHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const BannerHandle&) const = default;
};

struct InterstitialHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const InterstitialHandle&) const = default;
};

}  // namespace engine
