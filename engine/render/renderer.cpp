#include "engine/render/renderer.h"

#include <GL/glew.h>
#include <SDL2/SDL.h>
#include <stb_image_write.h>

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
#include "engine/render/screen.h"
#include "engine/render/screen_text.h"
#include "engine/render/shaders.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"

namespace engine {

namespace {

constexpr std::uint64_t kEvictAfterFrames = 600;  // GPU copies of meshes/textures not drawn for this long go
constexpr GLsizei kInstanceFloats = 24;           // mat4 model, vec4 colour, vec4 emissive
constexpr GLsizei kInstanceStride = kInstanceFloats * sizeof(float);

struct GpuMesh {
    GLuint vbo = 0, ibo = 0;
    std::uint64_t version = 0;
    GLsizei indexCount = 0;
    std::uint64_t lastFrame = 0;
};

struct GpuTexture {
    GLuint name = 0;
    std::uint64_t version = 0;
    FilterMode filter = FilterMode::Bilinear;
    WrapMode wrap = WrapMode::Repeat;
    std::uint64_t lastFrame = 0;
};

struct Uniforms {
    GLint viewProjection = -1, textureST = -1, texture = -1, toLight = -1, lightColor = -1, ambient = -1,
          cameraPosition = -1, fog = -1, fogColor = -1;
};

enum class ItemKind : std::uint8_t { Mesh, Text, Particles };

struct DrawItem {
    ItemKind kind;
    bool transparent;
    bool additive;
    int sortingOrder;
    std::uint32_t seq;
    float depth;  // along the camera's forward axis
    const Mesh* mesh;
    const Material* material;
    const Texture* texture;  // null: white
    const TextMesh* text;
    const ParticleSystem* particles;
    glm::mat4 model;
};

const Material& defaultMaterial() {
    static const Material m;
    return m;
}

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

GLuint link(shaders::Variant v, Uniforms& u) {
    GLuint vs = compile(GL_VERTEX_SHADER, shaders::vertexSource(v));
    GLuint fs = compile(GL_FRAGMENT_SHADER, shaders::fragmentSource(v));
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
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

std::shared_ptr<Texture> makeDotTexture() {
    constexpr int n = 32;
    auto t = std::make_shared<Texture>(n, n, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
    t->wrap = WrapMode::Clamp;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / n * 2 - 1,
                        dy = (static_cast<float>(y) + 0.5f) / n * 2 - 1;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float a = std::clamp(1.0f - r, 0.0f, 1.0f);
            t->setPixel(x, y, glm::vec4(1.0f, 1.0f, 1.0f, a * a * (3 - 2 * a)));
        }
    return t;
}

// Opaque batching order: everything that must match for two meshes to share one instanced draw.
bool sameLook(const DrawItem& a, const DrawItem& b) {
    if (a.kind != b.kind) return false;
    if (a.kind != ItemKind::Mesh) return a.texture == b.texture && a.additive == b.additive;
    const Material& ma = *a.material;
    const Material& mb = *b.material;
    return a.mesh == b.mesh && a.texture == b.texture && ma.unlit == mb.unlit && ma.fog == mb.fog &&
           ma.doubleSided == mb.doubleSided && ma.mainTextureOffset() == mb.mainTextureOffset() &&
           ma.mainTextureScale() == mb.mainTextureScale();
}

bool lookLess(const DrawItem& a, const DrawItem& b) {
    const Material& ma = *a.material;
    const Material& mb = *b.material;
    if (ma.unlit != mb.unlit) return ma.unlit < mb.unlit;
    if (a.texture != b.texture) return std::less<const Texture*>()(a.texture, b.texture);
    if (a.mesh != b.mesh) return a.mesh->id() < b.mesh->id();
    if (ma.doubleSided != mb.doubleSided) return ma.doubleSided < mb.doubleSided;
    if (ma.fog != mb.fog) return ma.fog < mb.fog;
    const glm::vec2 oa = ma.mainTextureOffset(), ob = mb.mainTextureOffset();
    if (oa.x != ob.x) return oa.x < ob.x;
    if (oa.y != ob.y) return oa.y < ob.y;
    const glm::vec2 sa = ma.mainTextureScale(), sb = mb.mainTextureScale();
    if (sa.x != sb.x) return sa.x < sb.x;
    if (sa.y != sb.y) return sa.y < sb.y;
    return a.seq < b.seq;
}

}  // namespace

struct Renderer::Impl {
    bool ready = false;
    GLuint lit = 0, unlit = 0;
    Uniforms uLit, uUnlit;
    GLuint vao = 0, instanceVbo = 0, dynamicVbo = 0, quadIbo = 0;
    size_t quadIboQuads = 0;
    GLuint white = 0;
    std::unordered_map<std::uint64_t, GpuMesh> meshes;
    std::unordered_map<std::uint64_t, GpuTexture> textures;
    std::uint64_t frame = 0;
    std::shared_ptr<Texture> dot;

