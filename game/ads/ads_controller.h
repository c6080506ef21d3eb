#pragma once
// The ads facade of a scene. When it starts it finds the two process-wide holders (objects
// "Interstitial" and "AdmobBanner") and applies the per-scene rule by build index: 1 shows the banner
// at the top centre, 2 shows an interstitial, 3 hides the banner. The rest of the game calls the
// operations below at fixed moments; callers reach it with AdsController::find(world).
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class World;
}

namespace game {

class AdmobBanner;
class Interstitial;

class AdsController : public engine::Behaviour {
public:
    AdsController();

    void ShowAdmobBannerTopCentre();
    void ShowAdmobBannerTopRight();
    void ShowAdmobBannerBottomRight();
    void HideAdmobBanner();  // also the receiver of the message "HideAdmobBanner"
    void showAdmobInter();   // shows the current interstitial (if loaded), then requests a new one
    void ShowOrbixAd();      // logs "ShowOrbixAd" only

    void start() override;

    // The facade of the running scene: the first object carrying one. Null when the scene has none.
    static AdsController* find(const engine::World& world);

private:
    void showBannerAt(int position);

    engine::Ref<Interstitial> inter;
    engine::Ref<AdmobBanner> banner;
};

}  // namespace game
