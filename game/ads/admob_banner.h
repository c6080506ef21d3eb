#pragma once
// Holds the one banner view of the process and recreates it at a new position. The first holder of
// the process survives scene changes and requests a top-right banner; later copies destroy themselves.
#include <string>

#include "engine/ads/ad_types.h"
#include "engine/core/behaviour.h"
#include "game/state/run_state.h"

namespace engine {
class AdNetwork;
}

namespace game {

class AdmobBanner : public engine::Behaviour {
public:
    std::string bannerViewID;  // the banner ad unit id (a setting)

    AdmobBanner();

    // Positions 0 (top centre), 1 (top right) and 2 (bottom right) create a new view there, replacing
    // the stored one (the old view is neither hidden nor released). Every position then loads a
    // default request into the stored view.
    void RequestBanner(int position);
    void ShowAdmobBanner();  // shows the stored view, if any (message "ShowAdmobBanner")
    void HideAdmobBanner();  // hides the stored view, if any (message "HideAdmobBanner")

    bool hasBannerView() const { return static_cast<bool>(bannerView); }
    engine::BannerHandle view() const { return bannerView; }

    void awake() override;
    void start() override;

    // Forgets the process's holder, as at process start: for test worlds that start over.
    static void resetProcessState() { created = false; }

private:
    engine::AdNetwork* network() const;

    engine::BannerHandle bannerView;
    inline static bool& created = state::process.bannerCreated;
};

}  // namespace game