    // Per-frame scratch, kept between frames so the steady state does not allocate.
    std::vector<DrawItem> items;
    std::vector<std::uint32_t> opaque, transparent;
    std::vector<float> instances;
    std::vector<Vertex> dynamicVertices;
    std::vector<Camera*> cameras;
    std::vector<ScreenText*> screenTexts;
    std::vector<GlyphQuad> glyphs;
    RenderStats* stats = nullptr;
    // The camera pass being drawn.
    bool passFog = false;
    const RenderSettings* passSettings = nullptr;

    void init();
    void release();
    GpuMesh& upload(const Mesh& m);
    GLuint texture(const Texture* t);
    void ensureQuadIndices(size_t quads);
    void bindMeshAttributes(const GpuMesh& g);
    void bindDynamicAttributes();
    void setIdentityInstance();
    void frameUniforms(GLuint program, const Uniforms& u, const glm::mat4& vp, const glm::vec3& camPos,
                       bool fogOn, const RenderSettings& rs, const glm::vec3& toLight,
                       const glm::vec3& lightColor);
    void drawCamera(World& world, Camera& cam, glm::vec2 screen, const RenderSettings& rs,
                    const Light* light);
    void drawMeshRun(const std::vector<std::uint32_t>& list, size_t begin, size_t end, size_t instanceBase);
    void drawDynamicRun(const std::vector<std::uint32_t>& list, size_t begin, size_t end, const Camera& cam);
    void drawScreenSpace(World& world, int w, int h);
    void flushQuads(const Texture* tex);
    void evict();
};

void Renderer::Impl::init() {
    lit = link(shaders::Variant::Lit, uLit);
    unlit = link(shaders::Variant::Unlit, uUnlit);
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &instanceVbo);
    glGenBuffers(1, &dynamicVbo);
    glGenBuffers(1, &quadIbo);
    glGenTextures(1, &white);
    glBindTexture(GL_TEXTURE_2D, white);
    const std::uint8_t px[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    dot = makeDotTexture();
    ready = true;
}

void Renderer::Impl::release() {
    if (!ready) return;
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
    glDeleteVertexArrays(1, &vao);
    glDeleteProgram(lit);
    glDeleteProgram(unlit);
    quadIboQuads = 0;
    ready = false;
}

GpuMesh& Renderer::Impl::upload(const Mesh& m) {
    GpuMesh& g = meshes[m.id()];
    g.lastFrame = frame;
    if (g.version == m.version()) return g;
    if (!g.vbo) glGenBuffers(1, &g.vbo);
    if (!g.ibo) glGenBuffers(1, &g.ibo);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vertices().size() * sizeof(Vertex)),
                 m.vertices().data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices().size() * sizeof(std::uint32_t)),
                 m.indices().data(), GL_STATIC_DRAW);
    g.indexCount = static_cast<GLsizei>(m.indices().size());
    g.version = m.version();
    return g;
}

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
    if (fresh || pixelsChanged || g.filter != t->filter || g.wrap != t->wrap) {
        if (t->filter == FilterMode::Trilinear && !pixelsChanged) glGenerateMipmap(GL_TEXTURE_2D);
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

void Renderer::Impl::ensureQuadIndices(size_t quads) {
    if (quads <= quadIboQuads) return;
    size_t n = std::max<size_t>(quadIboQuads * 2, 4096);
    while (n < quads) n *= 2;
    std::vector<std::uint32_t> idx(n * 6);
    for (size_t q = 0; q < n; ++q) {
        const auto b = static_cast<std::uint32_t>(q * 4);
        const std::uint32_t pattern[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
        std::copy(pattern, pattern + 6, idx.begin() + static_cast<std::ptrdiff_t>(q * 6));
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(std::uint32_t)),
                 idx.data(), GL_STATIC_DRAW);
    quadIboQuads = n;
}

void Renderer::Impl::bindMeshAttributes(const GpuMesh& g) {
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    bindDynamicAttributes();
}

// Per-vertex attributes from whatever GL_ARRAY_BUFFER is bound.
void Renderer::Impl::bindDynamicAttributes() {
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
    for (unsigned i = 0; i < 6; ++i) glDisableVertexAttribArray(shaders::kModel0 + i);
    glVertexAttrib4f(shaders::kModel0 + 0, 1, 0, 0, 0);
    glVertexAttrib4f(shaders::kModel0 + 1, 0, 1, 0, 0);
    glVertexAttrib4f(shaders::kModel0 + 2, 0, 0, 1, 0);
    glVertexAttrib4f(shaders::kModel0 + 3, 0, 0, 0, 1);
    glVertexAttrib4f(shaders::kInstanceColor, 1, 1, 1, 1);
    glVertexAttrib4f(shaders::kInstanceEmissive, 0, 0, 0, 0);
}

void Renderer::Impl::frameUniforms(GLuint program, const Uniforms& u, const glm::mat4& vp,
                                   const glm::vec3& camPos, bool fogOn, const RenderSettings& rs,
                                   const glm::vec3& toLight, const glm::vec3& lightColor) {
    glUseProgram(program);
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(vp));
    glUniform1i(u.texture, 0);
    glUniform4f(u.textureST, 1, 1, 0, 0);
    if (u.toLight >= 0) glUniform3fv(u.toLight, 1, glm::value_ptr(toLight));
    if (u.lightColor >= 0) glUniform3fv(u.lightColor, 1, glm::value_ptr(lightColor));
    if (u.ambient >= 0) glUniform3fv(u.ambient, 1, glm::value_ptr(rs.ambientLight));
    if (u.cameraPosition >= 0) glUniform3fv(u.cameraPosition, 1, glm::value_ptr(camPos));
    if (u.fog >= 0) glUniform4f(u.fog, rs.fogStartDistance, rs.fogEndDistance, fogOn ? 1.0f : 0.0f, 0.0f);
    if (u.fogColor >= 0) glUniform3fv(u.fogColor, 1, glm::value_ptr(rs.fogColor));
}

