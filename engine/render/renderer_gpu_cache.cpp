// GL programs and buffers, and the GPU copies of meshes and textures, made when first drawn and
// dropped after kEvictAfterFrames frames unused.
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

namespace render_detail {

namespace {

// Makes the GL programs and buffers the renderer draws with, and keeps GPU copies of meshes and
// textures in maps keyed by their ids. init creates the shared objects and release deletes them
// together with the cached copies. upload and texture compare the stored version with the object's
// own, send data again when it differs, and stamp the entry with the current frame, which evict
// later reads to drop stale ones. Quads built on the CPU go through flushQuads, which draws them
// from one shared index buffer. A shader that does not compile or link throws std::runtime_error.
GLuint compile(GLenum type, const std::string& src) {
    GLuint s = glCreateShader(type);
    const char* p = src.c_str();
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof(log), nullptr, log);
        glDeleteShader(s);
        throw std::runtime_error(std::string("shader compile failed: ") + log);
    }
    return s;
}

}  // namespace

// Fills u along with building the program. A uniform the linked program does not use gets location
// -1, which glUniform calls ignore, so one Uniforms struct fits every variant.
GLuint link(shaders::Variant v, Uniforms& u, bool textured) {
    GLuint vs = compile(GL_VERTEX_SHADER, shaders::vertexSource(v, textured));
    GLuint fs = compile(GL_FRAGMENT_SHADER, shaders::fragmentSource(v, textured));
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Deleting an attached shader only marks it; GL frees it when the program goes, so neither
    // outcome of the link has shaders left to clean up.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof(log), nullptr, log);
        glDeleteProgram(p);
        throw std::runtime_error(std::string("shader link failed: ") + log);
    }
    u.viewProjection = glGetUniformLocation(p, "u_viewProjection");
    u.textureST = glGetUniformLocation(p, "u_textureST");
    u.texture = glGetUniformLocation(p, "u_texture");
    u.toLight = glGetUniformLocation(p, "u_toLight");
    u.lightColor = glGetUniformLocation(p, "u_lightColor");
    u.ambient = glGetUniformLocation(p, "u_ambient");
    u.cameraPosition = glGetUniformLocation(p, "u_cameraPosition");
    u.fog = glGetUniformLocation(p, "u_fog");
    u.fogColor = glGetUniformLocation(p, "u_fogColor");
    return p;
}

// A white spot whose alpha falls smoothly from the middle to nothing at the rim. The colour stays
// white even where alpha is 0, so filtering does not darken the edge.
std::shared_ptr<Texture> makeDotTexture() {
    constexpr int n = 32;
    auto t = std::make_shared<Texture>(n, n, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
    t->wrap = WrapMode::Clamp;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Pixel centres mapped to -1..1: x = 0 gives -0.96875 and x = 31 gives 0.96875, which
            // keeps the spot centred.
            const float dx = (static_cast<float>(x) + 0.5f) / n * 2 - 1,
                        dy = (static_cast<float>(y) + 0.5f) / n * 2 - 1;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float a = std::clamp(1.0f - r, 0.0f, 1.0f);
            // Smoothstep flattens the falloff at both ends: a = 0.5 stays 0.5, a = 0.25 becomes
            // about 0.16. Corners lie beyond r = 1 and were clamped to 0.
            t->setPixel(x, y, glm::vec4(1.0f, 1.0f, 1.0f, a * a * (3 - 2 * a)));
        }
    return t;
}

}  // namespace render_detail

// Needs a current GL context.
void Renderer::Impl::init() {
    // The lit programs are linked when their kind of lighting is first chosen (useLighting).
    unlit = link(shaders::Variant::Unlit, uUnlit);
    unlitPlain = link(shaders::Variant::Unlit, uUnlitPlain, false);
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &instanceVbo);
    glGenBuffers(1, &dynamicVbo);
    glGenBuffers(1, &quadIbo);
    glGenBuffers(1, &mergedIbo);
    glGenTextures(1, &white);
    glBindTexture(GL_TEXTURE_2D, white);
    const std::uint8_t px[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    // GL's default minifying filter expects mipmaps; with only level 0 present the texture would
    // be incomplete and not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    dot = makeDotTexture();
    // Set last, since release does nothing until this is true.
    ready = true;
}

