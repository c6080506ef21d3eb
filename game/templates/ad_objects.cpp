/*
 * Creates one object per ad component in the given world and sets the banner's and interstitial's
 * unit ids as each is added. The scope lasts until return, covering all three objects.
 */
#include "game/templates/ad_objects.h"

#include "engine/core/world.h"
#include "game/ads/ad_settings.h"
#include "game/ads/admob_banner.h"
#include "game/ads/ads_controller.h"
#include "game/ads/interstitial.h"

namespace game {

void buildAdObjects(engine::World& world) {
    engine::World::BuildScope scope(world);
    world.createObject("AdmobBanner").addComponent<AdmobBanner>().bannerViewID = ad_settings::kBannerUnitId;
    world.createObject("Interstitial").addComponent<Interstitial>().interstitialID =
        ad_settings::kInterstitialUnitId;
    world.createObject("AdsController").addComponent<AdsController>();
}

}  // namespace game
