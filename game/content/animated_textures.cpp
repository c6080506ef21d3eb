/*
 * Paints the flame, water and cloud textures pixel by pixel from wrapping value noise, and wraps
 * flame and clouds in unlit materials. Pixel centres are mapped to u and v between 0 and 1, noise
 * is sampled there, and smoothstep turns it into colour or opacity. Results are kept in function
 * statics, so the painting cost falls on the first call and later callers share the same texture.
 */
#include "game/content/animated_textures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>

#include "engine/render/color.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "game/content/pixel_hash.h"
#include "game/content/presentation.h"

namespace game::content {

namespace {

constexpr float kTau = 6.2831853f;

// Smooth value noise on a cells x cells grid that wraps, sampled at (u, v) in [0, 1).
float tiledNoise(float u, float v, int cells, std::uint32_t seed) {
    // cells must be at least 1, as the corner lookup takes a remainder by it.
    const float x = u * static_cast<float>(cells), y = v * static_cast<float>(cells);
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    auto corner = [&](int cx, int cy) {
        // Wrapping the corner index is what hides the seam: with 8 cells, u = 0.99 lies between
        // columns 7 and 8, and column 8 reads as column 0. Adding cells before the second
        // remainder keeps negative indices in range too.
        const auto wx = static_cast<std::uint32_t>(((cx % cells) + cells) % cells);
        const auto wy = static_cast<std::uint32_t>(((cy % cells) + cells) % cells);
        // The low 16 bits of the hash, scaled to 0 to 1.
        return static_cast<float>(pixelHash(seed * 7919u + wy * 131u + wx) & 0xFFFF) / 65535.0f;
    };
    // Eased weights have zero slope at the cell borders, so the grid lines do not show as creases.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = corner(x0, y0) + (corner(x0 + 1, y0) - corner(x0, y0)) * sx;
    const float b = corner(x0, y0 + 1) + (corner(x0 + 1, y0 + 1) - corner(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}

float smoothstep(float e0, float e1, float x) {
    // e0 and e1 must differ, or this divides by zero.
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

}  // namespace

std::shared_ptr<engine::Texture> flameTexture() {
    static const std::shared_ptr<engine::Texture> tex = [] {
        constexpr int w = 32, h = 64;
        auto t = std::make_shared<engine::Texture>(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Both axes use the same number of cells on a sheet twice as high as wide, so an
                // 8-cell noise patch is 4 pixels wide and 8 high.
                const float u = (static_cast<float>(x) + 0.5f) / w, v = (static_cast<float>(y) + 0.5f) / h;
                // Tongues: noise stretched along v, brighter where it runs high.
                const float n = 0.65f * tiledNoise(u, v, 8, 3) + 0.35f * tiledNoise(u, v, 16, 4);
                const float heat = smoothstep(0.3f, 0.8f, n);
                const glm::vec4 cool = engine::rgb(0x3a8cff), hot = engine::rgb(0xfff2c0);
                glm::vec4 c = cool + (hot - cool) * heat;
                // Opacity runs from 0.35 in the cool parts to 0.95 in the hottest, so no pixel is
                // fully clear or fully solid.
                c.a = 0.35f + 0.6f * heat;
                t->setPixel(x, y, c);
            }
        return t;
    }();
    return tex;
}

std::shared_ptr<engine::Texture> waterTexture() {
    static const std::shared_ptr<engine::Texture> tex = [] {
        constexpr int n = 64;
        auto t = std::make_shared<engine::Texture>(n, n);
        t->filter = engine::FilterMode::Trilinear;
        const glm::vec4 deep = engine::rgb(0x2a75ad), crest = engine::rgb(0x8cc8e6);
        // The choice is made once: the sheet returned here stays in the static for the rest of the
        // process.
        if (!presentation().drawn) return t;  // nothing draws it: a plain sheet is enough
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const float u = (static_cast<float>(x) + 0.5f) / n, v = (static_cast<float>(y) + 0.5f) / n;
                // Crests across u, wobbling along v; whole periods so the tile wraps.
                const float wobble = 0.08f * std::sin(kTau * 2.0f * v) + 0.05f * tiledNoise(u, v, 4, 9);
                // Three full waves across u. The wobble repeats at the tile's edges as well, so
                // the bent crests still meet.
                const float wave = 0.5f + 0.5f * std::sin(kTau * 3.0f * (u + wobble));
                // Only the top of each wave shows as a crest: nothing below 0.8, full from 0.98.
                // The noise then varies its strength between 0.6 and 1.
                const float k = smoothstep(0.8f, 0.98f, wave) * (0.6f + 0.4f * tiledNoise(u, v, 8, 11));
                t->setPixel(x, y, deep + (crest - deep) * k);
            }
        return t;
    }();
    return tex;
}

std::shared_ptr<engine::Texture> cloudTexture(int cells) {
    static std::map<int, std::shared_ptr<engine::Texture>> made;
    std::shared_ptr<engine::Texture>& slot = made[cells];
    // One texture for each cells value, returned as it is on later calls.
    if (slot) return slot;
    constexpr int n = 128;
    slot = std::make_shared<engine::Texture>(n, n, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
    slot->filter = engine::FilterMode::Trilinear;
    if (!presentation().drawn) return slot;  // nothing draws it: a clear sheet is enough
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / n, v = (static_cast<float>(y) + 0.5f) / n;
            // Seeding by cells gives layers of different cloud sizes different patterns, not one
            // pattern rescaled.
            const auto seed = static_cast<std::uint32_t>(cells);
            // Three octaves, each with twice the cells of the one before; the weights add up to 1,
            // so d stays within 0 to 1 for the thresholds below.
            const float d = 0.6f * tiledNoise(u, v, cells, seed) +
                            0.3f * tiledNoise(u, v, cells * 2, seed + 1) +
                            0.1f * tiledNoise(u, v, cells * 4, seed + 2);
            // Density up to 0.5 is open sky and from 0.72 solid cloud; 0.61, halfway, gives an
            // opacity of 0.5.
            const float a = smoothstep(0.5f, 0.72f, d);
            const float shade = 0.86f + 0.14f * smoothstep(0.55f, 0.85f, d);  // grey bellies, white tops
            slot->setPixel(x, y, {shade, shade, shade + 0.02f, a});
        }
    return slot;
}

std::shared_ptr<engine::Material> flameMaterial() {
    // One material shared by every caller, so a change to it shows on all flames.
    static const std::shared_ptr<engine::Material> m = [] {
        auto f = engine::Material::createUnlit(glm::vec4(1.0f), flameTexture());
        f->alphaBlend = true;
        f->doubleSided = true;
        return f;
    }();
    return m;
}

std::shared_ptr<engine::Material> cloudMaterial(int cells, float opacity) {
    // A new material on each call, so layers can differ in opacity while sharing the texture for
    // their cells value.
    auto m = engine::Material::createUnlit(glm::vec4(1.0f, 1.0f, 1.0f, opacity), cloudTexture(cells));
    m->alphaBlend = true;
    m->fog = false;
    m->doubleSided = true;
    return m;
}

}  // namespace game::content
