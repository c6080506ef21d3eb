/*
 * Requests, stores and shows a single interstitial for the whole process. The first awake() keeps
 * its object across scenes and loads an ad at once, so interstitialID must be set before then; the
 * static flag sends later copies to removal.
 */
#include "game/ads/interstitial.h"

#include "engine/ads/ad_network.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/ads/process_holder.h"

namespace game {

Interstitial::Interstitial() {
    registerCall("RequestInterstitial", [this] { RequestInterstitial(); });
    registerCall("ShowAdmobInter", [this] { ShowAdmobInter(); });
}

engine::AdNetwork* Interstitial::network() const {
    return world().findService<engine::AdNetwork>();
}

void Interstitial::RequestInterstitial() {
    engine::AdNetwork* net = network();
    if (!net) return;  // no ad network in this world: nothing to request
    interstitial = net->createInterstitial(interstitialID);
    net->loadInterstitial(interstitial, engine::AdRequest::defaults());
}

void Interstitial::ShowAdmobInter() {
    engine::Log::line("Showing Admob Interstitial");
    engine::AdNetwork* net = network();
    // A world without an ad network takes the same branch as an ad that has not loaded.
    if (net && net->isInterstitialLoaded(interstitial))
        net->showInterstitial(interstitial);
    else
        engine::Log::line("Not Loaded AdmobInter");
}

void Interstitial::awake() {
    if (created) {
        removeDuplicateHolder(*this);
    } else {
        world().dontDestroyOnLoad(gameObject());
        RequestInterstitial();
        // Set once the holder is kept, so that the next copy takes the branch above.
        created = true;
    }
    engine::Log::line("Awake");
}

void Interstitial::start() {
    engine::Log::line("Start");
}

}  // namespace game
