/*
 * Builds materials and stores texture offsets and scales by property name. The main texture's
 * values live in their own fields, while other names share a small list searched linearly; setters
 * add missing entries through placement, and getters only look through findPlacement.
 */
#include "engine/render/material.h"

namespace engine {

namespace {
constexpr std::string_view kMainTex = "_MainTex";
}

Material::Material(const glm::vec4& c, std::shared_ptr<Texture> texture)
    : color(c), mainTexture(std::move(texture)) {}

std::shared_ptr<Material> Material::create(const glm::vec4& color, std::shared_ptr<Texture> texture) {
    return std::make_shared<Material>(color, std::move(texture));
}

std::shared_ptr<Material> Material::createUnlit(const glm::vec4& color, std::shared_ptr<Texture> texture) {
    auto m = std::make_shared<Material>(color, std::move(texture));
    m->unlit = true;
    return m;
}

// The returned reference is for immediate use, since a later push_back may move the entries. A new
// entry starts at offset 0 and scale 1, so setting one leaves the other neutral.
Material::NamedPlacement& Material::placement(std::string_view name) {
    for (auto& p : others_)
        if (p.name == name) return p;
    others_.push_back({std::string(name)});
    return others_.back();
}

const Material::NamedPlacement* Material::findPlacement(std::string_view name) const {
    for (auto& p : others_)
        if (p.name == name) return &p;
    return nullptr;
}

void Material::setTextureOffset(std::string_view name, const glm::vec2& offset) {
    if (name == kMainTex)
        mainOffset_ = offset;
    else
        placement(name).offset = offset;
}

glm::vec2 Material::getTextureOffset(std::string_view name) const {
    if (name == kMainTex) return mainOffset_;
    // Reading an unknown name gives the default without adding an entry, which keeps the getter
    // const.
    const NamedPlacement* p = findPlacement(name);
    return p ? p->offset : glm::vec2(0.0f);
}

void Material::setTextureScale(std::string_view name, const glm::vec2& scale) {
    if (name == kMainTex)
        mainScale_ = scale;
    else
        placement(name).scale = scale;
}

glm::vec2 Material::getTextureScale(std::string_view name) const {
    if (name == kMainTex) return mainScale_;
    const NamedPlacement* p = findPlacement(name);
    return p ? p->scale : glm::vec2(1.0f);
}

}  // namespace engine
