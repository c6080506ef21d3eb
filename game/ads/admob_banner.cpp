/*
 * Holds one banner view and shows or hides it through the World's ad network, by direct call or
 * registered name. The first holder to wake is kept across scene loads and requests the banner;
 * one that wakes with `created` set goes to removeDuplicateHolder(). Showing and hiding do nothing
 * without a view or a network.
 */
#include "game/ads/admob_banner.h"

#include "engine/ads/ad_network.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/ads/process_holder.h"

namespace game {

AdmobBanner::AdmobBanner() {
    registerCall("ShowAdmobBanner", [this] { ShowAdmobBanner(); });
    registerCall("HideAdmobBanner", [this] { HideAdmobBanner(); });
}

engine::AdNetwork* AdmobBanner::network() const {
    return world().findService<engine::AdNetwork>();
}

void AdmobBanner::RequestBanner(int position) {
    // No ad network in this world (a test or a build without ads): the holder keeps no view.
    engine::AdNetwork* net = network();
    if (!net) return;
    // The position indexes the table below, so the 1 passed by awake() means top right. Values
    // outside 0 to 2 create no view.
    if (position >= 0 && position <= 2) {
        constexpr engine::AdPosition kPositions[] = {
            engine::AdPosition::TopCenter, engine::AdPosition::TopRight, engine::AdPosition::BottomRight};
        bannerView = net->createBanner(bannerViewID, engine::AdSize::banner(), kPositions[position]);
    }
    net->loadBanner(bannerView, engine::AdRequest::defaults());
}

void AdmobBanner::ShowAdmobBanner() {
    if (!bannerView) return;
    if (engine::AdNetwork* net = network()) net->showBanner(bannerView);
}

void AdmobBanner::HideAdmobBanner() {
    if (!bannerView) return;
    if (engine::AdNetwork* net = network()) net->hideBanner(bannerView);
}

void AdmobBanner::awake() {
    if (created) {
        removeDuplicateHolder(*this);
    } else {
        world().dontDestroyOnLoad(gameObject());
        RequestBanner(1);
        // Set even if no network was found: it records that a holder woke, not that a banner
        // exists.
        created = true;
    }
    engine::Log::line("Awake");
}

void AdmobBanner::start() {
    engine::Log::line("Start");
}

}  // namespace game
