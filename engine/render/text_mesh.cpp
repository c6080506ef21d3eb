#include "engine/render/text_mesh.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/render_registry.h"

namespace engine {

void TextMesh::refresh() const {
    const float lh = lineHeight();
    if (text == builtText_ && lh == builtLineHeight_ && anchor == builtAnchor_ &&
        lineSpacing == builtSpacing_)
        return;
    builtText_ = text;
    builtLineHeight_ = lh;
    builtAnchor_ = anchor;
    builtSpacing_ = lineSpacing;
    glyphs_.clear();
    const glm::vec2 size = Font::shared().layout(text, anchor, lineSpacing, glyphs_);
    // The bounds are the layout box (line heights and advances), so anchors and hit tests do not
    // depend on which glyphs the text holds; ink that overhangs the box is added to it.
    localBounds_ = Bounds();
    if (!glyphs_.empty()) {
        const int column = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
        const float x0 = column == 0 ? 0.0f : (column == 1 ? -size.x * 0.5f : -size.x);
        const float top = row == 0 ? 0.0f : (row == 1 ? size.y * 0.5f : size.y);
        localBounds_ = Bounds(glm::vec3(x0, top - size.y, 0.0f) * lh, glm::vec3(x0 + size.x, top, 0.0f) * lh);
    }
    for (GlyphQuad& q : glyphs_) {
        q.min *= lh;
        q.max *= lh;
        localBounds_.encapsulate(glm::vec3(q.min, 0.0f));
        localBounds_.encapsulate(glm::vec3(q.max, 0.0f));
    }
}

const std::vector<GlyphQuad>& TextMesh::localGlyphs() const {
    refresh();
    return glyphs_;
}

Bounds TextMesh::localBounds() const {
    refresh();
    return localBounds_;
}

Bounds TextMesh::worldBounds() const {
    return localBounds().transformed(transform().localToWorld());
}

void TextMesh::internalEnable() {
    RenderRegistry::of(world()).add(*this);
}

void TextMesh::internalDisable() {
    if (auto* r = world().findService<RenderRegistry>()) r->remove(*this);
}

}  // namespace engine
