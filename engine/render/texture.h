#pragma once
// RGBA8 pixels on the CPU; the renderer uploads them on first use and again after an edit. Pixel rows
// run bottom-up like texture coordinates: (0, 0) is the bottom-left pixel, uv (0, 0) samples it.
// A texture stays one colour without pixels of its own until something draws on it or reads them
// all, so a run that draws nothing keeps its blank faces at no more than their size.
#include <array>
#include <atomic>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class WrapMode { Repeat, Clamp };
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Texture {
public:
    Texture(int width, int height, const glm::vec4& fill = glm::vec4(1.0f));
    Texture(const Texture& other);  // a copy gets its own id
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    std::uint64_t id() const { return id_; }
    std::uint64_t version() const { return version_; }

    // Sampling state; changes take effect on the next draw.
    FilterMode filter = FilterMode::Bilinear;
    WrapMode wrap = WrapMode::Repeat;

    const std::vector<std::uint8_t>& pixels() const;      // width*height*4, bottom row first
    std::vector<std::uint8_t>& editPixels();              // marks the texture changed
    glm::vec4 getPixel(int x, int y) const;               // outside: transparent black
    void setPixel(int x, int y, const glm::vec4& color);  // outside: ignored
    void fill(const glm::vec4& color);
    void fillRect(int x, int y, int w, int h, const glm::vec4& color);  // clipped to the texture
    // Blends text from the shared font atlas; (x, y) is the anchor point in pixels, pixelHeight the
    // line height. Returns the drawn width in pixels.
    float drawText(std::string_view text, float x, float y, float pixelHeight, const glm::vec4& color,
                   TextAnchor anchor = TextAnchor::LowerLeft);

    // ---- procedural helpers
    // Whether anybody will look at what the helpers below paint. A run that draws nothing (headless)
    // turns it off: each helper then gives its texture at its size in its first colour, unpainted.
    static void setPainted(bool on);
    static bool painted();
    static std::shared_ptr<Texture> solid(const glm::vec4& color, int size = 4);
    static std::shared_ptr<Texture> checker(int width, int height, int cellsX, int cellsY, const glm::vec4& a,
                                            const glm::vec4& b);
    // Stripes across the texture: `period` pixels per repetition of which `stripeWidth` are stripe.
    // vertical = true draws columns (constant x), otherwise rows. Lane markings use this with wrap.
    static std::shared_ptr<Texture> stripes(int width, int height, int period, int stripeWidth,
                                            const glm::vec4& background, const glm::vec4& stripe,
                                            bool vertical = true);
    // Bottom colour at row 0 to top colour at the last row (skies).
    static std::shared_ptr<Texture> verticalGradient(int width, int height, const glm::vec4& bottom,
                                                     const glm::vec4& top);
    // A button face: a filled rectangle with an optional border and centred text.
    static std::shared_ptr<Texture> label(int width, int height, std::string_view text,
                                          const glm::vec4& textColor, const glm::vec4& background,
                                          const glm::vec4& border = glm::vec4(0.0f), int borderWidth = 0);

private:
    void touch() { ++version_; }
    // Gives the texture its pixels, all in its one colour, the first time they are needed.
    void makePixels() const {
        if (!hasPixels()) makeFirstPixels();
    }
    void makeFirstPixels() const;
    bool hasPixels() const { return hasPixels_.load(std::memory_order_acquire); }
    int width_;
    int height_;
    mutable std::vector<std::uint8_t> pixels_;
    std::array<std::uint8_t, 4> uniform_{};  // every pixel's colour while there are no pixels
    mutable std::once_flag pixelsMade_;
    mutable std::atomic<bool> hasPixels_{false};
    std::uint64_t id_;
    std::uint64_t version_ = 1;
};

}  // namespace engine
