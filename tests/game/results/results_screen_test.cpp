/*
 * Drives the end-of-run results screen through a headless world and checks its labels, its stored
 * balance and best score, and its timed count-up. Each test sets the static run counters it needs,
 * builds the inactive screen under a HUD root, then activates the root. Activation reads the
 * counters and pays the total into the store at once, so counters and stored values must be in
 * place before it. The count-up and the buttons' entrance need simulated time, which the tests
 * step by frames or seconds. Two tests also start a wallet label afterwards, to show that the
 * credited balance is read back from the store.
 */
#include "game/screens/results_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ads/local_ad_provider.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "game/builder/layers.h"
#include "game/hud/sound_controller.h"
#include "game/progress/progress_test_world.h"
#include "game/progress/total_coins.h"
#include "game/results/end_score_displayer.h"
#include "game/state/run_state.h"
#include "game/ui/wallet_label.h"

namespace game {
namespace {

using testsupport::HeadlessWorld;

// A constant non-zero signal; 2205 samples last 50 ms at 44100 samples per second.
engine::AudioClipPtr clip(const char* name) {
    auto c = std::make_shared<engine::AudioClip>();
    c->name = name;
    c->samples.assign(2205, 0.1f);  // 50 ms
    return c;
}

// The race scene's sound service, as far as the results screen uses it.
SoundController& addSoundController(engine::World& world) {
    // The scope stays open until the function returns, so the sources and clips are assigned
    // before the assembly ends.
    engine::World::BuildScope scope(world);
    auto& object = world.createObject("SoundController");
    auto& sound = object.addComponent<SoundController>();
    for (int i = 0; i < 3; ++i) {
        auto& source = world.createObject("Source" + std::to_string(i), &object.transform())
                           .addComponent<engine::AudioSource>();
        sound.audioSources.emplace_back(&source);
    }
    // This source sits on the service's own object while the three above sit on children, so
    // getComponent on the service's object finds the coin source.
    object.addComponent<engine::AudioSource>();  // the coin source
    sound.coinHitSound = clip("coin");
    sound.pickUpSound = clip("pickup");
    // A separate root object, so switching the ambience off leaves the service and its coin source
    // active.
    sound.BgSoundsObj = &world.createObject("BgSounds");
    return sound;
}

// The run counters are statics that outlive a test. Tests set just the ones they care about and
// expect the others to be zero, so the base class has to leave them cleared.
class ResultsTest : public testing::StaticsGuard {
protected:
    // The example run: 57 coins, distance 1234, 7 overtakes, nothing destroyed, score 80.
    static void exampleRun() {
        // The payout works out as 57 / 10 = 5 for coins, 1234 / 10 = 123 for distance and 7 * 20 =
        // 140 for overtakes, 268 in all. The destroyed-car counter is not set here and has to be
        // zero already.
        GamePlayController::collectedCoinsCounts = 57;
        GamePlayController::distanceTravelled = 1234;
        GamePlayController::overTakes = 7;
        GamePlayController::score = 80;
    }

