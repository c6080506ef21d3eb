#pragma once
// Our own in-process ad network: house ads, no SDK, no network traffic. Loads complete after a short
// simulated delay of unscaled time (so they go on while the game is paused), a shown banner is drawn
// every frame as a panel at its position, and a shown interstitial covers the screen until the player
// taps its close button or presses Escape. With no renderer (headless) the same state runs and nothing
// is drawn.
//
// Frame use: update() advances loads and reads the primary pointer and Escape for an open
// interstitial (after the behaviours' update, so the frame's behaviours already saw capturesPointer()
// as true); lateUpdate() queues the drawing onto the overlay; endFrame() ends a pointer capture once
// the press that closed the ad has been released. The frame in which an interstitial opens ignores
// input, so the press or key that opened it (a pause) cannot close it at once.
#include <string>
#include <vector>

#include "engine/ads/ad_layout.h"
#include "engine/ads/ad_network.h"

namespace engine {

struct LocalAdOptions {
    double loadSeconds = 0.75;  // simulated round trip of a load, unscaled seconds
    bool fill = true;           // false: no inventory, loads never complete
};

class LocalAdProvider : public AdNetwork {
public:
    explicit LocalAdProvider(LocalAdOptions options = {});
    // New loads use the new options; loads in flight keep their remaining time.
    void setOptions(LocalAdOptions options) { options_ = options; }

    BannerHandle createBanner(std::string unitId, AdSize size, AdPosition position) override;
    void loadBanner(BannerHandle banner, const AdRequest& request) override;
    void showBanner(BannerHandle banner) override;
    void hideBanner(BannerHandle banner) override;

    InterstitialHandle createInterstitial(std::string unitId) override;
    void loadInterstitial(InterstitialHandle interstitial, const AdRequest& request) override;
    bool isInterstitialLoaded(InterstitialHandle interstitial) const override;
    void showInterstitial(InterstitialHandle interstitial) override;

    bool capturesPointer() const override { return open_ || captureUntilRelease_; }

    // ---- inspection (tools and tests)
    struct BannerView {
        std::string unitId;
        AdSize size;
        AdPosition position = AdPosition::TopCenter;
        bool shown = false;   // asked to show (appears once filled)
        bool filled = false;  // a load has completed
        int loadsRequested = 0;
        double loadRemaining = -1.0;  // < 0: no load in flight
        AdRequest lastRequest;
    };
    struct InterstitialAd {
        std::string unitId;
        bool loaded = false;
        bool used = false;  // shown once; a new one must be created and loaded
        int loadsRequested = 0;
        double loadRemaining = -1.0;
        AdRequest lastRequest;
    };
    const BannerView* banner(BannerHandle h) const;
    const InterstitialAd* interstitial(InterstitialHandle h) const;
    std::size_t bannerCount() const { return banners_.size(); }
    std::size_t interstitialCount() const { return interstitials_.size(); }
    // Banners that are on screen now: shown and filled, in creation order.
    std::vector<BannerHandle> visibleBanners() const;
    bool isInterstitialOpen() const { return open_; }
    void closeInterstitial();

    void update(World& world) override;
    void lateUpdate(World& world) override;
    void endFrame(World& world) override;

private:
    void advanceLoads(double dt);
    void readInput(World& world);
    void draw(World& world) const;
    BannerView* find(BannerHandle h);
    InterstitialAd* find(InterstitialHandle h);

    LocalAdOptions options_;
    // Indexed by handle id - 1; never shrinks (views are never released).
    std::vector<BannerView> banners_;
    std::vector<InterstitialAd> interstitials_;
    bool open_ = false;
    bool captureUntilRelease_ = false;
    bool openedThisFrame_ = false;  // input of the opening frame belongs to what opened the ad
};

// Registers a LocalAdProvider as the world's AdNetwork and returns it; when the world already has one,
// that one takes the options and is returned.
LocalAdProvider& installLocalAds(World& world, LocalAdOptions options = {});

}  // namespace engine