// Needs the context that owns the objects to be current. A second call returns at once.
void Renderer::Impl::release() {
    if (!ready) return;
    releaseViewTarget();
    releaseKeptScreen();
    for (auto& [id, g] : meshes) {
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ibo);
    }
    for (auto& [id, t] : textures) glDeleteTextures(1, &t.name);
    meshes.clear();
    textures.clear();
    glDeleteTextures(1, &white);
    glDeleteBuffers(1, &instanceVbo);
    glDeleteBuffers(1, &dynamicVbo);
    glDeleteBuffers(1, &quadIbo);
    glDeleteBuffers(1, &mergedIbo);
    glDeleteVertexArrays(1, &vao);
    // glDeleteProgram ignores 0, so the lighting kind that was not linked needs no test. Clearing
    // the ids makes useLighting link again after another init.
    for (int textured = 0; textured < 2; ++textured) {
        glDeleteProgram(litPerPixel[textured].id);
        glDeleteProgram(litPerVertex[textured].id);
        litPerPixel[textured] = litPerVertex[textured] = Program{};
    }
    // These are copies of ids deleted in the loop above, so they are only cleared.
    lit = litPlain = 0;
    glDeleteProgram(unlit);
    glDeleteProgram(unlitPlain);
    // The next init makes an empty index buffer; a count left over here would stop
    // ensureQuadIndices from filling it.
    quadIboQuads = 0;
    ready = false;
}

void Renderer::Impl::useLighting(bool perVertex) {
    // A renderer lights one way (per vertex on a software renderer), so the other way's programs are
    // never linked: that is milliseconds of every start on a software renderer.
    Program* chosen = perVertex ? litPerVertex : litPerPixel;
    // Slot 0 is the plain program and slot 1 the textured one. A non-zero id is kept, so choosing
    // the same lighting again only copies ids and locations.
    for (int textured = 0; textured < 2; ++textured)
        if (!chosen[textured].id)
            chosen[textured].id = link(perVertex ? shaders::Variant::LitPerVertex : shaders::Variant::Lit,
                                       chosen[textured].u, textured != 0);
    litPlain = chosen[0].id;
    uLitPlain = chosen[0].u;
    lit = chosen[1].id;
    uLit = chosen[1].u;
}

// The reference stays good while other meshes are added, as unordered_map does not move its
// elements, but not once evict erases this entry.
GpuMesh& Renderer::Impl::upload(const Mesh& m) {
    GpuMesh& g = meshes[m.id()];
    // Stamped before the early return, so a mesh that needs no upload still counts as used.
    g.lastFrame = frame;
    // A new entry starts at version 0, so this relies on a mesh with data having another version.
    if (g.version == m.version()) return g;
    if (!g.vbo) glGenBuffers(1, &g.vbo);
    if (!g.ibo) glGenBuffers(1, &g.ibo);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vertices().size() * sizeof(Vertex)),
                 m.vertices().data(), GL_STATIC_DRAW);
    // This binding belongs to the bound vertex array and happens only on an upload;
    // bindMeshAttributes binds both buffers again for drawing.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices().size() * sizeof(std::uint32_t)),
                 m.indices().data(), GL_STATIC_DRAW);
    g.indexCount = static_cast<GLsizei>(m.indices().size());
    g.version = m.version();
    return g;
}

// A null texture gives the white texel without binding it, while other textures are left bound on
// the active unit. Callers should therefore bind the returned name themselves.
GLuint Renderer::Impl::texture(const Texture* t) {
    if (!t) return white;
    GpuTexture& g = textures[t->id()];
    g.lastFrame = frame;
    const bool fresh = g.name == 0;
    if (fresh) glGenTextures(1, &g.name);
    glBindTexture(GL_TEXTURE_2D, g.name);
    const bool pixelsChanged = g.version != t->version();
    if (pixelsChanged) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     t->pixels().data());
        if (t->filter == FilterMode::Trilinear) glGenerateMipmap(GL_TEXTURE_2D);
        g.version = t->version();
    }
    // Filter and wrap are stored in the GL texture object, so they are sent only when new or
    // different.
    if (fresh || pixelsChanged || g.filter != t->filter || g.wrap != t->wrap) {
        // Covers a switch to Trilinear with the pixels unchanged: a texture uploaded as Bilinear
        // has no mipmaps yet, and sampling it with a mipmap filter would fail.
        if (t->filter == FilterMode::Trilinear && !pixelsChanged) glGenerateMipmap(GL_TEXTURE_2D);
        // Mipmaps serve minification only, so Trilinear magnifies with plain GL_LINEAR.
        const GLint mag = t->filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
        const GLint min = t->filter == FilterMode::Trilinear ? GL_LINEAR_MIPMAP_LINEAR : mag;
        const GLint wrap = t->wrap == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        g.filter = t->filter;
        g.wrap = t->wrap;
    }
    return g.name;
}

