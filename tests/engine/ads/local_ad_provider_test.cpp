/*
 * Runs the local ad provider inside worlds stepped by hand and checks what a caller can observe:
 * fill state, visible banners, pointer capture, overlay drawing, layout and the interstitial cap.
 * Loads need simulated seconds to finish, and the effects of fed input, the overlay content and
 * the screen inset are checked after a further frame. The fixture turns the cap off so that an
 * interstitial can open as soon as it has loaded, while the cap tests build their own worlds with
 * other options.
 */
#include "engine/ads/local_ad_provider.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "engine/render/overlay_2d.h"
#include "engine/render/screen.h"
#include "support/headless_world.h"

namespace engine {
namespace {

// The tests that expect a finished load wait 0.05 s longer than this, 0.8 s in all, so that
// rounding to whole frames cannot leave it just short.
constexpr double kLoad = 0.75;

// A headless world with every engine service (input, screen 1280 x 720, overlay; no renderer), and a
// network without a frequency cap (the cap has its own tests below).
struct LocalAdsTest : ::testing::Test {
    testsupport::HeadlessWorld h;
    // Members initialise in declaration order: the world must exist before the provider is
    // installed in it, and the provider before the AdNetwork service is looked up. The last two
    // options are the quiet start and the gap between interstitials, both zero here.
    LocalAdProvider& ads = installLocalAds(h.world, {kLoad, true, 0.0, 0.0});
    AdNetwork& network = h.world.service<AdNetwork>();