void Renderer::Impl::drawMeshRun(const std::vector<std::uint32_t>& list, size_t begin, size_t end,
                                 size_t instanceBase) {
    const DrawItem& first = items[list[begin]];
    const Material& mat = *first.material;
    const GLuint program = mat.unlit ? unlit : lit;
    const Uniforms& u = mat.unlit ? uUnlit : uLit;
    glUseProgram(program);
    if (u.fog >= 0) {
        const bool on = passFog && mat.fog;
        glUniform4f(u.fog, passSettings->fogStartDistance, passSettings->fogEndDistance, on ? 1.0f : 0.0f,
                    0.0f);
    }
    const glm::vec2 s = mat.mainTextureScale(), o = mat.mainTextureOffset();
    glUniform4f(u.textureST, s.x, s.y, o.x, o.y);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture(first.texture));
    if (mat.doubleSided)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
    const GpuMesh& g = upload(*first.mesh);
    bindMeshAttributes(g);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    const size_t base = instanceBase * kInstanceStride;
    for (unsigned i = 0; i < 6; ++i) {
        const unsigned loc = shaders::kModel0 + i;
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                              reinterpret_cast<const void*>(base + i * 4 * sizeof(float)));
        glVertexAttribDivisor(loc, 1);
    }
    const auto count = static_cast<GLsizei>(end - begin);
    glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, count);
    for (unsigned i = 0; i < 6; ++i) glVertexAttribDivisor(shaders::kModel0 + i, 0);
    stats->drawCalls += 1;
    stats->instances += count;
    stats->triangles += count * g.indexCount / 3;
}