// Grows by doubling so that a slowly rising count does not refill the buffer each time: the first
// call makes room for 4096 quads, and asking for 20000 after that goes 8192, 16384, 32768.
void Renderer::Impl::ensureQuadIndices(size_t quads) {
    if (quads <= quadIboQuads) return;
    size_t n = std::max<size_t>(quadIboQuads * 2, 4096);
    while (n < quads) n *= 2;
    std::vector<std::uint32_t> idx(n * 6);
    for (size_t q = 0; q < n; ++q) {
        const auto b = static_cast<std::uint32_t>(q * 4);
        // Quad 1 owns vertices 4 to 7 and becomes triangles 4 5 6 and 4 6 7, so the four corners
        // must be added in order around the outline.
        const std::uint32_t pattern[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
        std::copy(pattern, pattern + 6, idx.begin() + static_cast<std::ptrdiff_t>(q * 6));
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(std::uint32_t)),
                 idx.data(), GL_STATIC_DRAW);
    quadIboQuads = n;
}

// Sets the per-vertex attributes only; the instance attributes stay as the last caller left them.
void Renderer::Impl::bindMeshAttributes(const GpuMesh& g) {
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    bindDynamicAttributes();
}

// Per-vertex attributes from whatever GL_ARRAY_BUFFER is bound.
void Renderer::Impl::bindDynamicAttributes() {
    // glVertexAttribPointer remembers the buffer bound at the time of the call, so the right one
    // must be bound first. The last argument is a byte offset into that buffer.
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(shaders::kPosition);
    glVertexAttribPointer(shaders::kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(shaders::kNormal);
    glVertexAttribPointer(shaders::kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(shaders::kColor);
    glVertexAttribPointer(shaders::kColor, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(shaders::kUv);
    glVertexAttribPointer(shaders::kUv, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, uv)));
}

// Geometry already in world (or pixel) space: the instance attributes become constants.
void Renderer::Impl::setIdentityInstance() {
    // Six slots in a row: four matrix columns, then colour and emissive. With its array disabled,
    // an attribute takes the constant set below; an instanced draw has to enable the arrays again.
    for (unsigned i = 0; i < 6; ++i) glDisableVertexAttribArray(shaders::kModel0 + i);
    glVertexAttrib4f(shaders::kModel0 + 0, 1, 0, 0, 0);
    glVertexAttrib4f(shaders::kModel0 + 1, 0, 1, 0, 0);
    glVertexAttrib4f(shaders::kModel0 + 2, 0, 0, 1, 0);
    glVertexAttrib4f(shaders::kModel0 + 3, 0, 0, 0, 1);
    glVertexAttrib4f(shaders::kInstanceColor, 1, 1, 1, 1);
    glVertexAttrib4f(shaders::kInstanceEmissive, 0, 0, 0, 0);
}

// Draws the quads gathered in the dynamic buffer with one texture, and empties it.
void Renderer::Impl::flushQuads(const Texture* tex) {
    // An empty batch costs no draw call and leaves the statistics alone.
    if (dynamicVertices.empty()) return;
    // Four vertices make a quad: 8 vertices give 2 quads, 12 indices and 4 triangles.
    const size_t quads = dynamicVertices.size() / 4;
    ensureQuadIndices(quads);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture(tex));
    glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo);
    // The whole store is replaced, so draws already issued from the old contents are unaffected.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dynamicVertices.size() * sizeof(Vertex)),
                 dynamicVertices.data(), GL_STREAM_DRAW);
    bindDynamicAttributes();
    setIdentityInstance();
    // Bound here because ensureQuadIndices binds it only when it grows.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
    // stats starts out null, so it must point at the frame's counters before anything is flushed.
    stats->drawCalls += 1;
    stats->triangles += static_cast<int>(quads * 2);
    // Keeps the capacity, so the next batch can fill up without allocating.
    dynamicVertices.clear();
}

void Renderer::Impl::evict() {
    for (auto it = meshes.begin(); it != meshes.end();) {
        // With a limit of 600, an entry last used in frame 100 survives frame 700 and goes in 701.
        // Adding on the left avoids the unsigned wraparound that frame - 600 would have in the
        // first frames.
        if (it->second.lastFrame + kEvictAfterFrames < frame) {
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            // erase returns the next entry, so the loop steps forward only when nothing was
            // removed. A mesh drawn again later is simply uploaded anew.
            it = meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures.begin(); it != textures.end();) {
        if (it->second.lastFrame + kEvictAfterFrames < frame) {
            glDeleteTextures(1, &it->second.name);
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