    // Steps the world for 0.8 s, so other pending loads move on too and components in the world
    // get their updates.
    InterstitialHandle loadedInterstitial() {
        InterstitialHandle i = network.createInterstitial("unit-i");
        network.loadInterstitial(i, AdRequest::defaults());
        h.seconds(kLoad + 0.05);
        return i;
    }
    // Leaves the button held; without a release in between, a second call would not be a new
    // press.
    void press(glm::vec2 at) {
        h.input.feedPointerButton(true, at);
        h.frames(1);
    }
    void release(glm::vec2 at) {
        h.input.feedPointerButton(false, at);
        h.frames(1);
    }
};

TEST_F(LocalAdsTest, LoadsCompleteAfterTheDelayInUnscaledTimeEvenWhilePaused) {
    h.world.setTimeScale(0.0);  // the pause shows interstitials: loads must still finish
    InterstitialHandle i = network.createInterstitial("unit-i");
    BannerHandle b = network.createBanner("unit-b", AdSize::banner(), AdPosition::TopRight);
    network.loadInterstitial(i, AdRequest::defaults());
    network.loadBanner(b, AdRequest::defaults());
    network.showBanner(b);
    // Checks at 0.65 s and again at 0.80 s put the 0.75 s delay between them, so both an early and
    // a late fill fail.
    h.seconds(kLoad - 0.1);
    EXPECT_FALSE(network.isInterstitialLoaded(i));
    EXPECT_TRUE(ads.visibleBanners().empty()) << "a shown banner stays empty until its load fills it";
    h.seconds(0.15);
    EXPECT_TRUE(network.isInterstitialLoaded(i));
    EXPECT_EQ(ads.visibleBanners(), std::vector<BannerHandle>{b});
    EXPECT_EQ(ads.interstitial(i)->unitId, "unit-i");
    EXPECT_TRUE(ads.interstitial(i)->lastRequest.isDefault());
}

TEST(LocalAdsNoFillTest, WithoutInventoryNothingEverLoads) {
    testsupport::HeadlessWorld h;
    AdNetwork& network = installLocalAds(h.world, {kLoad, false});
    InterstitialHandle i = network.createInterstitial("unit-i");
    network.loadInterstitial(i, AdRequest::defaults());
    h.seconds(5.0);
    EXPECT_FALSE(network.isInterstitialLoaded(i));
    // Capturing here would take the pointer from the game with no ad on screen to close.
    network.showInterstitial(i);
    EXPECT_FALSE(network.capturesPointer());
}

TEST_F(LocalAdsTest, ShowAndHideOfBannersAndTheOneUseOfAnInterstitial) {
    BannerHandle top = network.createBanner("b", AdSize::banner(), AdPosition::TopCenter);
    BannerHandle bottom = network.createBanner("b", AdSize::banner(), AdPosition::BottomRight);
    network.loadBanner(top, {});
    network.loadBanner(bottom, {});
    network.showBanner(top);
    network.showBanner(bottom);
    h.seconds(kLoad + 0.05);
    // The comparison covers the order of the list as well as its content.
    EXPECT_EQ(ads.visibleBanners(), (std::vector<BannerHandle>{top, bottom}));
    network.hideBanner(top);
    EXPECT_EQ(ads.visibleBanners(), std::vector<BannerHandle>{bottom});
    network.hideBanner(BannerHandle{});  // calls with no handle are ignored
    network.showBanner(BannerHandle{99});

    InterstitialHandle unloaded = network.createInterstitial("i");
    network.showInterstitial(unloaded);
    EXPECT_FALSE(ads.isInterstitialOpen()) << "an interstitial that has not loaded does not show";

    InterstitialHandle i = loadedInterstitial();
    network.showInterstitial(i);
    EXPECT_TRUE(ads.isInterstitialOpen());
    EXPECT_TRUE(network.capturesPointer());
    EXPECT_FALSE(network.isInterstitialLoaded(i)) << "showing uses the ad up";
    network.loadInterstitial(i, {});
    // Waits out the whole delay, so that the false below cannot come from a load that is merely
    // still running.
    h.seconds(kLoad + 0.05);
    EXPECT_FALSE(network.isInterstitialLoaded(i)) << "a used interstitial cannot be refilled";
}

// Closing an open interstitial: only a press on the close button or Escape closes it, and the press that
// opened it (same frame) cannot.
struct CloseCase {
    const char* what;
    bool onClose;      // press position: the close button, else the middle of the ad
    bool escape;       // press Escape instead of the pointer
    bool inOpenFrame;  // the input arrives in the frame the ad opens
    bool closes;
};

// Each case gets a fixture of its own, so an ad that stays open in one case cannot affect the
// next.
class LocalAdsCloseTest : public LocalAdsTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(LocalAdsCloseTest, ClosesOnlyByItsButtonOrEscape) {
    const CloseCase c = GetParam();
    InterstitialHandle i = loadedInterstitial();
    const glm::vec2 screen = h.world.service<Screen>().size();
    const glm::vec2 at = c.onClose ? interstitialCloseRect(screen).center() : screen * 0.5f;
    // For input that comes later, the ad opens and one frame passes first, which puts the opening
    // and the input in different frames.
    if (!c.inOpenFrame) {
        network.showInterstitial(i);
        h.frames(1);
    }
    if (c.escape)
        h.input.feedKey(Key::Escape, true);
    else
        h.input.feedPointerButton(true, at);
    // Input is already fed but no frame has run, so opening and input share one frame. A tap on
    // the close button then has to leave the ad open, although the same tap a frame later closes
    // it.
    if (c.inOpenFrame) network.showInterstitial(i);  // before the provider reads this frame's input
    h.frames(1);
    EXPECT_EQ(!ads.isInterstitialOpen(), c.closes) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, LocalAdsCloseTest,
                         ::testing::Values(CloseCase{"tap on close", true, false, false, true},
                                           CloseCase{"tap on the ad body", false, false, false, false},
                                           CloseCase{"Escape", false, true, false, true},
                                           CloseCase{"tap of the opening frame", true, false, true, false},
                                           CloseCase{"Escape of the opening frame", false, true, true,
                                                     false}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must be unique within the suite: "tap on close"
                             // becomes "taponclose".
                             std::string name;
                             for (const char* p = info.param.what; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             // Two descriptions that differ only in spaces or punctuation would
                             // end up as the same name.
                             return name;
                         });

// What a button under the ad would see: the capture state in its own update, on press and release.
struct PointerProbe : Behaviour {
    // Must be set before the first frame is stepped, because update uses it without a null check.
    const AdNetwork* network = nullptr;
    int pressesSeen = 0, releasesSeen = 0;
    void update() override {
        const Input& in = world().service<Input>();
        // Leaving before the counters are touched makes them record only the input the game would
        // act on.
        if (network->capturesPointer()) return;
        pressesSeen += in.pointerDown();
        releasesSeen += in.pointerUp();
    }
};

TEST_F(LocalAdsTest, ThePressThatClosesStaysCapturedUntilItIsReleased) {
    auto& probe = h.world.createObject("button").addComponent<PointerProbe>();
    probe.network = &network;
    // Loading steps frames in which the probe already updates, which is why its network is set
    // first.
    network.showInterstitial(loadedInterstitial());
    h.frames(1);
    const glm::vec2 close = interstitialCloseRect(h.world.service<Screen>().size()).center();
    press(close);
    EXPECT_FALSE(ads.isInterstitialOpen());
    // The button is still down during these frames, so the capture has to outlive the ad that
    // started it.
    h.frames(3);
    EXPECT_TRUE(network.capturesPointer()) << "held after closing";
    // This one frame carries two demands: capture still holds while the probe updates, or it would
    // count the release, and it has ended once the frame is over.
    release(close);
    EXPECT_EQ(probe.pressesSeen, 0);
    EXPECT_EQ(probe.releasesSeen, 0) << "the release of the closing tap reached the game";
    EXPECT_FALSE(network.capturesPointer());
    press(close);
    release(close);
    EXPECT_EQ(probe.pressesSeen, 1) << "the next tap is the game's again";
    EXPECT_EQ(probe.releasesSeen, 1);
}

TEST_F(LocalAdsTest, DrawsShownBannersAndTheOpenInterstitialOnTheOverlay) {
    BannerHandle b = network.createBanner("b", AdSize::banner(), AdPosition::TopCenter);
    network.loadBanner(b, {});
    network.showBanner(b);
    h.seconds(kLoad + 0.05);
    const Overlay2D& overlay = h.world.service<Overlay2D>();
    // 1280 x 720: 1.5 pixels per dp, so a 480 x 75 panel centred on the top edge.
    const AdRect expected = bannerRect(AdPosition::TopCenter, AdSize::banner(), {1280, 720});
    // The scale of 1.5 turns 320 x 50 into 480 x 75. The left edge is (1280 - 480) / 2 = 400 and
    // the lower edge 720 - 75 = 645, since y grows upward.
    EXPECT_EQ(expected.min, glm::vec2(400, 645));
    EXPECT_EQ(expected.size(), glm::vec2(480, 75));
    ASSERT_FALSE(overlay.commands().empty());
    // Overlay rectangles hold position and size, unlike AdRect with its min and max corners.
    EXPECT_EQ(overlay.commands().front().rect, glm::vec4(400, 645, 480, 75));

    network.showInterstitial(loadedInterstitial());
    h.frames(1);
    bool fullScreen = false, closeLabel = false;
    // Looks through all the commands, so the test does not depend on how many the interstitial
    // draws or in which order.
    for (const auto& c : overlay.commands()) {
        fullScreen |= c.kind == Overlay2D::Kind::Fill && c.rect == glm::vec4(0, 0, 1280, 720);
        closeLabel |=
            c.kind == Overlay2D::Kind::Text && overlay.textOf(c).find("Close") != std::string_view::npos;
    }
    EXPECT_TRUE(fullScreen);
    EXPECT_TRUE(closeLabel);
    network.hideBanner(b);
    ads.closeInterstitial();
    // The overlay is read after another frame, when nothing is left to draw and the earlier
    // commands must be gone.
    h.frames(1);
    EXPECT_TRUE(overlay.commands().empty());
}

TEST(LocalAdsHeadlessTest, RunsOnABareWorldWithoutInputScreenOrRenderer) {
    World world;
    LocalAdProvider& ads = installLocalAds(world, {0.5, true});
    // The second call returns the existing provider but must still apply its options: its zero cap
    // times are what let the interstitial open below, long before the default three minutes.
    EXPECT_EQ(&installLocalAds(world, {0.5, true, 0.0, 0.0}), &ads) << "one network per world";
    InterstitialHandle i = ads.createInterstitial("i");
    ads.loadInterstitial(i, {});
    BannerHandle b = ads.createBanner("b", AdSize::banner(), AdPosition::BottomRight);
    ads.loadBanner(b, {});
    ads.showBanner(b);
    // 40 frames at 60 per second are about 0.67 s, past the 0.5 s load delay.
    for (int f = 0; f < 40; ++f) world.step(1.0 / 60.0);
    EXPECT_TRUE(ads.isInterstitialLoaded(i));
    ads.showInterstitial(i);
    for (int f = 0; f < 5; ++f) world.step(1.0 / 60.0);
    EXPECT_TRUE(ads.isInterstitialOpen()) << "nothing to close it with";
    EXPECT_EQ(ads.visibleBanners(), std::vector<BannerHandle>{b});
    // The provider must cope with a missing overlay, not add one to the world itself.
    EXPECT_EQ(world.findService<Overlay2D>(), nullptr);
}

TEST(AdLayoutTest, BannersSitAtTheirCornersScaledForTheScreenAndInsideIt) {
    struct Case {
        AdPosition position;
        glm::vec2 screen;
        glm::vec2 min, size;
    };
    // The sizes fit a scale of the shorter screen side over 480, with 1 as the least. For 1920 x
    // 1080 that is 2.25: 320 x 50 becomes 720 x 112.5, with its left edge at 1920 - 720 = 1200 and
    // its lower edge at 1080 - 112.5 = 967.5.
    const Case cases[] = {
        {AdPosition::TopCenter, {800, 480}, {240, 430}, {320, 50}},
        {AdPosition::TopRight, {800, 480}, {480, 430}, {320, 50}},
        {AdPosition::BottomRight, {800, 480}, {480, 0}, {320, 50}},
        {AdPosition::TopRight, {1920, 1080}, {1200, 967.5f}, {720, 112.5f}},
        {AdPosition::TopCenter, {300, 600}, {0, 550}, {300, 50}},  // narrower than a banner: clipped to it
    };
    for (const Case& c : cases) {
        const AdRect r = bannerRect(c.position, AdSize::banner(), c.screen);
        EXPECT_EQ(r.min, c.min) << c.screen.x << "x" << c.screen.y;
        EXPECT_EQ(r.size(), c.size) << c.screen.x << "x" << c.screen.y;
    }
    // A button past the edge or too small to hit would take away the only way to close the ad by
    // pointer.
    const AdRect close = interstitialCloseRect({1280, 720});
    EXPECT_LE(close.max.x, 1280.0f);
    EXPECT_LE(close.max.y, 720.0f);
    EXPECT_GE(close.size().y, 44.0f);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(LocalAdsTest, ATopBannerReservesTheTopOfTheScreenWhileItShows) {
    Screen& screen = h.world.service<Screen>();
    BannerHandle top = network.createBanner("b", AdSize::banner(), AdPosition::TopCenter);
    BannerHandle bottom = network.createBanner("b", AdSize::banner(), AdPosition::BottomRight);
    network.loadBanner(top, {});
    network.loadBanner(bottom, {});
    // Both banners load, but only the bottom one is shown at first, so a top banner that is filled
    // yet hidden must not reserve space either.
    network.showBanner(bottom);
    h.seconds(kLoad + 0.05);
    EXPECT_EQ(screen.topInset(), 0.0f) << "a bottom banner leaves the top alone";
    network.showBanner(top);
    h.frames(1);
    const AdRect r = bannerRect(AdPosition::TopCenter, AdSize::banner(), screen.size());
    EXPECT_FLOAT_EQ(screen.topInset(), screen.size().y - r.min.y);
    // At 1280 x 720 the banner spans x from 400 to 880. The range 390 to 410 crosses its left edge
    // and gets the full 75, while 0 to 399 stops one pixel short and gets 0.
    EXPECT_FLOAT_EQ(screen.topInset(r.min.x - 10.0f, r.min.x + 10.0f), screen.size().y - r.min.y);
    EXPECT_EQ(screen.topInset(0.0f, r.min.x - 1.0f), 0.0f) << "the corners beside the banner stay free";
    network.hideBanner(top);
    h.frames(1);
    EXPECT_EQ(screen.topInset(), 0.0f);
}

// The default cap: nothing in the game's first 3 minutes, then one interstitial per 3 minutes, counted
// on the frames' unscaled time (a paused game's minutes count, a fast-forwarded one's do not).
TEST(LocalAdsCapTest, OneInterstitialPerThreeMinutesAndNoneInTheFirstThree) {
    testsupport::HeadlessWorld h;
    LocalAdProvider& ads = installLocalAds(h.world);
    h.world.setTimeScale(0.0);  // the pause menu: its minutes are the player's too
    InterstitialHandle first = ads.createInterstitial("i");
    ads.loadInterstitial(first, {});
    h.seconds(kLoad + 0.05);
    // The loaded field tells that the ad has arrived; isInterstitialLoaded also asks whether the
    // cap lets it show now.
    EXPECT_TRUE(ads.interstitial(first)->loaded) << "the load itself goes on";
    EXPECT_FALSE(ads.isInterstitialLoaded(first)) << "but the game is too young for an advert";
    // The refused show must not use the ad up: the same handle opens once three minutes have
    // passed.
    ads.showInterstitial(first);
    EXPECT_FALSE(ads.isInterstitialOpen());

    // Subtracting the time already run brings the clock to about 179 s; the 1.1 s that follow
    // carry it just over the 180 s limit.
    h.seconds(179.0 - h.world.time().unscaledTime);
    EXPECT_FALSE(ads.isInterstitialLoaded(first));
    h.seconds(1.1);
    ASSERT_TRUE(ads.isInterstitialLoaded(first)) << "3 minutes in";
    ads.showInterstitial(first);
    ASSERT_TRUE(ads.isInterstitialOpen());
    ads.closeInterstitial();
    // No frame runs between the show and this line, so this is also the time at which the gap
    // starts.
    const double shownAt = ads.clockSeconds();

    InterstitialHandle second = ads.createInterstitial("i");
    ads.loadInterstitial(second, {});
    h.seconds(170.0);
    EXPECT_FALSE(ads.isInterstitialLoaded(second)) << "within 3 minutes of the last one";
    ads.showInterstitial(second);
    EXPECT_FALSE(ads.isInterstitialOpen());
    h.seconds(shownAt + 180.05 - ads.clockSeconds());
    EXPECT_TRUE(ads.isInterstitialLoaded(second));
}

// A setting: the gap and the quiet start are options, and the clock is the sum of the frames' times.
TEST(LocalAdsCapTest, TheCapFollowsItsSettingsOnTheFramesOwnTimes) {
    World world;
    // Here the quiet start is 10 s and the gap 20 s; different values show which of the two is in
    // force.
    LocalAdProvider& ads = installLocalAds(world, {0.5, true, 10.0, 20.0});
    InterstitialHandle i = ads.createInterstitial("i");
    ads.loadInterstitial(i, {});
    for (int f = 0; f < 9; ++f) world.step(1.0);  // nine long frames: 9 s of the game's clock
    // Whole seconds add up exactly in a double. A clock that shortened long frames would fall
    // behind 9.
    EXPECT_DOUBLE_EQ(ads.clockSeconds(), 9.0);
    EXPECT_TRUE(ads.interstitialCapped());
    world.step(1.0);
    ASSERT_TRUE(ads.isInterstitialLoaded(i));
    ads.showInterstitial(i);
    ads.closeInterstitial();
    InterstitialHandle j = ads.createInterstitial("i");
    ads.loadInterstitial(j, {});
    // The ad was shown at 10 s, so the gap ends at 30 s. These frames reach 29 s, long after the
    // 0.5 s load, which leaves the cap as the only thing holding the ad back.
    for (int f = 0; f < 19; ++f) world.step(1.0);
    EXPECT_FALSE(ads.isInterstitialLoaded(j));
    world.step(1.0);
    EXPECT_TRUE(ads.isInterstitialLoaded(j));
}

}  // namespace
}  // namespace engine
