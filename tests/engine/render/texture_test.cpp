#include "engine/render/texture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using namespace engine;

// A run that draws nothing skips painting: every helper still gives its texture at its size (what
// the game reads of it), in its first colour alone; with painting on the same helper paints more.
TEST(TexturePainting, UnpaintedHelpersKeepTheirSizeInTheirFirstColour) {
    const glm::vec4 a(0.2f, 0.4f, 0.6f, 1.0f), b(1.0f, 1.0f, 1.0f, 1.0f);
    const struct {
        const char* name;
        std::function<std::shared_ptr<Texture>()> make;
        glm::ivec2 size;
        glm::vec4 first;
    } cases[] = {
        {"checker", [&] { return Texture::checker(8, 4, 2, 2, a, b); }, {8, 4}, a},
        {"stripes", [&] { return Texture::stripes(8, 8, 4, 2, a, b); }, {8, 8}, a},
        {"gradient", [&] { return Texture::verticalGradient(2, 8, a, b); }, {2, 8}, a},
        {"label", [&] { return Texture::label(64, 24, "GO", b, a, b, 2); }, {64, 24}, b},
    };
    auto uniform = [](const Texture& t) {
        const glm::vec4 c = t.getPixel(0, 0);
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x)
                if (t.getPixel(x, y) != c) return false;
        return true;
    };
    for (const auto& c : cases) {
        Texture::setPainted(false);
        const auto blank = c.make();
        Texture::setPainted(true);
        const auto painted = c.make();
        EXPECT_EQ(glm::ivec2(blank->width(), blank->height()), c.size) << c.name;
        EXPECT_TRUE(uniform(*blank)) << c.name;
        EXPECT_NEAR(blank->getPixel(0, 0).b, c.first.b, 0.01f) << c.name;
        EXPECT_FALSE(uniform(*painted)) << c.name;
    }
}

// A texture gets pixels of its own only when something draws on it or reads them all: until then it
// must read, draw, copy and count its changes exactly as one that had them from the start.
TEST(TexturePixels, ATextureWithoutPixelsBehavesAsOneWithThem) {
    const glm::vec4 start(0.1f, 0.5f, 0.9f, 0.6f), other(0.8f, 0.3f, 0.0f, 1.0f);
    const struct {
        const char* name;
        std::function<void(Texture&)> edit;
    } cases[] = {
        {"untouched", [](Texture&) {}},
        {"filled", [&](Texture& t) { t.fill(other); }},
        {"part filled", [&](Texture& t) { t.fillRect(2, 1, 3, 2, other); }},
        {"filled outside", [&](Texture& t) { t.fillRect(20, 20, 3, 3, other); }},
        {"one pixel", [&](Texture& t) { t.setPixel(3, 2, other); }},
        {"filled over a pixel",
         [&](Texture& t) {
             t.setPixel(1, 1, other);
             t.fill(start);
         }},
        {"text", [&](Texture& t) { t.drawText("A", 4.0f, 0.0f, 6.0f, other); }},
        {"edited", [](Texture& t) { t.editPixels()[5] = 7; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Texture lazy(8, 6, start), eager(8, 6, start);
        (void)eager.pixels();
        c.edit(lazy);
        c.edit(eager);
        EXPECT_EQ(lazy.version(), eager.version());
        const Texture lazyCopy(lazy), eagerCopy(eager);
        for (int y = -1; y <= lazy.height(); ++y)
            for (int x = -1; x <= lazy.width(); ++x) {
                ASSERT_EQ(lazy.getPixel(x, y), eager.getPixel(x, y)) << x << "," << y;
                ASSERT_EQ(lazyCopy.getPixel(x, y), eager.getPixel(x, y)) << x << "," << y;
            }
        EXPECT_EQ(lazy.pixels(), eager.pixels());
        EXPECT_EQ(lazyCopy.pixels(), eagerCopy.pixels());
        EXPECT_EQ(lazy.pixels().size(), 8u * 6u * 4u);
    }
}

}  // namespace
