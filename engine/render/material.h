#pragma once
// Surface description shared by renderers through std::shared_ptr. A MeshRenderer that writes its
// material() gets its own copy first, so shared materials stay as the scene built them.
//
// Drawing: lit materials take the directional light, ambient light and fog; unlit ones (HUD, menus,
// sky) show colour x texture x vertex colour as is and never fog. A material is transparent when its
// opacity is below 1 or alphaBlend is set (textures with alpha, text): transparent surfaces are drawn
// after the opaque ones of the same camera, back to front, without writing depth.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/texture.h"

namespace engine {

class Material {
public:
    Material() = default;
    explicit Material(const glm::vec4& color, std::shared_ptr<Texture> texture = nullptr);
    static std::shared_ptr<Material> create(const glm::vec4& color = glm::vec4(1.0f),
                                            std::shared_ptr<Texture> texture = nullptr);
    static std::shared_ptr<Material> createUnlit(const glm::vec4& color = glm::vec4(1.0f),
                                                 std::shared_ptr<Texture> texture = nullptr);
    std::shared_ptr<Material> clone() const { return std::make_shared<Material>(*this); }

    glm::vec4 color{1.0f};  // rgba; alpha is the opacity
    std::shared_ptr<Texture> mainTexture;
    glm::vec3 emissive{0.0f};  // added after lighting
    bool unlit = false;
    bool fog = true;          // lit materials only; skies turn it off
    bool alphaBlend = false;  // blend by texture alpha even at full opacity
    bool doubleSided = false;

    float opacity() const { return color.a; }
    void setOpacity(float a) { color.a = a; }
    bool transparent() const { return alphaBlend || color.a < 0.999f; }

    // Texture placement by property name. "_MainTex" places mainTexture; other names are kept so that
    // scenes and animators can use them, but only "_MainTex" affects drawing.
    void setTextureOffset(std::string_view name, const glm::vec2& offset);
    glm::vec2 getTextureOffset(std::string_view name) const;  // (0, 0) if never set
    void setTextureScale(std::string_view name, const glm::vec2& scale);
    glm::vec2 getTextureScale(std::string_view name) const;  // (1, 1) if never set
    glm::vec2 mainTextureOffset() const { return mainOffset_; }
    glm::vec2 mainTextureScale() const { return mainScale_; }

private:
    struct NamedPlacement {
        std::string name;
        glm::vec2 offset{0.0f};
        glm::vec2 scale{1.0f};
    };
    NamedPlacement& placement(std::string_view name);
    const NamedPlacement* findPlacement(std::string_view name) const;
    glm::vec2 mainOffset_{0.0f};
    glm::vec2 mainScale_{1.0f};
    std::vector<NamedPlacement> others_;
};

}  // namespace engine
