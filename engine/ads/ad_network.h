#pragma once
// The ad-network boundary the game talks to. One implementation lives in the world as its AdNetwork
// service (register it under this type: world.addService<AdNetwork>(...), or installLocalAds()), so
// the game finds it with world.findService<AdNetwork>() whatever network backs it.
//
// Loads and shows are asynchronous inside the network: calls return at once, a load completes some
// frames later, and nothing reports back except isInterstitialLoaded(). Calls with an empty or unknown
// handle do nothing.
#include <string>

#include "engine/ads/ad_types.h"
#include "engine/core/service.h"

namespace engine {

class AdNetwork : public Service {
public:
    // ---- banners: created hidden; a shown banner appears once its load has filled it
    virtual BannerHandle createBanner(std::string unitId, AdSize size, AdPosition position) = 0;
    virtual void loadBanner(BannerHandle banner, const AdRequest& request) = 0;
    virtual void showBanner(BannerHandle banner) = 0;
    virtual void hideBanner(BannerHandle banner) = 0;

    // ---- interstitials: one use each; showing a loaded one opens it full screen and uses it up
    virtual InterstitialHandle createInterstitial(std::string unitId) = 0;
    virtual void loadInterstitial(InterstitialHandle interstitial, const AdRequest& request) = 0;
    virtual bool isInterstitialLoaded(InterstitialHandle interstitial) const = 0;
    virtual void showInterstitial(InterstitialHandle interstitial) = 0;

    // True while an open interstitial owns the pointer (and the Escape key that closes it): from the
    // moment it opens until the press that closed it is released. Pointer and Escape dispatch of the
    // game checks it first and ignores presses and releases while it is true, so a tap on the ad never
    // reaches the buttons underneath.
    virtual bool capturesPointer() const = 0;
};

}  // namespace engine