void Renderer::Impl::drawDynamicRun(const std::vector<std::uint32_t>& list, size_t begin, size_t end,
                                    const Camera& cam) {
    const DrawItem& first = items[list[begin]];
    dynamicVertices.clear();
    const Transform& ct = cam.transform();
    const glm::quat cr = ct.rotation();
    const glm::vec3 right = cr * glm::vec3(1, 0, 0), up = cr * glm::vec3(0, 1, 0),
                    back = cr * glm::vec3(0, 0, -1);
    for (size_t i = begin; i < end; ++i) {
        const DrawItem& it = items[list[i]];
        if (it.kind == ItemKind::Text) {
            const TextMesh& t = *it.text;
            const glm::mat4& m = it.model;
            for (const GlyphQuad& q : t.localGlyphs()) {
                const glm::vec3 n = glm::normalize(glm::vec3(m * glm::vec4(0, 0, -1, 0)));
                const glm::vec3 c[4] = {glm::vec3(m * glm::vec4(q.min.x, q.min.y, 0, 1)),
                                        glm::vec3(m * glm::vec4(q.max.x, q.min.y, 0, 1)),
                                        glm::vec3(m * glm::vec4(q.max.x, q.max.y, 0, 1)),
                                        glm::vec3(m * glm::vec4(q.min.x, q.max.y, 0, 1))};
                const glm::vec2 uv[4] = {q.uvMin, {q.uvMax.x, q.uvMin.y}, q.uvMax, {q.uvMin.x, q.uvMax.y}};
                for (int k = 0; k < 4; ++k) dynamicVertices.push_back({c[k], n, t.color, uv[k]});
            }
        } else {
            const ParticleSystem& ps = *it.particles;
            for (const Particle& p : ps.particles()) {
                const glm::vec3 c = ps.worldPositionOf(p);
                const float h = ps.sizeOf(p) * 0.5f;
                const glm::vec4 col = ps.colorOf(p);
                const glm::vec3 r = right * h, u = up * h;
                dynamicVertices.push_back({c - r - u, back, col, {0, 0}});
                dynamicVertices.push_back({c + r - u, back, col, {1, 0}});
                dynamicVertices.push_back({c + r + u, back, col, {1, 1}});
                dynamicVertices.push_back({c - r + u, back, col, {0, 1}});
            }
        }
    }
    if (dynamicVertices.empty()) return;
    const size_t quads = dynamicVertices.size() / 4;
    ensureQuadIndices(quads);
    glUseProgram(unlit);
    glUniform4f(uUnlit.textureST, 1, 1, 0, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture(first.texture));
    glDisable(GL_CULL_FACE);
    if (first.additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dynamicVertices.size() * sizeof(Vertex)),
                 dynamicVertices.data(), GL_STREAM_DRAW);
    bindDynamicAttributes();
    setIdentityInstance();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
    if (first.additive)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    stats->drawCalls += 1;
    stats->triangles += static_cast<int>(quads * 2);
}

