#pragma once
// The one font of the game: DejaVu Sans Bold baked by stb_truetype into an alpha atlas (printable
// ASCII, 32..126) the first time any text is measured or drawn. Layout works without a graphics context;
// a missing font file is logged once and text then measures and draws as nothing.
#include <glm/glm.hpp>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/texture.h"

namespace engine {

// One laid-out glyph quad, in units of the line height (1 = one line), y up, relative to the start
// of the line's baseline.
struct GlyphQuad {
    glm::vec2 min{0.0f};  // bottom-left
    glm::vec2 max{0.0f};
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
};

class Font {
public:
    static const Font& shared();

    bool loaded() const { return loaded_; }
    // White RGB, alpha = coverage. Shared by every text; never edited after the bake.
    const std::shared_ptr<Texture>& atlas() const { return atlas_; }
    float bakePixelHeight() const { return bakeHeight_; }
    // Baseline position inside a line, as a fraction of the line height from its top.
    float ascent() const { return ascent_; }

    // Width of one line of text in line heights (characters outside 32..126 draw as '?').
    float lineWidth(std::string_view line) const;
    // Appends the quads of one line starting at pen x = 0; returns the advance (the line width).
    float layoutLine(std::string_view line, std::vector<GlyphQuad>& out) const;

    // Multi-line layout (lines split at '\n') of a block: quads in line-height units with (0, 0) at the
    // anchor point; alignment of each line follows the anchor's column. Returns the block's size.
    glm::vec2 layout(std::string_view text, TextAnchor anchor, float lineSpacing,
                     std::vector<GlyphQuad>& out) const;
    glm::vec2 measure(std::string_view text, float lineSpacing = 1.0f) const;

private:
    Font();
    struct Baked {
        float x0, y0, x1, y1;  // pixel rect in the atlas (y down, stb convention)
        float xoff, yoff, advance;
    };
    std::vector<Baked> glyphs_;
    std::shared_ptr<Texture> atlas_;
    float bakeHeight_ = 48.0f;
    float ascent_ = 0.8f;
    bool loaded_ = false;
};

}  // namespace engine
