// The screen-space pass: ScreenText components, then the Overlay2D commands, in pixels.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>
#include <unordered_map>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/font.h"
#include "engine/render/frustum.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/overlay_2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_registry.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer_impl.h"
#include "engine/render/screen.h"
#include "engine/render/screen_text.h"
#include "engine/render/shaders.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"

namespace engine {

using namespace render_detail;

// Gathers quads in draw order and issues one draw per run sharing a texture. Overlay commands come
// after the texts and so cover them. With nothing to show it returns before touching GL state.
void Renderer::Impl::drawScreenSpace(World& world, int w, int h) {
    auto* reg = world.findService<RenderRegistry>();
    auto* overlay = world.findService<Overlay2D>();
    screenTexts.clear();
    if (reg)
        for (ScreenText* t : reg->screenTexts())
            if (t && t->isActiveAndEnabled() && !t->text.empty()) screenTexts.push_back(t);
    if (screenTexts.empty() && (!overlay || overlay->commands().empty())) return;
    // Insertion sort in place. The strict comparison keeps texts of equal sortingOrder in registry
    // order.
    for (size_t i = 1; i < screenTexts.size(); ++i)
        for (size_t j = i; j > 0 && screenTexts[j - 1]->sortingOrder > screenTexts[j]->sortingOrder; --j)
            std::swap(screenTexts[j - 1], screenTexts[j]);

    glViewport(0, 0, w, h);
    // Later quads must cover earlier ones, so order alone decides and depth is neither tested nor
    // written.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha uses GL_ONE so coverage adds up: 0.5 over 0.5 gives 0.75, where GL_SRC_ALPHA would
    // leave 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(vao);
    glUseProgram(unlit);
    // One unit is one pixel, with the origin at the bottom left and y pointing up.
    const glm::mat4 proj = glm::ortho(0.0f, static_cast<float>(w), 0.0f, static_cast<float>(h), -1.0f, 1.0f);
    glUniformMatrix4fv(uUnlit.viewProjection, 1, GL_FALSE, glm::value_ptr(proj));
    glUniform4f(uUnlit.textureST, 1, 1, 0, 0);
    glUniform1i(uUnlit.texture, 0);

    const Texture* current = nullptr;
    dynamicVertices.clear();
    // Quads already gathered belong to the old texture, so they are drawn before the switch.
    // Textures A, A, B, A therefore cost three draws. Null stands for white.
    auto use = [&](const Texture* t) {
        if (t != current) {
            flushQuads(current);
            current = t;
        }
    };
    // Corners run around the edge from mn, as the index pattern in ensureQuadIndices requires.
    auto quad = [&](const glm::vec2& mn, const glm::vec2& mx, const glm::vec2& uv0, const glm::vec2& uv1,
                    const glm::vec4& c) {
        const glm::vec3 n(0, 0, 1);
        dynamicVertices.push_back({{mn.x, mn.y, 0}, n, c, {uv0.x, uv0.y}});
        dynamicVertices.push_back({{mx.x, mn.y, 0}, n, c, {uv1.x, uv0.y}});
        dynamicVertices.push_back({{mx.x, mx.y, 0}, n, c, {uv1.x, uv1.y}});
        dynamicVertices.push_back({{mn.x, mx.y, 0}, n, c, {uv0.x, uv1.y}});
    };
    const Font& font = Font::shared();
    auto text = [&](std::string_view s, glm::vec2 pos, float px, const glm::vec4& c, TextAnchor anchor) {
        use(font.atlas().get());
        glyphs.clear();
        font.layout(s, anchor, 1.0f, glyphs);
        // Glyphs are laid out at size 1 and scaled here: an offset of 0.5 at 20 pixels lies 10
        // pixels from pos.
        for (const GlyphQuad& q : glyphs) quad(pos + q.min * px, pos + q.max * px, q.uvMin, q.uvMax, c);
    };
    for (ScreenText* t : screenTexts) text(t->text, t->position, t->pixelHeight, t->color, t->anchor);
    if (overlay)
        for (const Overlay2D::Command& c : overlay->commands()) {
            // rect holds a corner and a size, so 10, 20, 30, 40 spans (10, 20) to (40, 60).
            const glm::vec2 mn(c.rect.x, c.rect.y), mx(c.rect.x + c.rect.z, c.rect.y + c.rect.w);
            switch (c.kind) {
                case Overlay2D::Kind::Fill:
                    use(nullptr);
                    quad(mn, mx, {0, 0}, {1, 1}, c.color);
                    break;
                case Overlay2D::Kind::Textured:
                    use(c.texture.get());
                    // Unlike rect, uv holds two corners.
                    quad(mn, mx, {c.uv.x, c.uv.y}, {c.uv.z, c.uv.w}, c.color);
                    break;
                case Overlay2D::Kind::Text:
                    // For text, rect.z is the pixel height rather than a width, and mn is the
                    // anchor position.
                    text(overlay->textOf(c), mn, c.rect.z, c.color, c.anchor);
                    break;
            }
        }
    // The last run has no texture change after it to trigger its draw.
    flushQuads(current);
    glDisable(GL_BLEND);
    // Depth clears obey this mask too, so leaving it off would make the next one do nothing.
    glDepthMask(GL_TRUE);
}

}  // namespace engine