void Renderer::Impl::drawCamera(World& world, Camera& cam, glm::vec2 screen, const RenderSettings& rs,
                                const Light* light) {
    const glm::vec4 pr = cam.pixelRect(screen);
    const GLint x = static_cast<GLint>(std::lround(pr.x)), y = static_cast<GLint>(std::lround(pr.y));
    const GLsizei w = static_cast<GLsizei>(std::lround(pr.x + pr.z)) - x;
    const GLsizei h = static_cast<GLsizei>(std::lround(pr.y + pr.w)) - y;
    if (w <= 0 || h <= 0) return;
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    switch (cam.clearFlags) {
        case CameraClearFlags::Skybox:
        case CameraClearFlags::SolidColor:
            glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b,
                         cam.backgroundColor.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::DepthOnly:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    glDisable(GL_SCISSOR_TEST);

    const glm::mat4 vp =
        cam.projectionMatrix(static_cast<float>(w) / static_cast<float>(h)) * cam.viewMatrix();
    const Frustum frustum = Frustum::fromMatrix(vp);
    const Transform& ct = cam.transform();
    const glm::vec3 camPos = ct.position(), camFwd = ct.forward();
    auto depthOf = [&](const glm::vec3& p) { return glm::dot(p - camPos, camFwd); };

    // ---- gather
    items.clear();
    opaque.clear();
    transparent.clear();
    std::uint32_t seq = 0;
    auto* reg = world.findService<RenderRegistry>();
    for (MeshRenderer* r : reg->meshRenderers()) {
        if (!r || !r->isActiveAndEnabled() || !r->mesh() || r->mesh()->indices().empty()) continue;
        if (!cam.seesLayer(r->gameObject().layer())) continue;
        const Bounds b = r->worldBounds();
        if (!frustum.intersects(b)) continue;
        const Material* m = r->sharedMaterial() ? r->sharedMaterial().get() : &defaultMaterial();
        const bool tr = m->transparent();
        items.push_back({ItemKind::Mesh, tr, false, r->sortingOrder, seq++, depthOf(b.center()),
                         r->mesh().get(), m, m->mainTexture.get(), nullptr, nullptr,
                         r->transform().localToWorld()});
        // Further materials draw the mesh again on top (same depth, so LEQUAL lets them through).
        for (const auto& extra : r->extraMaterials()) {
            if (!extra) continue;
            items.push_back({ItemKind::Mesh, extra->transparent(), false, r->sortingOrder, seq++,
                             depthOf(b.center()), r->mesh().get(), extra.get(), extra->mainTexture.get(),
                             nullptr, nullptr, r->transform().localToWorld()});
        }
    }
    for (TextMesh* t : reg->textMeshes()) {
        if (!t || !t->isActiveAndEnabled() || t->text.empty() || t->color.a <= 0.0f) continue;
        if (!cam.seesLayer(t->gameObject().layer())) continue;
        if (t->localGlyphs().empty()) continue;
        const Bounds b = t->worldBounds();
        if (!frustum.intersects(b)) continue;
        items.push_back({ItemKind::Text, true, false, t->sortingOrder, seq++, depthOf(b.center()), nullptr,
                         &defaultMaterial(), Font::shared().atlas().get(), t, nullptr,
                         t->transform().localToWorld()});
    }
    for (ParticleSystem* p : reg->particleSystems()) {
        if (!p || !p->isActiveAndEnabled() || p->particleCount() == 0) continue;
        if (!cam.seesLayer(p->gameObject().layer())) continue;
        const Bounds b = p->worldBounds();
        if (!frustum.intersects(b)) continue;
        items.push_back({ItemKind::Particles, true, p->additive, 0, seq++, depthOf(b.center()), nullptr,
                         &defaultMaterial(), p->texture ? p->texture.get() : dot.get(), nullptr, p,
                         glm::mat4(1.0f)});
    }
    for (std::uint32_t i = 0; i < items.size(); ++i)
        (items[i].transparent ? transparent : opaque).push_back(i);
    std::sort(opaque.begin(), opaque.end(),
              [&](std::uint32_t a, std::uint32_t b) { return lookLess(items[a], items[b]); });
    std::sort(transparent.begin(), transparent.end(), [&](std::uint32_t a, std::uint32_t b) {
        const DrawItem& x = items[a];
        const DrawItem& y = items[b];
        if (x.sortingOrder != y.sortingOrder) return x.sortingOrder < y.sortingOrder;
        if (x.depth != y.depth) return x.depth > y.depth;
        return x.seq < y.seq;
    });

    // ---- instance data for every mesh item, opaque then transparent, uploaded once
    instances.clear();
    auto pushInstance = [&](const DrawItem& it) {
        const float* m = glm::value_ptr(it.model);
        instances.insert(instances.end(), m, m + 16);
        const glm::vec4& c = it.material->color;
        instances.insert(instances.end(), {c.r, c.g, c.b, c.a});
        const glm::vec3& e = it.material->emissive;
        instances.insert(instances.end(), {e.r, e.g, e.b, 0.0f});
    };
    for (std::uint32_t i : opaque) pushInstance(items[i]);
    const size_t transparentBase = opaque.size();
    for (std::uint32_t i : transparent)
        if (items[i].kind == ItemKind::Mesh) pushInstance(items[i]);
    glBindVertexArray(vao);
    if (!instances.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(float)),
                     instances.data(), GL_STREAM_DRAW);
    }

    // ---- per-camera uniforms
    passSettings = &rs;
    passFog = rs.fog && !cam.orthographic;
    const glm::vec3 toLight = light ? -light->direction() : glm::vec3(0, 1, 0);
    const glm::vec3 lightColor = light ? light->color * light->intensity : glm::vec3(0.0f);
    frameUniforms(lit, uLit, vp, camPos, passFog, rs, toLight, lightColor);
    frameUniforms(unlit, uUnlit, vp, camPos, false, rs, toLight, lightColor);

    // ---- opaque
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    for (size_t i = 0; i < opaque.size();) {
        size_t j = i + 1;
        while (j < opaque.size() && sameLook(items[opaque[i]], items[opaque[j]])) ++j;
        drawMeshRun(opaque, i, j, i);
        i = j;
    }

    // ---- transparent, back to front; neighbours with the same look merge
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    size_t meshInstance = transparentBase;
    for (size_t i = 0; i < transparent.size();) {
        size_t j = i + 1;
        while (j < transparent.size() && sameLook(items[transparent[i]], items[transparent[j]])) ++j;
        if (items[transparent[i]].kind == ItemKind::Mesh) {
            drawMeshRun(transparent, i, j, meshInstance);
            meshInstance += j - i;
        } else {
            drawDynamicRun(transparent, i, j, cam);
        }
        i = j;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    stats->cameras += 1;
}

