/*
 * Bakes the glyphs into an atlas once, then turns strings into quads by looking up their metrics.
 * The constructor fills glyphs_, atlas_ and ascent_ and sets loaded_ last; the line functions
 * return zero width while it is false. Baked metrics are in pixels with y down, and layoutLine
 * converts them to line heights with y up. For a block, layout first calls measure for the total
 * size, then places each line relative to the anchor.
 */
#include "engine/render/font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"

namespace engine {

namespace {
constexpr int kFirstChar = 32;
constexpr int kCharCount = 95;  // 32..126
constexpr int kAtlasSize = 512;
const char* const kFontFile = LANESPLIT_FONT_DIR "/DejaVuSans-Bold.ttf";

int glyphIndex(char c) {
    // The cast keeps bytes above 127 from turning negative. Text is read byte by byte, so a
    // two-byte UTF-8 character becomes two question marks.
    const int i = static_cast<unsigned char>(c) - kFirstChar;
    return (i >= 0 && i < kCharCount) ? i : ('?' - kFirstChar);
}
}  // namespace

const Font& Font::shared() {
    // Built on the first call and then kept; C++ guarantees a single initialisation even when
    // several threads arrive together.
    static const Font font;
    return font;
}

Font::Font() {
    // RGB is white even where alpha is 0, so bilinear filtering at glyph edges does not blend in a
    // dark colour.
    atlas_ = std::make_shared<Texture>(kAtlasSize, kAtlasSize, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
    atlas_->filter = FilterMode::Bilinear;
    atlas_->wrap = WrapMode::Clamp;
    glyphs_.assign(kCharCount, Baked{0, 0, 0, 0, 0, 0, 0});

    std::ifstream in(kFontFile, std::ios::binary);
    std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (ttf.empty()) {
        Log::error(std::string("Font not found: ") + kFontFile + "; text will not be drawn");
        return;
    }
    std::vector<unsigned char> bitmap(static_cast<size_t>(kAtlasSize) * kAtlasSize);
    std::vector<stbtt_bakedchar> baked(kCharCount);
    const int rows = stbtt_BakeFontBitmap(ttf.data(), 0, bakeHeight_, bitmap.data(), kAtlasSize, kAtlasSize,
                                          kFirstChar, kCharCount, baked.data());
    if (rows == 0) {
        Log::error(std::string("Font could not be read: ") + kFontFile + "; text will not be drawn");
        return;
    }
    stbtt_fontinfo info;
    if (stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
        const float scale = stbtt_ScaleForPixelHeight(&info, bakeHeight_);
        // The scale maps ascent minus descent to the bake height, so this is the ascent's share of
        // a line: ascent 800 and descent -200 give 0.8. If the font info cannot be read, the
        // default stays.
        ascent_ = static_cast<float>(ascent) * scale / bakeHeight_;
    }
    for (int i = 0; i < kCharCount; ++i) {
        const stbtt_bakedchar& b = baked[static_cast<size_t>(i)];
        glyphs_[static_cast<size_t>(i)] = Baked{static_cast<float>(b.x0),
                                                static_cast<float>(b.y0),
                                                static_cast<float>(b.x1),
                                                static_cast<float>(b.y1),
                                                b.xoff,
                                                b.yoff,
                                                b.xadvance};
    }
    // stb rows run top-down; our textures run bottom-up.
    auto& px = atlas_->editPixels();
    // Bitmap row 0 goes to texture row 511. The + 3 selects the alpha byte of each four-byte
    // pixel, leaving RGB untouched.
    for (int y = 0; y < kAtlasSize; ++y)
        for (int x = 0; x < kAtlasSize; ++x)
            px[(static_cast<size_t>(kAtlasSize - 1 - y) * kAtlasSize + static_cast<size_t>(x)) * 4 + 3] =
                bitmap[static_cast<size_t>(y) * kAtlasSize + static_cast<size_t>(x)];
    loaded_ = true;
}

float Font::lineWidth(std::string_view line) const {
    if (!loaded_) return 0.0f;
    float w = 0.0f;
    for (char c : line) w += glyphs_[static_cast<size_t>(glyphIndex(c))].advance;
    return w / bakeHeight_;
}

float Font::layoutLine(std::string_view line, std::vector<GlyphQuad>& out) const {
    if (!loaded_) return 0.0f;
    const float inv = 1.0f / bakeHeight_;
    const float invAtlas = 1.0f / static_cast<float>(kAtlasSize);
    float pen = 0.0f;
    for (char c : line) {
        const Baked& g = glyphs_[static_cast<size_t>(glyphIndex(c))];
        // Spaces and glyphs with no width in the atlas add no quad, but the pen still advances
        // below.
        if (c != ' ' && g.x1 > g.x0) {
            GlyphQuad q;
            // yoff runs down from the baseline to the glyph's top, so it is usually negative. With
            // yoff = -36 and a height of 36 pixels, the quad spans 0 to 36 / 48 = 0.75 above the
            // baseline.
            q.min = {pen + g.xoff * inv, -(g.yoff + (g.y1 - g.y0)) * inv};
            q.max = {pen + (g.xoff + (g.x1 - g.x0)) * inv, -g.yoff * inv};
            // The v coordinates are flipped to match the flipped atlas rows: the glyph's lower
            // edge y1 becomes the smaller v.
            q.uvMin = {g.x0 * invAtlas, 1.0f - g.y1 * invAtlas};
            q.uvMax = {g.x1 * invAtlas, 1.0f - g.y0 * invAtlas};
            out.push_back(q);
        }
        pen += g.advance * inv;
    }
    return pen;
}

namespace {
// This and row rely on TextAnchor listing three columns per row, upper row first; reordering the
// enum would break alignment.
int column(TextAnchor a) {
    return static_cast<int>(a) % 3;
}  // 0 left, 1 centre, 2 right
int row(TextAnchor a) {
    return static_cast<int>(a) / 3;
}  // 0 upper, 1 middle, 2 lower
}  // namespace

glm::vec2 Font::measure(std::string_view text, float lineSpacing) const {
    float w = 0.0f;
    int lines = 1;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        w = std::max(w,
                     lineWidth(text.substr(start, end == std::string_view::npos ? text.npos : end - start)));
        if (end == std::string_view::npos) break;
        start = end + 1;
        ++lines;
    }
    // The first line counts as 1 and each further line adds lineSpacing: two lines at 1.2 are 2.2
    // high. Empty text is one line, and a trailing newline adds an empty one.
    return {w, 1.0f + static_cast<float>(lines - 1) * lineSpacing};
}

glm::vec2 Font::layout(std::string_view text, TextAnchor anchor, float lineSpacing,
                       std::vector<GlyphQuad>& out) const {
    const glm::vec2 size = measure(text, lineSpacing);
    const int r = row(anchor), c = column(anchor);
    // Height of the block's top edge above the anchor: zero for upper, half the block for middle,
    // all of it for lower.
    const float top = r == 0 ? 0.0f : (r == 1 ? size.y * 0.5f : size.y);
    size_t start = 0;
    int line = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        const std::string_view s =
            text.substr(start, end == std::string_view::npos ? text.npos : end - start);
        const float w = lineWidth(s);
        const float x0 = c == 0 ? 0.0f : (c == 1 ? -w * 0.5f : -w);
        // For two lines at spacing 1, anchored in the middle with ascent 0.8, top is 1 and the
        // baselines fall at 0.2 and -0.8.
        const float baseline = top - ascent_ - static_cast<float>(line) * lineSpacing;
        // out may already hold quads from earlier lines or from the caller, so only those appended
        // from here on are shifted.
        const size_t first = out.size();
        layoutLine(s, out);
        for (size_t i = first; i < out.size(); ++i) {
            out[i].min += glm::vec2(x0, baseline);
            out[i].max += glm::vec2(x0, baseline);
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
        ++line;
    }
    return size;
}

}  // namespace engine
