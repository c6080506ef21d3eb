#pragma once
// Our own in-process ad network: house ads, no SDK, no network traffic. Loads complete after a short
// simulated delay of unscaled time (so they go on while the game is paused), a shown banner is drawn
// every frame as a panel at its position, and a shown interstitial covers the screen until the player
// taps its close button or presses Escape. With no renderer (headless) the same state runs and nothing
// is drawn.
//
// Like a real network it caps how often an interstitial is served: none in the first
// `firstInterstitialAfterSeconds` of the game, then at most one per `interstitialGapSeconds`. The cap
// runs on the game's own unscaled clock, the sum of the frame times this provider is stepped with
// (a replay steps with the recorded frame times, so it meets the same adverts). While capped an
// interstitial reads as not loaded (its load goes on) and showing it does nothing, so every caller takes
// its not-loaded path.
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
    // Frequency cap of interstitials, unscaled seconds of the game's clock; 0 turns either part off.
    double firstInterstitialAfterSeconds = 180.0;  // none before this much play since the game started
    double interstitialGapSeconds = 180.0;         // at least this long from one shown to the next
};

class LocalAdProvider : public AdNetwork {
public:
    explicit LocalAdProvider(LocalAdOptions options = {});
    // New loads use the new options; loads in flight keep their remaining time. Until the first
    // interstitial is shown the new first-interstitial time applies; after it, the gap runs from it.
    void setOptions(LocalAdOptions options);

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
    // True while the frequency cap holds interstitials back.
    bool interstitialCapped() const { return clock_ < nextInterstitialAt_; }
    double clockSeconds() const { return clock_; }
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
    double clock_ = 0.0;            // the game's unscaled seconds since this provider started
    double nextInterstitialAt_ = 0.0;
    bool servedInterstitial_ = false;
};

// Registers a LocalAdProvider as the world's AdNetwork and returns it; when the world already has one,
// that one takes the options and is returned.
LocalAdProvider& installLocalAds(World& world, LocalAdOptions options = {});

}  // namespace engine
