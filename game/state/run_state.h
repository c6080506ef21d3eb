#pragma once
// Every process-wide value of the game, defined here with its initial value and nowhere else. The
// owning classes keep the game's own names for them (`GamePlayController::score`,
// `playerBIKEControl::isDoubleSpeed`, `UIControl::Static` ...) as references onto these fields, so code
// in the owner's folder reads as before; code in other folders reads and writes the field here, so that
// no folder includes a writer's class just to reach a shared value. A reset is an assignment of a fresh
// group and cannot miss a value.
//
// Each entry: who writes it -> who reads it.
#include <filesystem>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace game {

class BIKECamera;
class NitrousIndicator;
class SoundController;
class TotalCoins;
class UIControl;

namespace state {

// How the rider steers. A plain enum over int on purpose: any other stored value steers with nothing.
struct Steering {
    enum Mode : int { Touchs = 0, Gyro = 1 };
};

// One ride. A fresh Run is assigned when a race scene is built (resetRunState), so a new race never
// starts from the last one's values; the race controller's own start writes stay where its rules put them.
struct Run {
    // GamePlayController
    int collectedCoinsCounts = 0;  // bike contacts (coins), race start -> coin label, results, demo report
    int overTakes = 0;             // HUD (close calls), race start -> message, results, earnings, demo report
    int distanceTravelled = 0;     // race controller, each frame -> results, earnings, autopilot
    int score = 0;                 // race controller, each frame -> score label, results
    bool isGameEnded = false;      // bike contacts (crash), race enable, HUD PlayAgain -> HUD, keys,
                                   // chase camera, sky, focus pause, tilt hint, autopilot
    // DamageManager: cleared when a run starts, so no run is paid for another's vehicles.
    int destroyCars = 0;  // DamageManager (kills), race start -> results, demo report
    // coinControl
    bool isONMagetPower = false;  // coinControl (magnet events), race enable -> coinControl
    // JustOneHeavyVechileOnScene: nothing of an earlier scene can still be on the road.
    bool isHeavyVechileOnScene = false;  // the one heavy vehicle -> JustOneHeavyVechileOnScene
    // playerBIKEControl
    float CurrentBikeSpeed = 0.0f;     // the bike, each step -> speed label, autopilot
    glm::vec3 thisPosition{0.0f};      // the bike, each frame -> race, traffic, coins, scenery, road,
                                       // heavy-vehicle slot, census, ghost, best run, autopilot
    float isDoubleSpeed = 1.0f;        // the named steps in run_steps.h -> the bike, coinControl
    float moveHorizontalValue = 0.0f;  // ButtonControls (touch steering) -> the bike
    // UIControl
    bool isBrakesOn = false;  // HUD (brake button) -> the bike
    // NitrousIndicator
    float NitrousCount = 0.0f;  // the named steps in run_steps.h -> HUD, coins, close calls, nitrous
    bool isNitrousOn = false;   // HUD (race and nitrous buttons), the nitrous indicator -> the indicator
    // Seconds left of a started boost's shortest burn: the named steps in run_steps.h (the indicator
    // starts and spends it, the crash ends it) -> rideNormally, the indicator
    float nitrousBurstLeft = 0.0f;
    // SoundController: volume of the brake source; unclamped (at or below 0 the source is silent).
    float _tempVol = 1.0f;  // SoundController, the bike (brake fade) -> SoundController
    // GenerateRM
    int currentRM = 0;  // GenerateRM (the scenery variant) -> race controller (start log line)
};

// Choices that cross scenes, kept for the process.
struct Choices {
    int BIKEIndex = 0;  // both garages' browsing, replay -> bike stats, close view, HUD needle,
                        // purchase pop-up, free-coins panel, run record
    int CarIndex = 0;   // both garages' browsing, replay -> race controller (which bike spawns), garage,
                        // stat panel, showroom bike, run record
    Steering::Mode mode = Steering::Touchs;  // settings screen, replay -> race controller, bike, run record
    int trafficMode = 0;   // traffic-mode buttons, --traffic, replay -> race controller, spawning,
                           // autopilot, run record (0 one-way, 1 two-way)
    int BIKECost = 0;      // classic garage (the bike on show) -> purchase pop-up
    bool devMode = false;  // --dev -> the wallet's G and D, the garages' P and Q, the screenshot key G
};

// Values the process keeps whatever scene runs.
struct Process {
    // One ammunition counter for the whole process, kept across runs: every bike's weapon launcher
    // spends it (through ammunition(), which shares this int), pickups add to it -> ammunition label.
    int sharedAmmo = 0;
    // The ad holders are made once a process (their objects are kept across scenes).
    bool bannerCreated = false;        // AdmobBanner -> AdmobBanner
    bool interstitialCreated = false;  // Interstitial -> Interstitial
    // A replayed run rides on the saved values it was recorded with (stored::pin) -> stored values.
    std::map<std::string, std::string, std::less<>> pinnedValues;
    // Where the best run is kept (empty: none) and the score it holds as this process last read or
    // wrote it (unknown until then) -> best-run keeper, ghost.
    std::filesystem::path bestRunFolder;
    std::optional<int> bestRunScore;
    // Names moved road segments road1, road2... -> RoadGenerator. Names only.
    int roadBlockCount = 1;
    // Counts the game's writes of the balance (stored::setBalance, the wallet's erase) -> every wallet,
    // which re-reads the store when it has changed since its last look: one cheap compare a frame, and
    // no label left on an old balance when another screen's wallet spent.
    unsigned balanceWrites = 0;
};

// Static handles: weak references, empty once their object is gone; each is set by its behaviour when
// it becomes active or starts, never cleared by it, and callers assume the scene has one.
struct Handles {
    engine::Ref<UIControl> uiControl;                // UIControl::Static
    engine::Ref<NitrousIndicator> nitrousIndicator;  // NitrousIndicator::Static
    engine::Ref<BIKECamera> bikeCamera;              // BIKECamera::Static
    engine::Ref<SoundController> soundController;    // SoundController::Static
    engine::Ref<TotalCoins> totalCoins;              // TotalCoins::staticInstance
};

// Static events: handlers run in the order added; subscribers hold a subscription that removes itself.
// Events are not reassigned (subscriptions point at them): clear() drops every handler.
struct Events {
    engine::Event<> gameEnded;             // the bike's crash -> race, HUD, road, coins
    engine::Event<> switchOnMagnetPower;   // bike contacts -> coins
    engine::Event<> switchOFFMagnetPower;  // bike contacts -> coins
    engine::Event<> showFullScreenAd;      // the results opening -> whoever shows the ad
    void clear() {
        gameEnded.clear();
        switchOnMagnetPower.clear();
        switchOFFMagnetPower.clear();
        showFullScreenAd.clear();
    }
};

inline Run run;
inline Choices choices;
inline Process process;
inline Handles handles;
inline Events events;

// The shared ammunition counter as the weapon launcher takes it: it points at process.sharedAmmo and
// owns nothing.
inline const std::shared_ptr<int>& ammunition() {
    static const std::shared_ptr<int> counter(std::shared_ptr<int>(), &process.sharedAmmo);
    return counter;
}

}  // namespace state

// A fresh ride: the Run group. The race scene's build calls it.
inline void resetRunState() {
    state::run = {};
}

// What a fresh process has: every group above, handlers of the static events dropped. Test fixtures
// call it before they build a world, since tests share one process.
inline void resetProcessState() {
    state::run = {};
    state::choices = {};
    state::process = {};
    state::handles = {};
    state::events.clear();
}

}  // namespace game
