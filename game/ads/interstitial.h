#pragma once
// Holds the one interstitial of the process: requests it and shows it when loaded. The first holder
// of the process survives scene changes and requests the first ad; later copies destroy themselves.
#include <string>

#include "engine/ads/ad_types.h"
#include "engine/core/behaviour.h"
#include "game/state/run_state.h"

namespace engine {
class AdNetwork;
}

namespace game {

class Interstitial : public engine::Behaviour {
public:
    std::string interstitialID;  // the interstitial ad unit id (a setting)

    Interstitial();

    // A new interstitial replaces the stored one and its default request is sent.
    void RequestInterstitial();
    // Logs "Showing Admob Interstitial"; shows the stored ad if loaded, else logs "Not Loaded AdmobInter".
    void ShowAdmobInter();

    engine::InterstitialHandle handle() const { return interstitial; }

    void awake() override;
    void start() override;

    static void resetProcessState() { created = false; }

private:
    engine::AdNetwork* network() const;

    engine::InterstitialHandle interstitial;
    inline static bool& created = state::process.interstitialCreated;
};

}  // namespace game
