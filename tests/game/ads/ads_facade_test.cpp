/*
 * Runs the ad facade and the two ad holders in a headless world against a local ad provider, and
 * checks what ends up on screen, in the log and in the provider's own records. Loading a scene and
 * stepping one frame starts that scene's facade, which applies a rule chosen by build index and
 * passes calls on to the banner and interstitial holders. Those holders survive scene changes and
 * swap their handles as ads are replaced, so the tests read a handle again after each call that
 * may change it. Loading takes simulated time, so a test must step the world past the load delay
 * before it expects an ad to be visible or ready.
 */
#include <gtest/gtest.h>

#include "engine/ads/local_ad_provider.h"
#include "game/ads/admob_banner.h"
#include "game/ads/ads_controller.h"
#include "game/ads/interstitial.h"
#include "game/state/run_state.h"
#include "game/templates/ad_objects.h"
#include "support/headless_world.h"

namespace game {
namespace {

using engine::AdPosition;
using engine::BannerHandle;

// Seconds the local provider takes to load an ad. Tests step kLoad + 0.1, or 0.6 s, to be past it;
// the single frame in load() is not enough.
constexpr double kLoad = 0.5;

// Four scenes, one per build index 0..3, each with the ad objects of every scene.
struct AdsFacadeTest : ::testing::Test {
    // Must stay declared before ads, whose initialiser installs the provider into h.world.
    testsupport::HeadlessWorld h;
    engine::LocalAdProvider& ads = engine::installLocalAds(h.world, {kLoad, true, 0.0, 0.0});  // uncapped

    // The holders' once-per-process state outlives a test, so it is reset before any scene is
    // built and again on teardown. Otherwise the result would depend on which test ran earlier.
    AdsFacadeTest() {
        resetProcessState();
        for (int i = 0; i < 4; ++i)
            h.world.scenes().add("Scene" + std::to_string(i), i, [](engine::World& w) { buildAdObjects(w); });
    }
    ~AdsFacadeTest() override { resetProcessState(); }

