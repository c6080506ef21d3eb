#pragma once
// Text in world space, on the object's local x/y plane, readable from a camera that looks along +z
// (HUD labels and menus are 3D objects seen by their own orthographic camera). A line is
// characterSize x fontSize / 10 world units high, so the defaults give lines one unit high.
// Drawn from the shared font atlas with alpha blending, batched with the other texts of a camera.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/bounds.h"
#include "engine/core/component.h"
#include "engine/render/font.h"
#include "engine/render/texture.h"

namespace engine {

class TextMesh : public Component {
public:
    TextMesh() = default;
    explicit TextMesh(std::string text) : text(std::move(text)) {}

    std::string text;
    float characterSize = 1.0f;
    int fontSize = 10;
    glm::vec4 color{1.0f};  // alpha is the opacity
    TextAnchor anchor = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;
    int sortingOrder = 0;  // among transparent surfaces of the same camera, lower first

    float opacity() const { return color.a; }
    void setOpacity(float a) { color.a = a; }
    float lineHeight() const { return characterSize * static_cast<float>(fontSize) * 0.1f; }

    // Glyph quads in local units (anchor at the origin); rebuilt when text, size or anchor change.
    const std::vector<GlyphQuad>& localGlyphs() const;
    Bounds localBounds() const;
    Bounds worldBounds() const;

protected:
    void internalEnable() override;
    void internalDisable() override;

private:
    friend class RenderRegistry;
    void refresh() const;
    int registrySlot_ = -1;
    mutable std::vector<GlyphQuad> glyphs_;
    mutable std::string builtText_;
    mutable float builtLineHeight_ = -1.0f, builtSpacing_ = -1.0f;
    mutable TextAnchor builtAnchor_ = TextAnchor::UpperLeft;
    mutable Bounds localBounds_;
};

}  // namespace engine
