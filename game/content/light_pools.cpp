#include "game/content/light_pools.h"

#include <algorithm>
#include <cmath>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace game::content {

namespace {

// Alpha falls off with the distance from the lamp (v) and toward the sides (u); colour stays white so
// that the material's colour tints it.
std::shared_ptr<engine::Texture> falloffTexture() {
    static const std::shared_ptr<engine::Texture> tex = [] {
        constexpr int kW = 32, kH = 64;
        auto t = std::make_shared<engine::Texture>(kW, kH, glm::vec4(0.0f));
        t->wrap = engine::WrapMode::Clamp;
        for (int y = 0; y < kH; ++y) {
            const float v = (static_cast<float>(y) + 0.5f) / kH;
            // A beam widens with distance: the side fade narrows toward the lamp.
            const float halfWidth = 0.25f + 0.25f * std::sqrt(v);
            for (int x = 0; x < kW; ++x) {
                const float u = std::abs((static_cast<float>(x) + 0.5f) / kW - 0.5f) / halfWidth;
                const float side = std::clamp(1.0f - u * u, 0.0f, 1.0f);
                const float along = std::pow(1.0f - v, 1.6f) * std::min(1.0f, v * 12.0f);
                t->setPixel(x, y, {1.0f, 1.0f, 1.0f, side * along});
            }
        }
        return t;
    }();
    return tex;
}

std::shared_ptr<engine::Material> poolMaterial(const glm::vec4& colour) {
    auto m = engine::Material::createUnlit(colour, falloffTexture());
    m->alphaBlend = true;
    m->fog = false;
    return m;
}

}  // namespace

std::shared_ptr<engine::Mesh> lightPoolMesh(float width, float length) {
    std::vector<engine::Mesh::Part> part{{engine::Mesh::plane({width, length}),
                                          engine::partTransform({0.0f, 0.0f, length * 0.5f}),
                                          glm::vec4(1.0f)}};
    return engine::Mesh::merge(part);
}

std::shared_ptr<engine::Material> headlightPoolMaterial() {
    static const auto m = poolMaterial({1.0f, 0.92f, 0.72f, 0.75f});
    return m;
}

std::shared_ptr<engine::Material> tailLightPoolMaterial() {
    static const auto m = poolMaterial({1.0f, 0.15f, 0.1f, 0.45f});
    return m;
}

}  // namespace game::content
