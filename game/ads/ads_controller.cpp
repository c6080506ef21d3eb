/*
 * Turns a scene's build index and named messages into operations on the banner and interstitial
 * holders. start() looks both holders up by object name and then applies the scene's rule, so it
 * has to run before the other operations can reach an ad. The three banner positions share
 * showBannerAt(), which hides the old view, requests a new one and shows it.
 */
#include "game/ads/ads_controller.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/ads/admob_banner.h"
#include "game/ads/interstitial.h"

namespace game {

AdsController::AdsController() {
    registerCall("ShowAdmobBannerTopCentre", [this] { ShowAdmobBannerTopCentre(); });
    registerCall("ShowAdmobBannerTopRight", [this] { ShowAdmobBannerTopRight(); });
    registerCall("ShowAdmobBannerBottomRight", [this] { ShowAdmobBannerBottomRight(); });
    registerCall("HideAdmobBanner", [this] { HideAdmobBanner(); });
    registerCall("showAdmobInter", [this] { showAdmobInter(); });
    registerCall("ShowOrbixAd", [this] { ShowOrbixAd(); });
}

AdsController* AdsController::find(const engine::World& world) {
    return world.findObjectOfType<AdsController>();
}

void AdsController::showBannerAt(int position) {
    // Hide first: RequestBanner replaces the stored view without hiding it, and afterwards the
    // holder has no handle left to the old one.
    HideAdmobBanner();
    AdmobBanner* b = banner.get();
    if (!b) return;  // no holder found: banner operations do nothing
    b->RequestBanner(position);
    if (b->hasBannerView()) b->ShowAdmobBanner();
}

void AdsController::ShowAdmobBannerTopCentre() {
    showBannerAt(0);
}
void AdsController::ShowAdmobBannerTopRight() {
    showBannerAt(1);
}
void AdsController::ShowAdmobBannerBottomRight() {
    showBannerAt(2);
}

void AdsController::HideAdmobBanner() {
    if (AdmobBanner* b = banner.get(); b && b->hasBannerView()) b->HideAdmobBanner();
}

void AdsController::showAdmobInter() {
    // Showing comes before requesting, because RequestInterstitial replaces the stored ad with one
    // that has only just begun to load.
    inter->ShowAdmobInter();  // no holder: MissingReference stops this step, as any missing object does
    inter->RequestInterstitial();
}

void AdsController::ShowOrbixAd() {
    engine::Log::line("ShowOrbixAd");
}

void AdsController::start() {
    engine::GameObject* interObject = world().find("Interstitial");
    inter = interObject ? interObject->getComponent<Interstitial>() : nullptr;
    engine::GameObject* bannerObject = world().find("AdmobBanner");
    // A missing object leaves the reference empty: banner calls then return early.
    banner = bannerObject ? bannerObject->getComponent<AdmobBanner>() : nullptr;
    switch (world().activeSceneIndex()) {
        case 1:
            ShowAdmobBannerTopCentre();
            break;
        case 2:
            showAdmobInter();
            break;
        case 3:
            HideAdmobBanner();
            break;
        default:
            break;
    }
}

}  // namespace game
