#include "game/ui/hud_textures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <future>
#include <string>
#include <string_view>

#include "engine/render/color.h"
#include "engine/render/font.h"
#include "engine/render/texture.h"
#include "game/content/rounded_plate.h"
#include "game/content/shape_coverage.h"
#include "game/ui/style.h"

namespace game::hudtex {

namespace {

using engine::TextAnchor;
using engine::Texture;
using glm::vec2;
using glm::vec4;

using content::coverage;
using content::roundedBoxDistance;

vec4 shade(const vec4& c, float k) {
    return {glm::clamp(glm::vec3(c) * k, 0.0f, 1.0f), c.a};
}

struct FaceStyle {
    vec4 fill;
    vec4 border = engine::rgb(0xffffff, 0.9f);
    vec4 ink = engine::rgb(0xffffff);
    float radius = 0.5f;  // of the shorter half side; 1 makes a circle or a pill
    float borderPx = 5.0f;
};

// A rounded plate with a soft vertical light and a border. Pressed plates are darker and their
// contents sit lower, as if pushed in.
TexturePtr plate(int w, int h, const FaceStyle& s, bool pressed) {
    return content::roundedPlate(w, h, {s.fill, s.border, s.radius, s.borderPx, 0.36f},
                                 pressed ? 0.72f : 1.0f);
}

// Caption text centred on a plate, fitted into a share of its height and width.
void caption(Texture& t, std::string_view text, const vec4& ink, float heightShare, float yShare,
             bool pressed) {
    const glm::vec2 em = engine::Font::shared().measure(text);
    float px = static_cast<float>(t.height()) * heightShare / std::max(em.y, 1.0f);
    if (em.x > 0.0f) px = std::min(px, static_cast<float>(t.width()) * 0.78f / em.x);
    const float drop = pressed ? static_cast<float>(t.height()) * 0.03f : 0.0f;
    t.drawText(text, static_cast<float>(t.width()) * 0.5f, static_cast<float>(t.height()) * yShare - drop, px,
               ink, TextAnchor::MiddleCenter);
}

// The pixels a shape may touch: a box in texture coordinates (the whole texture when not given).
struct Area {
    vec2 min{-1e9f}, max{1e9f};
};

// Fills every pixel for which `inside` holds (sampled 4x4 per pixel for smooth edges), looking only at
// the pixels of `area`: a small shape on a big texture costs its own size.
void paint(Texture& t, const vec4& color, const std::function<bool(vec2)>& inside, const Area& area = {}) {
    // A pixel x samples [x, x + 1]: one pixel of slack on each side keeps every touched pixel in.
    const int x0 = std::max(0, static_cast<int>(std::floor(area.min.x)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(area.min.y)) - 1);
    const int x1 = std::min(t.width(), static_cast<int>(std::min(std::ceil(area.max.x), 1e8f)) + 1);
    const int y1 = std::min(t.height(), static_cast<int>(std::min(std::ceil(area.max.y), 1e8f)) + 1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // Every shape here is wider than a pixel, so a pixel whose corners and centre agree is wholly
            // in or out; only edge pixels need the 4 x 4 samples of the antialiased coverage.
            const float fx = static_cast<float>(x), fy = static_cast<float>(y);
            const int probes = int{inside({fx, fy})} + int{inside({fx + 1.0f, fy})} +
                               int{inside({fx, fy + 1.0f})} + int{inside({fx + 1.0f, fy + 1.0f})} +
                               int{inside({fx + 0.5f, fy + 0.5f})};
            if (probes == 0) continue;
            int hits = 16;
            if (probes < 5) {
                hits = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx)
                        if (inside({fx + (static_cast<float>(sx) + 0.5f) / 4.0f,
                                    fy + (static_cast<float>(sy) + 0.5f) / 4.0f}))
                            ++hits;
                if (hits == 0) continue;
            }
            const float a = color.a * static_cast<float>(hits) / 16.0f;
            const vec4 dst = t.getPixel(x, y);
            const float outA = a + dst.a * (1.0f - a);
            const glm::vec3 rgb = (glm::vec3(color) * a + glm::vec3(dst) * dst.a * (1.0f - a)) / outA;
            t.setPixel(x, y, {rgb, outA});
        }
}

bool inTriangle(vec2 p, vec2 a, vec2 b, vec2 c) {
    auto side = [](vec2 p1, vec2 p2, vec2 p3) {
        return (p1.x - p3.x) * (p2.y - p3.y) - (p2.x - p3.x) * (p1.y - p3.y);
    };
    const float d1 = side(p, a, b), d2 = side(p, b, c), d3 = side(p, c, a);
    const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

Pair captioned(int w, int h, const FaceStyle& s, std::string_view text, float heightShare = 0.34f,
               float yShare = 0.5f) {
    Pair p{plate(w, h, s, false), plate(w, h, s, true)};
    caption(*p.normal, text, s.ink, heightShare, yShare, false);
    caption(*p.pressed, text, s.ink, heightShare, yShare, true);
    return p;
}

Pair arrow(bool pointsLeft, const FaceStyle& s) {
    constexpr int kSize = 160;
    Pair p{plate(kSize, kSize, s, false), plate(kSize, kSize, s, true)};
    for (bool pressed : {false, true}) {
        const float drop = pressed ? 4.0f : 0.0f;
        const float c = kSize * 0.5f, dir = pointsLeft ? -1.0f : 1.0f;
        const vec2 tip(c + dir * 34.0f, c - drop), back0(c - dir * 26.0f, c + 38.0f - drop),
            back1(c - dir * 26.0f, c - 38.0f - drop);
        paint(pressed ? *p.pressed : *p.normal, s.ink,
              [&](vec2 q) { return inTriangle(q, tip, back0, back1); });
    }
    return p;
}

Pair pauseGlyph(const FaceStyle& s) {
    constexpr int kSize = 128;
    Pair p{plate(kSize, kSize, s, false), plate(kSize, kSize, s, true)};
    for (bool pressed : {false, true}) {
        const float drop = pressed ? 3.0f : 0.0f;
        paint(pressed ? *p.pressed : *p.normal, s.ink, [&](vec2 q) {
            const float y = q.y + drop;
            const bool rows = y > 40.0f && y < 88.0f;
            return rows && ((q.x > 44.0f && q.x < 58.0f) || (q.x > 70.0f && q.x < 84.0f));
        });
    }
    return p;
}

// A change of view, not a photo: a small camera on the left throwing its view cone to the right,
// with the word VIEW under it.
Pair cameraGlyph(const FaceStyle& s) {
    constexpr int kSize = 128;
    Pair p{plate(kSize, kSize, s, false), plate(kSize, kSize, s, true)};
    for (bool pressed : {false, true}) {
        Texture& t = pressed ? *p.pressed : *p.normal;
        const float drop = pressed ? 3.0f : 0.0f;
        const vec2 apex(50.0f, 74.0f - drop);
        paint(t, s.ink, [&](vec2 q) {
            const bool body = q.x > 28.0f && q.x < 50.0f && q.y + drop > 64.0f && q.y + drop < 84.0f;
            return body || inTriangle(q, apex, vec2(96.0f, 96.0f - drop), vec2(96.0f, 52.0f - drop));
        });
        // The cone is hollow: its inside in the plate's colour leaves a frame.
        paint(t, shade(s.fill, pressed ? 0.72f : 1.0f), [&](vec2 q) {
            return inTriangle(q, apex + vec2(9.0f, 0.0f), vec2(90.0f, 89.0f - drop),
                              vec2(90.0f, 59.0f - drop));
        });
        caption(t, "VIEW", s.ink, 0.17f, 0.28f, pressed);
    }
    return p;
}

// The dial reads counter-clockwise angles from straight up, as the needle turns about z.
TexturePtr dial() {
    constexpr int kSize = 256;
    constexpr float c = kSize * 0.5f;
    auto t = std::make_shared<Texture>(kSize, kSize, vec4(0.06f, 0.09f, 0.13f, 0.0f));
    t->wrap = engine::WrapMode::Clamp;
    const vec4 face = engine::rgb(0x0d1520);  // opaque: the city must not show through the dial
    const vec4 rim = engine::rgb(0xa9c7e8, 0.95f);
    paint(*t, face, [&](vec2 q) { return glm::length(q - vec2(c)) < c - 2.0f; });
    paint(*t, rim, [&](vec2 q) {
        const float r = glm::length(q - vec2(c));
        return r < c - 2.0f && r > c - 8.0f;
    });
    auto angleOf = [&](vec2 q) { return glm::degrees(std::atan2(-(q.x - c), q.y - c)); };
    // The speed band: from calm blue through gold to red at the top end.
    paint(*t, engine::rgb(0x2f8fff, 0.85f), [&](vec2 q) {
        const float r = glm::length(q - vec2(c)), a = angleOf(q);
        return r > c - 24.0f && r < c - 16.0f && a <= 120.0f && a > 0.0f;
    });
    paint(*t, engine::rgb(0xffc940, 0.9f), [&](vec2 q) {
        const float r = glm::length(q - vec2(c)), a = angleOf(q);
        return r > c - 24.0f && r < c - 16.0f && a <= 0.0f && a > -70.0f;
    });
    paint(*t, engine::rgb(0xff5a4a, 0.95f), [&](vec2 q) {
        const float r = glm::length(q - vec2(c)), a = angleOf(q);
        return r > c - 26.0f && r < c - 14.0f && a <= -70.0f && a >= -120.0f;
    });
    // Ticks every 12 degrees, long ones every 48.
    for (int i = 0; i <= 20; ++i) {
        const float a = glm::radians(120.0f - 12.0f * static_cast<float>(i));
        const bool major = i % 4 == 0;
        const vec2 dir(-std::sin(a), std::cos(a));
        const float r0 = c - (major ? 46.0f : 36.0f), r1 = c - 28.0f, halfWidth = major ? 2.6f : 1.5f;
        const vec2 from = vec2(c) + dir * r0, to = vec2(c) + dir * r1;
        paint(*t, engine::rgb(0xffffff, major ? 1.0f : 0.7f),
              [&](vec2 q) {
                  const vec2 d = q - vec2(c);
                  const float along = glm::dot(d, dir);
                  const float across = std::abs(d.x * dir.y - d.y * dir.x);
                  return along > r0 && along < r1 && across < halfWidth;
              },
              {glm::min(from, to) - vec2(halfWidth + 1.0f), glm::max(from, to) + vec2(halfWidth + 1.0f)});
        if (major) {
            const vec2 at = vec2(c) + dir * (c - 66.0f);
            t->drawText(std::to_string(i / 4 * 50), at.x, at.y, 20.0f, engine::rgb(0xd9e4f0),
                        TextAnchor::MiddleCenter);
        }
    }
    return t;
}

TexturePtr translucent(int w, int h, float radius, const vec4& color, const vec4& edge) {
    constexpr float kEdgePx = 3.0f;
    auto t = std::make_shared<Texture>(w, h, vec4(glm::vec3(edge), 0.0f));
    t->wrap = engine::WrapMode::Clamp;
    const vec2 half(static_cast<float>(w) * 0.5f - 1.0f, static_cast<float>(h) * 0.5f - 1.0f);
    const vec2 center(static_cast<float>(w) * 0.5f, static_cast<float>(h) * 0.5f);
    const float r = std::min(half.x, half.y) * radius;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            const float d = roundedBoxDistance(p, center, half, r);
            const float outer = coverage(d);
            if (outer <= 0.0f) continue;
            const vec4 c = glm::mix(edge, color, coverage(d + kEdgePx));
            t->setPixel(x, y, {glm::vec3(c), c.a * outer});
        }
    return t;
}

HudTextures make() {
    // Three threads: the dial and the backings, the glass buttons, and the coloured ones with the
    // menu faces here. Each texture is painted by one thread alone.
    struct Backings {
        TexturePtr dial, panel, pill;
    };
    auto backings = std::async(std::launch::async, [] {
        return Backings{
            dial(), translucent(256, 128, 0.45f, style::hudPanel, engine::rgb(0xa9c7e8, 0.45f)),
            translucent(384, 112, 1.0f, engine::rgb(0x101820, 0.7f), engine::rgb(0xffc940, 0.9f))};
    });
    auto glassButtons = std::async(std::launch::async, [] {
        FaceStyle glass;
        glass.fill = engine::rgb(0x1b2a3a, 0.78f);
        glass.border = engine::rgb(0xa9c7e8, 0.95f);
        glass.radius = 1.0f;
        FaceStyle steer = glass;
        steer.radius = 0.45f;
        return std::array<Pair, 4>{pauseGlyph(glass), cameraGlyph(glass), arrow(true, steer),
                                   arrow(false, steer)};
    });
    HudTextures t;
    constexpr vec4 kGold = engine::rgb(0xFCA311);
    constexpr vec4 kDark = engine::rgb(0x14213D);
    t.menu.normal = Texture::label(256, 72, "", kDark, kGold, engine::rgb(0xFFFFFF), 4);
    t.menu.pressed = Texture::label(256, 72, "", kDark, engine::rgb(0xC27A05), engine::rgb(0xFFE7B0), 4);

    FaceStyle red{engine::rgb(0xd8413a, 0.95f)};
    red.radius = 1.0f;
    t.brake = captioned(160, 160, red, "BRAKE", 0.2f);
    FaceStyle green{engine::rgb(0x22a95b, 0.95f)};
    green.radius = 1.0f;
    t.race = captioned(192, 192, green, "RACE", 0.22f);
    FaceStyle blue{engine::rgb(0x2f7fe8, 0.95f)};
    blue.radius = 1.0f;
    t.nitrous = captioned(160, 160, blue, "NITRO", 0.18f, 0.64f);
    FaceStyle orange{engine::rgb(0xf08a1c, 0.95f)};
    orange.radius = 1.0f;
    t.fire = captioned(128, 128, orange, "FIRE", 0.22f);

    std::array<Pair, 4> glass = glassButtons.get();
    t.pause = std::move(glass[0]);
    t.camera = std::move(glass[1]);
    t.left = std::move(glass[2]);
    t.right = std::move(glass[3]);
    Backings b = backings.get();
    t.dial = std::move(b.dial);
    t.panel = std::move(b.panel);
    t.pill = std::move(b.pill);
    return t;
}

}  // namespace

namespace {

// Painted on a background thread, started by prepare(): pure pixel arithmetic with the shared font
// atlas (made once, read only), so the pixels are the same wherever it runs.
const std::shared_future<HudTextures>& pending() {
    static const std::shared_future<HudTextures> textures = std::async(std::launch::async, make).share();
    return textures;
}

}  // namespace

void prepare() {
    (void)pending();
}

const HudTextures& shared() {
    return pending().get();
}

}  // namespace game::hudtex