// Screen-space quads gathered into dynamicVertices, drawn in one call per texture change.
void Renderer::Impl::flushQuads(const Texture* tex) {
    if (dynamicVertices.empty()) return;
    const size_t quads = dynamicVertices.size() / 4;
    ensureQuadIndices(quads);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture(tex));
    glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dynamicVertices.size() * sizeof(Vertex)),
                 dynamicVertices.data(), GL_STREAM_DRAW);
    bindDynamicAttributes();
    setIdentityInstance();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
    stats->drawCalls += 1;
    stats->triangles += static_cast<int>(quads * 2);
    dynamicVertices.clear();
}

void Renderer::Impl::drawScreenSpace(World& world, int w, int h) {
    auto* reg = world.findService<RenderRegistry>();
    auto* overlay = world.findService<Overlay2D>();
    screenTexts.clear();
    if (reg)
        for (ScreenText* t : reg->screenTexts())
            if (t && t->isActiveAndEnabled() && !t->text.empty()) screenTexts.push_back(t);
    if (screenTexts.empty() && (!overlay || overlay->commands().empty())) return;
    for (size_t i = 1; i < screenTexts.size(); ++i)
        for (size_t j = i; j > 0 && screenTexts[j - 1]->sortingOrder > screenTexts[j]->sortingOrder; --j)
            std::swap(screenTexts[j - 1], screenTexts[j]);

    glViewport(0, 0, w, h);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(vao);
    glUseProgram(unlit);
    const glm::mat4 proj = glm::ortho(0.0f, static_cast<float>(w), 0.0f, static_cast<float>(h), -1.0f, 1.0f);
    glUniformMatrix4fv(uUnlit.viewProjection, 1, GL_FALSE, glm::value_ptr(proj));
    glUniform4f(uUnlit.textureST, 1, 1, 0, 0);
    glUniform1i(uUnlit.texture, 0);

    const Texture* current = nullptr;
    dynamicVertices.clear();
    auto use = [&](const Texture* t) {
        if (t != current) {
            flushQuads(current);
            current = t;
        }
    };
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
        for (const GlyphQuad& q : glyphs) quad(pos + q.min * px, pos + q.max * px, q.uvMin, q.uvMax, c);
    };
    for (ScreenText* t : screenTexts) text(t->text, t->position, t->pixelHeight, t->color, t->anchor);
    if (overlay)
        for (const Overlay2D::Command& c : overlay->commands()) {
            const glm::vec2 mn(c.rect.x, c.rect.y), mx(c.rect.x + c.rect.z, c.rect.y + c.rect.w);
            switch (c.kind) {
                case Overlay2D::Kind::Fill:
                    use(nullptr);
                    quad(mn, mx, {0, 0}, {1, 1}, c.color);
                    break;
                case Overlay2D::Kind::Textured:
                    use(c.texture.get());
                    quad(mn, mx, {c.uv.x, c.uv.y}, {c.uv.z, c.uv.w}, c.color);
                    break;
                case Overlay2D::Kind::Text:
                    text(overlay->textOf(c), mn, c.rect.z, c.color, c.anchor);
                    break;
            }
        }
    flushQuads(current);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void Renderer::Impl::evict() {
    for (auto it = meshes.begin(); it != meshes.end();) {
        if (it->second.lastFrame + kEvictAfterFrames < frame) {
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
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

// ---------------------------------------------------------------- Renderer

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}

Renderer::~Renderer() {
    // Without a current context the GL objects went with it; nothing to free.
    if (impl_->ready && SDL_GL_GetCurrentContext()) impl_->release();
}

void Renderer::releaseGraphics() {
    if (impl_->ready && SDL_GL_GetCurrentContext()) impl_->release();
    impl_->ready = false;
    impl_->meshes.clear();
    impl_->textures.clear();
}

void Renderer::render(World& world, int widthPx, int heightPx) {
    if (!SDL_GL_GetCurrentContext())
        throw std::runtime_error("Renderer::render needs a current OpenGL context");
    Impl& d = *impl_;
    if (!d.ready) d.init();
    ++d.frame;
    stats_ = RenderStats{};
    d.stats = &stats_;
    widthPx = std::max(widthPx, 1);
    heightPx = std::max(heightPx, 1);
    lastWidth_ = widthPx;
    lastHeight_ = heightPx;

    glBindVertexArray(d.vao);
    glFrontFace(GL_CW);  // our triangles wind counter-clockwise around outward normals in a left-handed view
    glCullFace(GL_BACK);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, widthPx, heightPx);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    static const RenderSettings kDefaults;
    const RenderSettings* rs = world.findService<RenderSettings>();
    if (!rs) rs = &kDefaults;
    if (auto* reg = world.findService<RenderRegistry>()) {
        reg->compact();
        const Light* light = nullptr;
        for (const Light* l : reg->lights())
            if (l && l->isActiveAndEnabled()) {
                light = l;
                break;
            }
        Camera::allCameras(world, d.cameras);
        const glm::vec2 screen(static_cast<float>(widthPx), static_cast<float>(heightPx));
        for (Camera* c : d.cameras) d.drawCamera(world, *c, screen, *rs, light);
    }
    d.drawScreenSpace(world, widthPx, heightPx);
    glBindVertexArray(0);

#ifndef NDEBUG
    // Debug builds (the sanitizer run among them) report GL misuse once per frame.
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
        char code[16];
        std::snprintf(code, sizeof(code), "0x%04X", static_cast<unsigned>(e));
        Log::error(std::string("OpenGL error ") + code + " during render");
    }
#endif
    if (auto* screen = world.findService<Screen>(); screen && screen->hasCaptureRequests())
        for (const std::string& path : screen->takeCaptureRequests()) capturePng(path);
    if (d.frame % kEvictAfterFrames == 0) d.evict();
}

