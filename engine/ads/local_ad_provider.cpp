/*
 * Simulates an ad network inside the process, with timers standing in for loads and flags standing
 * in for served ads. Create calls append a record and hand back its position plus one as the
 * handle; load calls start a countdown, which update() runs down until the ad counts as filled or
 * loaded. The show calls only set state, and draw(), run from lateUpdate(), turns that state into
 * overlay shapes. Within a frame update() must come before endFrame(), because endFrame() clears
 * the opening-frame and pointer-capture flags that input handling relies on.
 */
#include "engine/ads/local_ad_provider.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/color.h"
#include "engine/render/font.h"
#include "engine/render/overlay_2d.h"
#include "engine/render/screen.h"

namespace engine {

namespace {
// Not Screen::of(): adding a service while the world walks its services would invalidate the walk.
glm::vec2 screenSize(const World& world) {
    const Screen* screen = world.findService<Screen>();
    // Without a Screen service the size of a default-constructed Screen is used, so layout and hit
    // tests still get a usable size.
    return screen ? screen->size() : Screen().size();
}
}  // namespace

LocalAdProvider::LocalAdProvider(LocalAdOptions options)
    : options_(options), nextInterstitialAt_(options.firstInterstitialAfterSeconds) {}

void LocalAdProvider::setOptions(LocalAdOptions options) {
    options_ = options;
    // The first-interstitial time counts from clock zero, not from this call: setting 60 when the
    // clock reads 100 lifts the cap at once. After the first one is shown, the time already
    // computed stands and a new gap counts from the next show.
    if (!servedInterstitial_) nextInterstitialAt_ = options.firstInterstitialAfterSeconds;
}

LocalAdProvider::BannerView* LocalAdProvider::find(BannerHandle h) {
    // Ids are index + 1, so id 3 is banners_[2]; id 0 and ids past the end give null. The pointer
    // holds only until the next createBanner(), since push_back may move the elements.
    return h && h.id <= banners_.size() ? &banners_[h.id - 1] : nullptr;
}
LocalAdProvider::InterstitialAd* LocalAdProvider::find(InterstitialHandle h) {
    return h && h.id <= interstitials_.size() ? &interstitials_[h.id - 1] : nullptr;
}
const LocalAdProvider::BannerView* LocalAdProvider::banner(BannerHandle h) const {
    return h && h.id <= banners_.size() ? &banners_[h.id - 1] : nullptr;
}
const LocalAdProvider::InterstitialAd* LocalAdProvider::interstitial(InterstitialHandle h) const {
    return h && h.id <= interstitials_.size() ? &interstitials_[h.id - 1] : nullptr;
}

// ---------------------------------------------------------------- banners

BannerHandle LocalAdProvider::createBanner(std::string unitId, AdSize size, AdPosition position) {
    BannerView v;
    v.unitId = std::move(unitId);
    v.size = size;
    v.position = position;
    banners_.push_back(std::move(v));
    // Read after the push, so the first banner gets id 1 and 0 stays free to mean none.
    return BannerHandle{banners_.size()};
}

void LocalAdProvider::loadBanner(BannerHandle h, const AdRequest& request) {
    BannerView* v = find(h);
    if (!v) return;
    ++v->loadsRequested;
    v->lastRequest = request;
    // A reload keeps the current creative on screen until the new one arrives.
    v->loadRemaining = options_.loadSeconds;
}

void LocalAdProvider::showBanner(BannerHandle h) {
    if (BannerView* v = find(h)) v->shown = true;
}

void LocalAdProvider::hideBanner(BannerHandle h) {
    if (BannerView* v = find(h)) v->shown = false;
}

std::vector<BannerHandle> LocalAdProvider::visibleBanners() const {
    std::vector<BannerHandle> out;
    for (std::size_t i = 0; i < banners_.size(); ++i)
        if (banners_[i].shown && banners_[i].filled) out.push_back(BannerHandle{i + 1});
    return out;
}

// ---------------------------------------------------------------- interstitials

InterstitialHandle LocalAdProvider::createInterstitial(std::string unitId) {
    InterstitialAd ad;
    ad.unitId = std::move(unitId);
    interstitials_.push_back(std::move(ad));
    return InterstitialHandle{interstitials_.size()};
}

void LocalAdProvider::loadInterstitial(InterstitialHandle h, const AdRequest& request) {
    InterstitialAd* ad = find(h);
    if (!ad || ad->used || ad->loaded) return;  // a used ad cannot be refilled; a loaded one needs nothing
    ++ad->loadsRequested;
    ad->lastRequest = request;
    // Asking again during a load restarts the delay: with 0.75 s, a second request after 0.5 s
    // completes 1.25 s after the first.
    ad->loadRemaining = options_.loadSeconds;
}

bool LocalAdProvider::isInterstitialLoaded(InterstitialHandle h) const {
    const InterstitialAd* ad = interstitial(h);
    // The cap hides a finished load without discarding it, so this turns true once the cap passes,
    // with no new request.
    return ad && ad->loaded && !ad->used && !interstitialCapped();
}

void LocalAdProvider::showInterstitial(InterstitialHandle h) {
    InterstitialAd* ad = find(h);
    // A refused show changes nothing, so a loaded ad held back by the cap or by another open ad
    // can still be shown later.
    if (!ad || !ad->loaded || ad->used || open_ || interstitialCapped()) return;
    // The gap runs from opening, not closing: shown at 200 s with a gap of 180 s, the next is
    // possible from 380 s.
    nextInterstitialAt_ = clock_ + options_.interstitialGapSeconds;
    servedInterstitial_ = true;
    ad->used = true;
    ad->loaded = false;
    open_ = true;
    openedThisFrame_ = true;
}

void LocalAdProvider::closeInterstitial() {
    // Leaves captureUntilRelease_ alone, so the press that closed the ad stays captured until
    // endFrame() sees it released.
    open_ = false;
}

// ---------------------------------------------------------------- frame

void LocalAdProvider::advanceLoads(double dt) {
    auto advance = [&](double& remaining, bool& done) {
        // A negative remainder means no load is in flight. With fill off the countdown freezes
        // rather than being cancelled, and goes on if later options turn fill back on.
        if (remaining < 0.0 || !options_.fill) return;
        remaining -= dt;
        // The small tolerance keeps rounding in the summed frame times from delaying completion by
        // a frame.
        if (remaining <= 1e-9) {
            remaining = -1.0;
            done = true;
        }
    };
    for (BannerView& v : banners_) advance(v.loadRemaining, v.filled);
    for (InterstitialAd& ad : interstitials_) advance(ad.loadRemaining, ad.loaded);
}

void LocalAdProvider::readInput(World& world) {
    if (!open_ || openedThisFrame_) return;
    const Input* input = world.findService<Input>();
    if (!input) return;
    if (input->pointerDown()) {
        // Whatever the press hits, it belongs to the ad until it is released.
        captureUntilRelease_ = true;
        // draw() takes the button from the same function and screen size, so the area that reacts
        // is the area shown.
        const AdRect close = interstitialCloseRect(screenSize(world));
        if (close.contains(input->pointerPosition())) closeInterstitial();
    }
    // Escape, or a game controller's B (its back button), closes it too.
    if (input->keyDown(Key::Escape) || input->gamepad().down(PadButton::B)) closeInterstitial();
}

void LocalAdProvider::update(World& world) {
    clock_ += world.time().unscaledDeltaTime;
    advanceLoads(world.time().unscaledDeltaTime);
    readInput(world);
    // Set after readInput(), so a press that has just closed the ad is still reported as captured.
    if (Input* input = world.findService<Input>()) input->setPointerCaptured(capturesPointer());
    // A banner along the top edge covers that band: top-anchored layouts move below it.
    if (Screen* screen = world.findService<Screen>()) {
        for (const BannerHandle h : visibleBanners()) {
            const BannerView& v = banners_[h.id - 1];
            if (v.position == AdPosition::BottomRight) continue;
            const AdRect r = bannerRect(v.position, v.size, screen->size());
            // The depth is measured down from the top edge: on a screen 1000 high, a banner whose
            // bottom is at 950 reserves 50.
            screen->reserveTop(r.min.x, r.max.x, screen->size().y - r.min.y);
        }
    }
}

void LocalAdProvider::lateUpdate(World& world) {
    draw(world);
}

namespace {
constexpr const char* kBannerText = "LANESPLIT  Ride further: new bikes in the Garage";
constexpr const char* kInterTitle = "LANESPLIT";
constexpr const char* kInterLine = "Nitrous and magnets are waiting in the Shop";
constexpr const char* kInterFoot = "House ad";
constexpr const char* kCloseText = "X  Close";

glm::vec4 xywh(const AdRect& r) {
    return {r.min.x, r.min.y, r.size().x, r.size().y};
}

// A panel with a border of `border` pixels.
void framedRect(Overlay2D& o, const AdRect& r, float border, const glm::vec4& edge, const glm::vec4& face) {
    o.fillRect(xywh(r), edge);
    // Each side loses one border: 320 by 50 with a border of 2 leaves a 316 by 46 face. If nothing
    // is left, only the edge colour is drawn.
    const AdRect inner{r.min + border, r.max - border};
    if (inner.size().x > 0.0f && inner.size().y > 0.0f) o.fillRect(xywh(inner), face);
}

// Largest pixel height up to `wanted` at which `text` fits in `width`.
float fittedHeight(std::string_view text, float wanted, float width) {
    // Width is taken as proportional to height: at 20 units per pixel of height, a width of 300
    // allows 15, so a wanted 16 shrinks to 15. Text of zero width skips the division.
    const float perPixel = Font::shared().lineWidth(text);
    return perPixel > 0.0f ? std::min(wanted, width / perPixel) : wanted;
}
}  // namespace

void LocalAdProvider::endFrame(World& world) {
    openedThisFrame_ = false;
    if (captureUntilRelease_) {
        const Input* input = world.findService<Input>();
        // Runs at the end of the frame, so the whole frame of the release still counts as
        // captured. Without an Input service the capture ends at once rather than sticking.
        if (!input || !input->pointerHeld()) captureUntilRelease_ = false;
    }
}

void LocalAdProvider::draw(World& world) const {
    Overlay2D* overlay = world.findService<Overlay2D>();
    if (!overlay) return;  // headless without render services: state only
    const glm::vec2 screen = screenSize(world);
    const float s = adScale(screen);
    for (const BannerHandle h : visibleBanners()) {
        const BannerView& v = banners_[h.id - 1];
        const AdRect r = bannerRect(v.position, v.size, screen);
        framedRect(*overlay, r, std::max(1.0f, 2.0f * s), rgb(0xffb703), rgb(0x14213d));
        // An "Ad" badge at the left, then the house line in the rest of the panel.
        const float pad = 6.0f * s;
        const AdRect badge{{r.min.x + pad, r.center().y - 8.0f * s},
                           {r.min.x + pad + 22.0f * s, r.center().y + 8.0f * s}};
        overlay->fillRect(xywh(badge), rgb(0xffb703));
        overlay->text(badge.center(), 11.0f * s, rgb(0x14213d), "Ad", TextAnchor::MiddleCenter);
        const float textLeft = badge.max.x + pad;
        // With s = 1 and a 320-wide banner starting at x = 0, the badge spans 6 to 28, the text
        // starts at 34 and 280 remain.
        const float width = r.max.x - pad - textLeft;
        overlay->text({textLeft, r.center().y}, fittedHeight(kBannerText, 16.0f * s, width), rgb(0xf1faee),
                      kBannerText, TextAnchor::MiddleLeft);
    }
    if (!open_) return;
    // Drawn after the banners so that the backdrop covers them.
    overlay->fillRect({0.0f, 0.0f, screen.x, screen.y}, rgb(0x0b132b));
    const AdRect card{{screen.x * 0.1f, screen.y * 0.18f}, {screen.x * 0.9f, screen.y * 0.82f}};
    framedRect(*overlay, card, 3.0f * s, rgb(0xffb703), rgb(0x1c2541));
    const float cardWidth = card.size().x * 0.9f;
    overlay->text({screen.x * 0.5f, screen.y * 0.6f}, fittedHeight(kInterTitle, screen.y * 0.14f, cardWidth),
                  rgb(0xffb703), kInterTitle, TextAnchor::MiddleCenter);
    overlay->text({screen.x * 0.5f, screen.y * 0.42f}, fittedHeight(kInterLine, screen.y * 0.055f, cardWidth),
                  rgb(0xf1faee), kInterLine, TextAnchor::MiddleCenter);
    overlay->text({screen.x * 0.5f, card.min.y + 14.0f * s}, 14.0f * s, rgb(0x8d99ae), kInterFoot,
                  TextAnchor::LowerCenter);
    const AdRect close = interstitialCloseRect(screen);
    framedRect(*overlay, close, 2.0f * s, rgb(0x14213d), rgb(0xf1faee));
    overlay->text(close.center(), fittedHeight(kCloseText, close.size().y * 0.5f, close.size().x * 0.8f),
                  rgb(0x14213d), kCloseText, TextAnchor::MiddleCenter);
}

LocalAdProvider& installLocalAds(World& world, LocalAdOptions options) {
    // A world holds one network; a second install reconfigures the first instead of replacing it
    // (replacing a service would leave the world's frame walk with a freed pointer).
    if (auto* existing = dynamic_cast<LocalAdProvider*>(world.findService<AdNetwork>())) {
        // Handles given out earlier stay valid, because the existing provider keeps its banners
        // and interstitials.
        existing->setOptions(options);
        return *existing;
    }
    if (world.findService<AdNetwork>())
        throw std::logic_error("installLocalAds: the world has another AdNetwork");
    auto provider = std::make_unique<LocalAdProvider>(options);
    // Taken before the move; moving the unique_ptr does not move the provider, so the reference
    // stays good while the world keeps the service.
    LocalAdProvider& ref = *provider;
    world.addService<AdNetwork>(std::move(provider));
    return ref;
}

}  // namespace engine
