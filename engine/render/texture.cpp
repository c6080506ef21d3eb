/*
 * Makes RGBA images on the CPU, from plain fills and patterns to text sampled from the font atlas.
 * A texture starts as one uniform colour and gets a pixel buffer only when an operation needs
 * single pixels; from then on the buffer holds the content and uniform_ is no longer consulted for
 * it. The drawing methods therefore call makePixels() before they write to pixels_, and touch() to
 * mark the change. The pattern makers at the end build on these methods and stop at the base
 * colour while painting is switched off.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/render/font.h"

namespace engine {

namespace {

// Atomic, so textures made on different threads get different ids. The first id is 1.
std::uint64_t nextTextureId() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

// Rounds to the nearest step, so 0.5 becomes 128; the clamp keeps the result within a byte.
std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Bilinear coverage from the atlas (alpha channel, `px` its pixels), uv in 0..1.
float sampleAlpha(const Texture& t, const std::vector<std::uint8_t>& px, float u, float v) {
    // Texel centres lie at half steps, so u = 0.5 / width gives x = 0 and reads the first texel
    // unblended.
    const float x = u * static_cast<float>(t.width()) - 0.5f;
    const float y = v * static_cast<float>(t.height()) - 0.5f;
    // floor rather than a plain cast, which would turn x = -0.5 into 0 and make the weight fx
    // negative.
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    auto at = [&](int xx, int yy) {
        // Neighbours beyond the border repeat the edge texel.
        xx = std::clamp(xx, 0, t.width() - 1);
        yy = std::clamp(yy, 0, t.height() - 1);
        return static_cast<float>(
                   px[(static_cast<size_t>(yy) * static_cast<size_t>(t.width()) + static_cast<size_t>(xx)) *
                          4 +
                      3]) /
               255.0f;
    };
    return (at(x0, y0) * (1 - fx) + at(x0 + 1, y0) * fx) * (1 - fy) +
           (at(x0, y0 + 1) * (1 - fx) + at(x0 + 1, y0 + 1) * fx) * fy;
}

}  // namespace

Texture::Texture(int width, int height, const glm::vec4& fillColor)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), id_(nextTextureId()) {
    uniform_ = {toByte(fillColor.r), toByte(fillColor.g), toByte(fillColor.b), toByte(fillColor.a)};
}

// The copy gets an id of its own, since the two textures can be edited apart from here on.
Texture::Texture(const Texture& other)
    : filter(other.filter),
      wrap(other.wrap),
      width_(other.width_),
      height_(other.height_),
      uniform_(other.uniform_),
      id_(nextTextureId()) {
    if (other.hasPixels()) {
        // Going through call_once uses up pixelsMade_, so a later makeFirstPixels cannot overwrite
        // the copied pixels with the uniform colour.
        std::call_once(pixelsMade_, [&] {
            pixels_ = other.pixels_;
            hasPixels_.store(true, std::memory_order_release);
        });
    }
}

// Const because reading can trigger it. Threads that arrive together wait in call_once until one
// of them has filled the buffer.
void Texture::makeFirstPixels() const {
    std::call_once(pixelsMade_, [this] {
        const size_t count = static_cast<size_t>(width_) * static_cast<size_t>(height_);
        pixels_.resize(count * 4);
        for (size_t i = 0; i < count; ++i)
            std::copy(uniform_.begin(), uniform_.end(), pixels_.begin() + i * 4);
        // Stored last and with release order, so a thread that sees the flag through an acquire
        // load also sees the finished pixels.
        hasPixels_.store(true, std::memory_order_release);
    });
}

const std::vector<std::uint8_t>& Texture::pixels() const {
    makePixels();
    return pixels_;
}

std::vector<std::uint8_t>& Texture::editPixels() {
    makePixels();
    // Runs before the caller has written anything; later writes through a kept reference do not
    // call touch() again.
    touch();
    return pixels_;
}

glm::vec4 Texture::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return glm::vec4(0.0f);
    // Reading a uniform texture answers from uniform_ and allocates nothing.
    if (!hasPixels()) return glm::vec4(uniform_[0], uniform_[1], uniform_[2], uniform_[3]) / 255.0f;
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    return glm::vec4(pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]) / 255.0f;
}

void Texture::setPixel(int x, int y, const glm::vec4& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    makePixels();
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    pixels_[i] = toByte(c.r);
    pixels_[i + 1] = toByte(c.g);
    pixels_[i + 2] = toByte(c.b);
    pixels_[i + 3] = toByte(c.a);
    touch();
}

void Texture::fill(const glm::vec4& c) {
    // Without a buffer, recolouring only replaces uniform_, so the texture stays small whatever
    // its size.
    if (!hasPixels()) {
        uniform_ = {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
        touch();
        return;
    }
    fillRect(0, 0, width_, height_, c);
}

void Texture::fillRect(int x, int y, int w, int h, const glm::vec4& c) {
    // Clips to the texture: x = -2 with w = 5 fills columns 0 to 2. A rectangle wholly outside
    // makes no buffer.
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, width_), y1 = std::min(y + h, height_);
    const std::uint8_t px[4] = {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
    if (x0 < x1 && y0 < y1) makePixels();
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx) {
            const size_t i =
                (static_cast<size_t>(yy) * static_cast<size_t>(width_) + static_cast<size_t>(xx)) * 4;
            std::copy(px, px + 4, pixels_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    touch();
}

// Lays the text out in units of the line height, scales it by pixelHeight around the anchor point
// (x, y), and returns the layout's width in pixels. Parts outside the texture are clipped but
// still count towards that width.
float Texture::drawText(std::string_view text, float x, float y, float pixelHeight, const glm::vec4& color,
                        TextAnchor anchor) {
    const Font& font = Font::shared();
    std::vector<GlyphQuad> quads;
    const glm::vec2 size = font.layout(text, anchor, 1.0f, quads);
    const Texture& atlas = *font.atlas();
    const std::vector<std::uint8_t>& atlasPixels = atlas.pixels();
    // The loop below writes to pixels_ directly, so the buffer must exist first.
    if (!quads.empty()) makePixels();
    for (const GlyphQuad& q : quads) {
        const glm::vec2 mn = glm::vec2(x, y) + q.min * pixelHeight;
        const glm::vec2 mx = glm::vec2(x, y) + q.max * pixelHeight;
        const int px0 = std::max(0, static_cast<int>(std::floor(mn.x)));
        const int py0 = std::max(0, static_cast<int>(std::floor(mn.y)));
        const int px1 = std::min(width_, static_cast<int>(std::ceil(mx.x)));
        const int py1 = std::min(height_, static_cast<int>(std::ceil(mx.y)));
        for (int py = py0; py < py1; ++py)
            for (int px = px0; px < px1; ++px) {
                // Tests the pixel's centre. The bounds were rounded outwards, so a quad starting
                // at 2.7 also visits pixel 2, whose centre 2.5 lies outside and is skipped.
                const float fx = (static_cast<float>(px) + 0.5f - mn.x) / (mx.x - mn.x);
                const float fy = (static_cast<float>(py) + 0.5f - mn.y) / (mx.y - mn.y);
                if (fx < 0 || fx > 1 || fy < 0 || fy > 1) continue;
                const float a = sampleAlpha(atlas, atlasPixels, q.uvMin.x + fx * (q.uvMax.x - q.uvMin.x),
                                            q.uvMin.y + fy * (q.uvMax.y - q.uvMin.y)) *
                                color.a;
                if (a <= 0.0f) continue;
                // Source-over blend onto what is there.
                const glm::vec4 dst = getPixel(px, py);
                // Colours are stored without alpha multiplied in, hence the division by outA
                // below. Coverage 0.5 over a destination alpha of 0.5 gives outA = 0.75.
                const float outA = a + dst.a * (1.0f - a);
                const glm::vec3 rgb =
                    outA > 0.0f ? (glm::vec3(color) * a + glm::vec3(dst) * dst.a * (1.0f - a)) / outA
                                : glm::vec3(color);
                // Written in place rather than through setPixel, so touch() runs once after all
                // glyphs instead of per pixel.
                const size_t i =
                    (static_cast<size_t>(py) * static_cast<size_t>(width_) + static_cast<size_t>(px)) * 4;
                pixels_[i] = toByte(rgb.r);
                pixels_[i + 1] = toByte(rgb.g);
                pixels_[i + 2] = toByte(rgb.b);
                pixels_[i + 3] = toByte(outA);
            }
    }
    touch();
    return size.x * pixelHeight;
}

namespace {
std::atomic<bool> paintedTextures{true};
}  // namespace

// Affects only patterns made afterwards; existing textures keep their content, and direct drawing
// ignores the switch.
void Texture::setPainted(bool on) {
    paintedTextures = on;
}

bool Texture::painted() {
    return paintedTextures.load();
}

// Stays a uniform colour without a pixel buffer until something needs one.
std::shared_ptr<Texture> Texture::solid(const glm::vec4& color, int size) {
    return std::make_shared<Texture>(size, size, color);
}

std::shared_ptr<Texture> Texture::checker(int width, int height, int cellsX, int cellsY, const glm::vec4& a,
                                          const glm::vec4& b) {
    auto t = std::make_shared<Texture>(width, height, a);
    if (!painted()) return t;
    cellsX = std::max(cellsX, 1);
    cellsY = std::max(cellsY, 1);
    // Integer division assigns pixels to cells even when the size does not divide evenly: 10
    // pixels in 3 cells give widths 4, 3 and 3. Cells whose column and row add up to an odd number
    // get b.
    for (int y = 0; y < t->height(); ++y)
        for (int x = 0; x < t->width(); ++x)
            if (((x * cellsX / t->width()) + (y * cellsY / t->height())) % 2 == 1) t->setPixel(x, y, b);
    return t;
}

std::shared_ptr<Texture> Texture::stripes(int width, int height, int period, int stripeWidth,
                                          const glm::vec4& background, const glm::vec4& stripe,
                                          bool vertical) {
    auto t = std::make_shared<Texture>(width, height, background);
    if (!painted()) return t;
    // A period of 0 would keep the loop from advancing.
    period = std::max(period, 1);
    const int along = vertical ? t->width() : t->height();
    // With period 8 and stripeWidth 3, a width of 16 gets stripes at columns 0 to 2 and 8 to 10.
    // fillRect cuts off a last stripe that runs over the edge.
    for (int s = 0; s < along; s += period) {
        if (vertical)
            t->fillRect(s, 0, stripeWidth, t->height(), stripe);
        else
            t->fillRect(0, s, t->width(), stripeWidth, stripe);
    }
    return t;
}

std::shared_ptr<Texture> Texture::verticalGradient(int width, int height, const glm::vec4& bottom,
                                                   const glm::vec4& top) {
    auto t = std::make_shared<Texture>(width, height, bottom);
    if (!painted()) return t;
    for (int y = 0; y < t->height(); ++y) {
        // Row 0 is exactly bottom and the last row exactly top; four rows use 0, 1/3, 2/3 and 1. A
        // single row takes bottom, which avoids dividing by zero.
        const float f = t->height() > 1 ? static_cast<float>(y) / static_cast<float>(t->height() - 1) : 0.0f;
        t->fillRect(0, y, t->width(), 1, bottom + (top - bottom) * f);
    }
    // Repeating would let filtering blend the top row with the bottom one at the edges.
    t->wrap = WrapMode::Clamp;
    return t;
}

std::shared_ptr<Texture> Texture::label(int width, int height, std::string_view text,
                                        const glm::vec4& textColor, const glm::vec4& background,
                                        const glm::vec4& border, int borderWidth) {
    // Starts filled with the border colour; painting the background inset by borderWidth leaves
    // the frame. An unpainted label is thus plain border colour.
    auto t = std::make_shared<Texture>(width, height, border);
    t->wrap = WrapMode::Clamp;
    if (!painted()) return t;
    t->fillRect(borderWidth, borderWidth, t->width() - 2 * borderWidth, t->height() - 2 * borderWidth,
                background);
    const glm::vec2 em = Font::shared().measure(text);
    // The text takes 60% of the inner height unless that makes it wider than 88% of the inner
    // width. At 256 x 64 with border 4, one line measuring 5 wide gets 33.6 pixels from the
    // height, while one measuring 10 is held to about 21.8 by the width.
    float px = static_cast<float>(t->height() - 2 * borderWidth) * 0.6f / std::max(em.y, 1.0f);
    if (em.x > 0.0f) px = std::min(px, static_cast<float>(t->width() - 2 * borderWidth) * 0.88f / em.x);
    t->drawText(text, static_cast<float>(t->width()) * 0.5f, static_cast<float>(t->height()) * 0.5f, px,
                textColor, TextAnchor::MiddleCenter);
    return t;
}

}  // namespace engine