std::vector<std::uint8_t> Renderer::readPixels() const {
    std::vector<std::uint8_t> px(static_cast<size_t>(lastWidth_) * static_cast<size_t>(lastHeight_) * 4);
    if (px.empty() || !SDL_GL_GetCurrentContext()) return px;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, lastWidth_, lastHeight_, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
}

bool Renderer::capturePng(const std::string& path) const {
    if (lastWidth_ <= 0 || lastHeight_ <= 0 || !SDL_GL_GetCurrentContext()) {
        Log::error("Screenshot '" + path + "' not saved: nothing has been drawn");
        return false;
    }
    const std::vector<std::uint8_t> px = readPixels();
    // PNG rows run top-down and need no alpha.
    const size_t w = static_cast<size_t>(lastWidth_), h = static_cast<size_t>(lastHeight_);
    std::vector<std::uint8_t> rgb(w * h * 3);
    for (size_t y = 0; y < h; ++y)
        for (size_t x = 0; x < w; ++x)
            for (size_t k = 0; k < 3; ++k) rgb[((h - 1 - y) * w + x) * 3 + k] = px[(y * w + x) * 4 + k];
    if (!stbi_write_png(path.c_str(), lastWidth_, lastHeight_, 3, rgb.data(), lastWidth_ * 3)) {
        Log::error("Screenshot '" + path + "' could not be written");
        return false;
    }
    return true;
}

}  // namespace engine