    void load(int index) {
        h.world.loadScene(index);
        h.frames(1);  // the facade starts
    }
    // Looked up on every call because each scene brings its own facade; a reference kept across
    // load() would point at the old scene's.
    AdsController& facade() { return engine::require(AdsController::find(h.world), "facade"); }
    AdmobBanner& bannerHolder() {
        return engine::require(
            engine::require(h.world.find("AdmobBanner"), "banner object").getComponent<AdmobBanner>(),
            "banner holder");
    }
    Interstitial& interHolder() {
        return engine::require(
            engine::require(h.world.find("Interstitial"), "interstitial object").getComponent<Interstitial>(),
            "interstitial holder");
    }
    // An empty result means no banner is on screen at all, which is how the race case is checked.
    std::vector<AdPosition> visiblePositions() {
        std::vector<AdPosition> out;
        for (BannerHandle b : ads.visibleBanners()) out.push_back(ads.banner(b)->position);
        return out;
    }
};

struct SceneRuleCase {
    int index;
    std::vector<AdPosition> visible;
    bool interstitialShown;
};

// Inherits the fixture and adds the parameter, so each build index runs in a fresh world.
class AdsSceneRuleTest : public AdsFacadeTest, public ::testing::WithParamInterface<SceneRuleCase> {};

TEST_P(AdsSceneRuleTest, ThePerSceneRuleByBuildIndex) {
    const SceneRuleCase& c = GetParam();
    load(1);                 // a banner on screen first, so that hiding it shows
    h.seconds(kLoad + 0.1);  // and the holders' first interstitial has loaded
    ASSERT_EQ(visiblePositions(), std::vector<AdPosition>{AdPosition::TopCenter});
    // The first load(1) also logs, so clearing here makes the count below cover the second load
    // alone.
    h.log.clear();
    // For index 3 the visible list goes from one TopCenter banner to none; for index 0 it must
    // stay as it was, which shows that nothing was hidden.
    load(c.index);
    h.seconds(kLoad + 0.1);
    EXPECT_EQ(visiblePositions(), c.visible);
    EXPECT_EQ(ads.isInterstitialOpen(), c.interstitialShown);
    EXPECT_EQ(h.log.count("Showing Admob Interstitial"), c.interstitialShown ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    BuildIndices, AdsSceneRuleTest,
    ::testing::Values(SceneRuleCase{0, {AdPosition::TopCenter}, false},  // any other index: nothing
                      SceneRuleCase{1, {AdPosition::TopCenter}, false},  // a new top-centre banner
                      SceneRuleCase{2, {AdPosition::TopCenter}, true},   // the interstitial; banner untouched
                      SceneRuleCase{3, {}, false}),                      // the race hides the banner
    [](const auto& info) { return "Index" + std::to_string(info.param.index); });

TEST_F(AdsFacadeTest, IndexTwoShowsTheLoadedInterstitialAndRequestsANewOneAtOnce) {
    load(0);
    h.seconds(kLoad + 0.1);
    // Read before load(2), because showing the interstitial makes the holder move on to a new
    // handle.
    const engine::InterstitialHandle first = interHolder().handle();
    ASSERT_TRUE(ads.isInterstitialLoaded(first));
    load(2);
    EXPECT_TRUE(ads.isInterstitialOpen());
    const engine::InterstitialHandle next = interHolder().handle();
    EXPECT_NE(next, first);
    // No time has been stepped beyond load()'s one frame, so a count of 1 here means the request
    // went out with the show, not when the ad was closed.
    EXPECT_EQ(ads.interstitial(next)->loadsRequested, 1);
    EXPECT_EQ(ads.interstitial(next)->unitId, ads.interstitial(first)->unitId);
    EXPECT_FALSE(h.log.contains("Not Loaded AdmobInter"));
}

TEST_F(AdsFacadeTest, ANewBannerReplacesTheOldOneAndOnlyTheNewestIsShown) {
    load(0);
    facade().ShowAdmobBannerTopCentre();
    const BannerHandle top = bannerHolder().view();
    // Called before the top-centre banner has had time to load, so the wait below also shows that
    // a replaced banner doesn't appear once its load time has passed.
    facade().ShowAdmobBannerBottomRight();
    const BannerHandle bottom = bannerHolder().view();
    h.seconds(kLoad + 0.1);
    EXPECT_NE(top, bottom);
    EXPECT_FALSE(ads.banner(top)->shown);
    EXPECT_EQ(visiblePositions(), std::vector<AdPosition>{AdPosition::BottomRight});
    EXPECT_EQ(ads.banner(bottom)->size, engine::AdSize::banner());
    EXPECT_TRUE(ads.banner(bottom)->lastRequest.isDefault());
    facade().HideAdmobBanner();
    EXPECT_TRUE(ads.visibleBanners().empty());
}

TEST_F(AdsFacadeTest, ShowingAnInterstitialThatHasNotLoadedLogsBothLinesAndRequestsAnother) {
    load(0);
    // Only one frame has run since the scene loaded, well short of 0.5 s, so this interstitial is
    // still loading when it is asked for.
    const engine::InterstitialHandle first = interHolder().handle();
    h.log.clear();
    facade().showAdmobInter();
    EXPECT_EQ(h.log.lines(),
              (std::vector<std::string>{"Showing Admob Interstitial", "Not Loaded AdmobInter"}));
    EXPECT_FALSE(ads.isInterstitialOpen());
    const engine::InterstitialHandle next = interHolder().handle();
    EXPECT_NE(next, first);
    EXPECT_EQ(ads.interstitialCount(), 2u);
    h.seconds(kLoad + 0.1);
    EXPECT_TRUE(ads.isInterstitialLoaded(next));
}

TEST_F(AdsFacadeTest, HoldersAreMadeOncePerProcessAndLaterCopiesVanish) {
    load(0);
    // Raw pointers kept across two scene changes: comparing them later proves the same objects
    // survived, not just that one of each exists.
    AdmobBanner* banner = &bannerHolder();
    Interstitial* inter = &interHolder();
    load(3);
    load(1);
    h.frames(1);
    EXPECT_EQ(h.world.findObjectsOfType<AdmobBanner>(true), std::vector<AdmobBanner*>{banner});
    EXPECT_EQ(h.world.findObjectsOfType<Interstitial>(true), std::vector<Interstitial*>{inter});
    EXPECT_EQ(h.world.findObjectsOfType<AdsController>(true).size(), 1u) << "the facade is the scene's own";
    int topRight = 0;
    // Banner ids run from 1 to bannerCount() and replaced banners stay readable, so this counts
    // every banner ever requested, not just those on screen.
    for (std::uint64_t id = 1; id <= ads.bannerCount(); ++id)
        topRight += ads.banner(BannerHandle{id})->position == AdPosition::TopRight;
    EXPECT_EQ(topRight, 1) << "the first banner is requested once per process";
    // Three scene loads with two holders each give 6 wakes; the four later copies go before they
    // start, which leaves 2 starts.
    EXPECT_EQ(h.log.count("Awake"), 6) << "every copy wakes and says so";
    EXPECT_EQ(h.log.count("Start"), 2) << "only the surviving holders start";
}

TEST_F(AdsFacadeTest, MessagesByNameReachTheirReceiversAndUnknownOnesChangeNothing) {
    load(0);
    h.seconds(kLoad + 0.1);
    engine::GameObject& bannerObject = bannerHolder().gameObject();
    EXPECT_TRUE(bannerObject.sendMessage("ShowAdmobBanner"));
    EXPECT_EQ(visiblePositions(), std::vector<AdPosition>{AdPosition::TopRight});
    EXPECT_TRUE(facade().gameObject().sendMessage("HideAdmobBanner"));
    EXPECT_TRUE(ads.visibleBanners().empty());

    const std::size_t banners = ads.bannerCount(), inters = ads.interstitialCount();
    h.log.clear();
    // Three targets times two messages: all six sends must report no receiver, and the counts and
    // cleared log below must stay unchanged.
    for (engine::GameObject* target : {&bannerObject, &interHolder().gameObject(), &facade().gameObject()})
        for (const char* message : {"ShowHeyZap", "AdmobInterShow"})
            EXPECT_FALSE(target->sendMessage(message));
    h.frames(1);
    EXPECT_EQ(ads.bannerCount(), banners);
    EXPECT_EQ(ads.interstitialCount(), inters);
    EXPECT_FALSE(ads.isInterstitialOpen());
    EXPECT_TRUE(ads.visibleBanners().empty());
    EXPECT_TRUE(h.log.lines().empty());
}

TEST_F(AdsFacadeTest, AFacadeWithoutHoldersSkipsBannerCallsAndFailsTheInterstitialStepSoftly) {
    // Index 5 lies outside the fixture's 0 to 3, and this scene holds a facade alone. No other
    // scene is loaded first, so no surviving holder can be found.
    h.world.scenes().add(
        "Bare", 5, [](engine::World& w) { w.createObject("AdsController").addComponent<AdsController>(); });
    h.world.loadScene("Bare");
    h.frames(1);
    h.log.clear();
    AdsController& f = facade();
    h.world.guard(&f, "test", [&] {
        f.HideAdmobBanner();
        f.ShowAdmobBannerTopCentre();
        // ShowOrbixAd comes last on purpose: a banner call that failed would end the lambda early,
        // and its log line would be missing below.
        f.ShowAdmobBannerTopRight();
        f.ShowOrbixAd();
    });
    EXPECT_EQ(h.log.lines(), std::vector<std::string>{"ShowOrbixAd"});
    EXPECT_EQ(ads.bannerCount(), 0u);
    // Unlike the banner calls, this one fails without a holder; guard turns the failure into a
    // false return instead of letting it end the test.
    EXPECT_FALSE(h.world.guard(&f, "test", [&] { f.showAdmobInter(); }));
}

// Doesn't use the fixture, which would install a provider, so it has to reset the process state
// itself at both ends.
TEST(AdsWithoutNetworkTest, HoldersAndFacadeRunInAWorldWithNoAdNetwork) {
    engine::Log::Capture log;
    engine::World world;  // no services at all
    resetProcessState();
    world.scenes().add("Menu", 1, [](engine::World& w) { buildAdObjects(w); });
    world.loadScene("Menu");
    world.step(1.0 / 60.0);
    AdsController* f = AdsController::find(world);
    ASSERT_NE(f, nullptr);
    f->HideAdmobBanner();  // before any banner exists: nothing
    f->ShowAdmobBannerBottomRight();
    f->showAdmobInter();
    // With no network an interstitial can never become loaded, so showing it takes the not-loaded
    // path once and nothing fails.
    EXPECT_EQ(log.count("Not Loaded AdmobInter"), 1);
    EXPECT_EQ(log.count("Awake"), 2);
    EXPECT_EQ(log.count("Start"), 2);
    resetProcessState();
}

}  // namespace
}  // namespace game