    // Plain pointers into the session's world, valid while that session lives. The sound pointer
    // is null when the screen was built without the service.
    struct Screen {
        engine::GameObject* root;
        EndScoreDisplayer* d;
        SoundController* sound;
    };
    // The race scene's part that matters here: a HUD root holding the inactive screen, and the sound
    // service, both started.
    template <class Session>
    static Screen build(Session& w, bool withSound = true) {
        // Session can be any type with a world member and a frames method; both HeadlessWorld and
        // the disk-backed session are passed in.
        engine::World& world = w.world;
        SoundController* sound = withSound ? &addSoundController(world) : nullptr;
        auto& hud = world.createObject("HUD");
        const ResultsScreen screen = buildResultsScreen(world, &hud.transform());
        // This frame starts the HUD and the sound service, while the screen stays inactive and so
        // has paid nothing yet.
        w.frames(1);
        return {screen.root, screen.displayer, sound};
    }
    // The race controller opening the screen 5 s after the crash; the opening runs at once.
    static void open(Screen& s) { s.root->setActive(true); }
    static std::string text(const engine::Ref<engine::TextMesh>& label) { return label->text; }
};

TEST_F(ResultsTest, ExampleRunShowsEveryCountAndCreditsTheTotal) {
    exampleRun();
    HeadlessWorld w;
    w.store.setInt("TotalCoins", 100);
    Screen s = build(w);
    ASSERT_FALSE(s.root->activeSelf()) << "inactive during the run";
    EXPECT_EQ(s.root->name(), "gameEndMenu");
    EXPECT_EQ(w.store.getInt("TotalCoins"), 100) << "nothing is credited before the screen opens";

    // No frame is stepped after this call, so everything checked below must happen during
    // activation itself.
    open(s);
    const EndScoreDisplayer& d = *s.d;
    EXPECT_EQ(text(d.coinsText), "57");
    EXPECT_EQ(text(d.coinCashText), "5");
    EXPECT_EQ(text(d.distancetext), "12.34km");  // before the count-up's first step
    EXPECT_EQ(text(d.overTakesText), "7");
    EXPECT_EQ(text(d.distanceCashText), "123");
    EXPECT_EQ(text(d.overTakeCashText), "140");
    EXPECT_EQ(text(d.destroyedCarsNumTxt), "0");
    EXPECT_EQ(text(d.destroyedCarsCashTxt), "0");
    EXPECT_EQ(text(d.totalcash), "268");
    EXPECT_EQ(d.totalCash, 268);
    EXPECT_EQ(text(d.scoreText), "80");
    EXPECT_EQ(w.store.getInt("TotalCoins"), 368);
    EXPECT_FALSE(s.sound->BgSoundsObj->activeSelf()) << "the ambience goes off with the results";
}

// Each row says what its count earns ("/10", "x20", "x10/km"): applied to the count on screen it gives the
// row's coins, and the rows add up to the total credited.
long long earnedByRate(const std::string& count, const std::string& rate) {
    if (rate.front() == '/') return std::stoll(count) / std::stoll(rate.substr(1));
    EXPECT_EQ(rate.front(), 'x') << rate;
    // Parsing stops at the first character that is not a digit, so "x10/km" gives 10 just as "x20"
    // gives 20.
    const long long each = std::stoll(rate.substr(1));
    if (rate.ends_with("/km")) {
        EXPECT_TRUE(count.ends_with("km")) << count;
        // Hundredths of a km are the distance's own unit: no rounding of a double here.
        const size_t dot = count.find('.');
        // For "12.34km" the dot is at 2, so the whole part is "12" and the fraction is the 7 - 2 -
        // 3 = 2 characters "34". That makes 1234 hundredths, and 1234 * 10 / 100 = 123 coins.
        // Without a dot, the whole part is everything before "km".
        const std::string whole = count.substr(0, dot == std::string::npos ? count.size() - 2 : dot);
        std::string frac = dot == std::string::npos ? "" : count.substr(dot + 1, count.size() - dot - 3);
        // Padding on the right keeps the place value: "5" becomes "50", so 12.5 km counts as 1250
        // hundredths and not 1205. An empty fraction becomes "00".
        frac.resize(2, '0');
        return (std::stoll(whole) * 100 + std::stoll(frac)) * each / 100;
    }
    return std::stoll(count) * each;
}

// Holds inputs without expected amounts, because the test derives those from the count and rate
// texts on the screen.
struct RatesCase {
    const char* name;
    int coins, distance, overtakes, destroyed;
};

class ResultsRates : public ResultsTest, public ::testing::WithParamInterface<RatesCase> {};

TEST_P(ResultsRates, EveryRowSaysHowItEarnsAndTheRowsAddUpToTheTotal) {
    const RatesCase& c = GetParam();
    GamePlayController::collectedCoinsCounts = c.coins;
    GamePlayController::distanceTravelled = c.distance;
    GamePlayController::overTakes = c.overtakes;
    DamageManager::destroyCars = c.destroyed;
    HeadlessWorld w;
    Screen s = build(w);
    open(s);
    long long sum = 0;
    for (const char* rowName : {"COINS", "DISTANCE", "OVERTAKES", "DESTROYED"}) {
        auto label = [&](const char* part) {
            // Each row is three objects named by row and part, such as COINSCount, COINSRate and
            // COINSCash, so renaming one in the builder breaks this lookup.
            engine::Transform* t = s.root->transform().find(std::string(rowName) + part);
            // An ASSERT would not compile here, since it needs a function returning void and this
            // lambda returns the text.
            EXPECT_NE(t, nullptr) << rowName << part;
            return t ? t->gameObject().getComponent<engine::TextMesh>()->text : std::string("0");
        };
        const long long cash = std::stoll(label("Cash"));
        EXPECT_EQ(earnedByRate(label("Count"), label("Rate")), cash) << rowName;
        sum += cash;
    }
    EXPECT_EQ(std::to_string(sum), text(s.d->totalcash));
    EXPECT_EQ(w.store.getInt("TotalCoins"), sum) << "the total on screen is the total credited";
}

// The rows should total 268, 0, 441 and 466. The third is 10 / 10 + 1200 / 10 + 1 * 20 + 3 * 100 =
// 1 + 120 + 20 + 300; the second stays below both divisors, so its coins and distance round down
// to nothing.
INSTANTIATE_TEST_SUITE_P(Runs, ResultsRates,
                         ::testing::Values(RatesCase{"TheExampleRun", 57, 1234, 7, 0},
                                           RatesCase{"TwoCoinsPayNothing", 2, 9, 0, 0},
                                           RatesCase{"WholeKilometres", 10, 1200, 1, 3},
                                           RatesCase{"HalfKilometres", 19, 1250, 12, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultsTest, DestroyedVehiclesPayAHundredEach) {
    GamePlayController::collectedCoinsCounts = 9;  // earns nothing
    GamePlayController::distanceTravelled = 9;     // earns nothing
    DamageManager::destroyCars = 3;
    HeadlessWorld w;
    Screen s = build(w);
    open(s);
    EXPECT_EQ(text(s.d->coinCashText), "0");
    EXPECT_EQ(text(s.d->distanceCashText), "0");
    EXPECT_EQ(text(s.d->destroyedCarsNumTxt), "3");
    EXPECT_EQ(text(s.d->destroyedCarsCashTxt), "300");
    EXPECT_EQ(w.store.getInt("TotalCoins"), 300);
}

struct BestCase {
    const char* name;
    int storedBest;  // < 0: no entry (fresh install)
    int score;
    bool badge;
    int bestAfter;
};

class BestScoreTest : public ResultsTest, public ::testing::WithParamInterface<BestCase> {};

TEST_P(BestScoreTest, OnlyAGreaterScoreIsARecord) {
    const BestCase& c = GetParam();
    GamePlayController::score = c.score;
    HeadlessWorld w;
    // A negative value leaves the key absent, which is a different case from a stored best of 0.
    if (c.storedBest >= 0) w.store.setInt("BestScore", c.storedBest);
    Screen s = build(w);
    open(s);
    EXPECT_EQ(s.d->NewSticker->activeSelf(), c.badge);
    // The default of -1 tells a missing entry from a stored score.
    EXPECT_EQ(w.store.getInt("BestScore", -1), c.bestAfter);
    EXPECT_EQ(text(s.d->bestScoreText), std::to_string(c.bestAfter));
}

// The pair 80 and 81 against a stored 80 pins the comparison as strictly greater: a tie gives no
// badge.
INSTANTIATE_TEST_SUITE_P(Cases, BestScoreTest,
                         ::testing::Values(BestCase{"EqualIsNoRecord", 80, 80, false, 80},
                                           BestCase{"GreaterIsARecord", 80, 81, true, 81},
                                           BestCase{"LowerKeepsTheBest", 80, 12, false, 80},
                                           BestCase{"FirstRunStoresItsScore", -1, 35, true, 35}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultsTest, FirstRunScoringZeroShowsZeroWithoutBadge) {
    HeadlessWorld w;
    Screen s = build(w);
    open(s);
    EXPECT_FALSE(s.d->NewSticker->activeSelf());
    EXPECT_EQ(text(s.d->bestScoreText), "0");
    // A score of 0 does not beat the absent best, so nothing may be written. Reading the value
    // could not show this, as a missing entry and a stored 0 would look alike.
    EXPECT_FALSE(w.store.hasKey("BestScore"));
}

// The checkpoints fall at 0.5 s, with the distance still counting, at 2.2 s, after two counts of 1
// s each, and at 3.8 s, when both buttons are at rest. Changing a duration in the displayer means
// moving these steps too.
TEST_F(ResultsTest, CountUpEndsOnTheOpeningsTextsThenTheButtonsComeIn) {
    exampleRun();
    HeadlessWorld w;
    Screen s = build(w);
    // The rest positions have to be read before opening, because the opening moves the buttons
    // down.
    const glm::vec3 playRest = s.d->playAgainButton->transform().localPosition();
    const glm::vec3 menuRest = s.d->mainMenuButton->transform().localPosition();
    int ads = 0;
    EndScoreDisplayer::showFullScreenAd.add(this, [&](const void* sender, const engine::EventArgs&) {
        EXPECT_EQ(sender, nullptr);
        ++ads;
    });

    open(s);
    // The buttons wait out of sight while the numbers count.
    EXPECT_LT(s.d->playAgainButton->transform().localPosition().y, playRest.y - 1.0f);
    EXPECT_LT(s.d->mainMenuButton->transform().localPosition().y, menuRest.y - 1.0f);
    w.seconds(0.5);
    const std::string midway = text(s.d->distancetext);
    EXPECT_TRUE(midway.ends_with("km")) << midway << ": counted in the opening's unit";
    EXPECT_NE(midway, "12.34km") << "half a second in, the distance is still counting";
    // The clip lasts 50 ms, so one play begun at the opening would be over by now; the tick has to
    // be sounding again during the count.
    EXPECT_TRUE(s.sound->gameObject().getComponent<engine::AudioSource>()->isPlaying()) << "the coin tick";

    w.seconds(1.7);  // both counts are over (1 s each)
    EXPECT_EQ(text(s.d->distancetext), "12.34km") << "the count ends where the opening began";
    EXPECT_EQ(text(s.d->overTakesText), "7");
    EXPECT_EQ(text(s.d->overTakeCashText), "140") << "each overtake pays 20, as the cash column says";
    EXPECT_EQ(text(s.d->bestScoreText), "80");
    // The ad request belongs to the buttons' entrance, so it must still be unsent when the counts
    // end and be sent exactly once by the next checkpoint.
    EXPECT_EQ(ads, 0);

    w.seconds(1.6);  // the entrance: play again over 0.5 s, main menu 0.6 s later over 0.5 s
    EXPECT_EQ(ads, 1);
    const glm::vec3 playNow = s.d->playAgainButton->transform().localPosition();
    const glm::vec3 menuNow = s.d->mainMenuButton->transform().localPosition();
    EXPECT_NEAR(playNow.y, playRest.y, 1e-4f);
    EXPECT_NEAR(menuNow.y, menuRest.y, 1e-4f);
    EXPECT_NEAR(playNow.x, playRest.x, 1e-4f);
    EXPECT_EQ(w.store.getInt("TotalCoins"), 268) << "the count-up does not pay a second time";
}

TEST_F(ResultsTest, WithoutSoundTheRunIsStillPaidAndCounted) {
    exampleRun();
    HeadlessWorld w;
    Screen s = build(w, /*withSound=*/false);
    // The sound pointer is null in this test, and opening must still reach the payout and the
    // count.
    open(s);
    EXPECT_EQ(w.store.getInt("TotalCoins"), 268);
    EXPECT_EQ(text(s.d->bestScoreText), "80");
    EXPECT_TRUE(w.log.contains("SoundController")) << "the missing service is logged";
}

TEST_F(ResultsTest, TheCreditReachesTheNextWalletThatStarts) {
    exampleRun();
    HeadlessWorld w;
    w.store.setInt("TotalCoins", 1000);
    Screen s = build(w);
    // The wallet has to be built after this call: it takes the balance from the store when it
    // starts, and the screen has by then raised it from 1000 to 1268.
    open(s);
    // Back in the menu: the garage's wallet starts and shows the credited balance.
    auto& wallet = *buildWalletLabel(w.world, nullptr, glm::vec3(0.0f)).getComponent<TotalCoins>();
    w.frames(1);
    EXPECT_EQ(wallet.totalCoins, 1268);
    EXPECT_EQ(wallet.coinsTxt->text, "1268");
}

TEST_F(ResultsTest, BalanceAndBestScoreSurviveARestart) {
    // Declared outside both blocks so that the directory outlives the two sessions sharing it.
    testing::SaveDirectory dir;
    exampleRun();
    {
        // The block ends this session before the next one opens the same directory, so the second
        // can get its values from disk alone.
        testing::DiskSession race(dir.path());
        Screen s = build(race);
        open(s);
        race.frames(1);
    }
    resetProcessState();  // a new process: the run counters start from zero
    {
        testing::DiskSession menu(dir.path());
        auto& wallet = *buildWalletLabel(menu.world, nullptr, glm::vec3(0.0f)).getComponent<TotalCoins>();
        menu.frames(1);
        EXPECT_EQ(wallet.coinsTxt->text, "268");
        EXPECT_EQ(menu.store.getInt("BestScore"), 80);
    }
}

// The HUD finds the buttons by casting a ray from its orthographic camera and reading the hit's name.
TEST_F(ResultsTest, TheHudCameraRayHitsTheButtonsByName) {
    HeadlessWorld w;
    Screen s = build(w);
    auto& camObject = w.world.createObject("UICamera");
    camObject.transform().setPosition({0.0f, 0.0f, -10.0f});
    auto& cam = camObject.addComponent<engine::Camera>();
    cam.orthographic = true;
    cam.orthographicSize = 5.0f;
    cam.cullingMask = layers::bit(layers::Ui);
    open(s);
    // Until the entrance is over the buttons sit below their rest positions, where the ray test
    // would look for them out of view.
    w.seconds(3.5);  // after the entrance

    auto& physics = w.physics;
    const glm::vec2 screen(1280.0f, 720.0f);
    for (const char* name : {"PlayAgain", "mainmenu"}) {
        engine::GameObject& button =
            *(std::string(name) == "PlayAgain" ? s.d->playAgainButton.get() : s.d->mainMenuButton.get());
        EXPECT_EQ(button.name(), name);
        // The button's position goes to a pixel and back to a ray, the path a tap takes. The first
        // collider hit must carry the button's name, so nothing else may lie in front of it.
        const glm::vec3 pixel = cam.worldToScreenPoint(button.transform().position(), screen);
        ASSERT_GT(pixel.x, 0.0f);
        ASSERT_LT(pixel.x, screen.x);
        ASSERT_GT(pixel.y, 0.0f);
        const engine::Ray ray = cam.screenPointToRay(glm::vec2(pixel), screen);
        const auto hit = physics.raycast(ray.origin, ray.direction, 500.0f);
        ASSERT_TRUE(hit.has_value()) << name;
        EXPECT_EQ(hit->collider->gameObject().name(), name);
    }
}

TEST_F(ResultsTest, EverythingOnTheScreenIsOnTheUiLayer) {
    HeadlessWorld w;
    Screen s = build(w);
    int objects = 0;
    // The screen is never opened here, so the walk has to include inactive objects; returning true
    // keeps it going.
    s.root->visit(true, [&](engine::GameObject& g) {
        EXPECT_EQ(g.layer(), layers::Ui) << g.name();
        ++objects;
        return true;
    });
    // Without a minimum, a walk that visited nothing would pass.
    EXPECT_GT(objects, 20);
}

// The race opens an interstitial right after the screen: the numbers wait for it to close, so the
// player sees them count; the payout is made on opening either way.
TEST_F(ResultsTest, TheCountUpWaitsUntilTheInterstitialIsClosed) {
    exampleRun();
    HeadlessWorld w;
    engine::LocalAdProvider& ads = engine::installLocalAds(w.world, {0.75, true, 0.0, 0.0});
    const engine::InterstitialHandle inter = ads.createInterstitial("test");
    ads.loadInterstitial(inter, {});
    Screen s = build(w);
    // Loading takes simulated time, and the ad has to be ready before the screen opens so that
    // both can happen in the same frame.
    ASSERT_TRUE(w.until([&] { return ads.isInterstitialLoaded(inter); }));
    const glm::vec3 playRest = s.d->playAgainButton->transform().localPosition();

    open(s);
    ads.showInterstitial(inter);
    ASSERT_TRUE(ads.isInterstitialOpen());
    EXPECT_EQ(w.store.getInt("TotalCoins"), 268);
    // Longer than the 3.8 s in which the whole sequence finishes without an ad, so an unpaused
    // count would have moved the buttons by now.
    w.seconds(4.0);
    EXPECT_EQ(text(s.d->distancetext), "12.34km") << "nothing counted behind the ad";
    EXPECT_LT(s.d->playAgainButton->transform().localPosition().y, playRest.y - 1.0f);

    ads.closeInterstitial();
    // Timing starts afresh at the close: half a second in, the distance is counting, and 4 s in,
    // everything is at rest.
    w.seconds(0.5);
    EXPECT_NE(text(s.d->distancetext), "12.34km");
    w.seconds(3.5);
    EXPECT_EQ(text(s.d->distancetext), "12.34km");
    EXPECT_EQ(text(s.d->overTakesText), "7");
    EXPECT_NEAR(s.d->playAgainButton->transform().localPosition().y, playRest.y, 1e-4f);
    EXPECT_EQ(w.store.getInt("TotalCoins"), 268);
}

}  // namespace
}  // namespace game
