#pragma once
// Inside of the Renderer, shared by its parts and seen by nothing else:
//   renderer.cpp               the frame: state, camera order, the passes, captures asked for
//   renderer_gpu_cache.cpp     GL programs and buffers, GPU copies of meshes and textures, eviction
//   renderer_camera_pass.cpp   one camera: culling, batching into instanced draws, transparent order
//   renderer_screen_pass.cpp   screen-space texts and the 2D overlay, in pixels
//   renderer_capture.cpp       reading the framebuffer back and writing PNG files
//   renderer_view_target.cpp   the 3D view's own target, put on the screen scaled up
//   renderer_kept_screen.cpp   the screen over a still view, drawn again only where it changed
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/render/font.h"
#include "engine/render/frame_signature.h"
#include "engine/render/gl.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/shaders.h"
#include "engine/render/texture.h"

namespace engine {

class Camera;
class Light;
class ParticleSystem;
class RenderSettings;
class ScreenText;
class TextMesh;

namespace render_detail {

inline constexpr std::uint64_t kEvictAfterFrames =
    600;                                        // GPU copies of meshes/textures not drawn for this long go
inline constexpr GLsizei kInstanceFloats = 24;  // mat4 model, vec4 colour, vec4 emissive
inline constexpr GLsizei kInstanceStride = kInstanceFloats * sizeof(float);
// Meshes drawn once in a frame with a look shared by others are put into world space on the CPU and
// drawn together in one call, up to this many vertices each (bigger ones stay a draw of their own).
inline constexpr size_t kMergeVertexLimit = 2048;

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

struct Program {
    GLuint id = 0;
    Uniforms u;
};

enum class ItemKind : std::uint8_t { Mesh, Text, Particles };

struct DrawItem {
    ItemKind kind;
    bool transparent;
    bool additive;
    int sortingOrder;
    std::uint32_t seq;
    float depth;     // along the camera's forward axis
    bool mergeable;  // may be drawn in world space together with other meshes of the same look
    const Mesh* mesh;
    const Material* material;
    const Texture* texture;  // null: white
    const TextMesh* text;
    const ParticleSystem* particles;
    glm::mat4 model;
};

// The 3D view's own target (renderer_view_target.cpp).
inline constexpr float kMinRenderScale = 0.25f;
struct ViewTarget {
    GLuint fbo = 0, color = 0, depth = 0;     // drawn into; multisampled when samples > 0
    GLuint resolveFbo = 0, resolveColor = 0;  // samples > 0: resolved here, then scaled to the screen
    int width = 0, height = 0, samples = 0;
    int requestedSamples = 0;   // samples is this, or the driver's most
    bool failed = false;        // the driver could not make one: the view is drawn on the screen directly
    bool holdsPicture = false;  // drawn whole, and `picture` says what it shows
    std::uint64_t picture = 0;  // viewSignature of that drawing
    // A picture shown again is scaled up once into a copy at the screen's size (made when first needed).
    GLuint scaledFbo = 0, scaledColor = 0;
    int scaledWidth = 0, scaledHeight = 0;
    bool scaledHolds = false;  // it holds the target's picture, scaled
};
glm::ivec2 viewTargetSize(int screenW, int screenH, float scale);

// The whole screen over a kept 3D view, HUD and menus included (renderer_kept_screen.cpp): while the
// view stands still only the pixels where a screen item changed are drawn again, then the screen is
// copied out of it.
struct KeptScreen {
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
    bool failed = false;  // the driver could not make one: such frames are drawn whole
    bool holds = false;   // it holds the last frame, drawn over the kept view
    std::uint64_t signature = 0;
    std::vector<ScreenItem> items, scratch;
};

// GL programs (renderer_gpu_cache.cpp).
GLuint link(shaders::Variant v, Uniforms& u, bool textured = true);
std::shared_ptr<Texture> makeDotTexture();

}  // namespace render_detail

struct Renderer::Impl {
    bool ready = false;
    // lit and litPlain: per pixel or per vertex, as the frame's quality asks; the plain programs are
    // for meshes without a texture (nothing sampled).
    GLuint lit = 0, unlit = 0, litPlain = 0, unlitPlain = 0;
    render_detail::Uniforms uLit, uUnlit, uLitPlain, uUnlitPlain;
    render_detail::Program litPerPixel[2], litPerVertex[2];  // [textured]
    GLuint vao = 0, instanceVbo = 0, dynamicVbo = 0, quadIbo = 0, mergedIbo = 0;
    size_t quadIboQuads = 0;
    GLuint white = 0;
    std::unordered_map<std::uint64_t, render_detail::GpuMesh> meshes;
    std::unordered_map<std::uint64_t, render_detail::GpuTexture> textures;
    std::uint64_t frame = 0;
    std::shared_ptr<Texture> dot;

    // Per-frame scratch, kept between frames so the steady state does not allocate.
    std::vector<render_detail::DrawItem> items;
    std::vector<std::uint32_t> opaque, transparent;
    std::vector<float> instances;
    std::vector<Vertex> dynamicVertices;
    std::vector<std::uint32_t> mergedIndices, mergedItems, mergedRun;
    std::vector<Camera*> cameras;
    std::vector<ScreenText*> screenTexts;
    std::vector<GlyphQuad> glyphs;
    RenderStats* stats = nullptr;
    // The camera pass being drawn.
    bool passFog = false;
    const RenderSettings* passSettings = nullptr;

    void init();
    void release();
    void useLighting(bool perVertex);
    render_detail::GpuMesh& upload(const Mesh& m);
    GLuint texture(const Texture* t);
    void ensureQuadIndices(size_t quads);
    void bindMeshAttributes(const render_detail::GpuMesh& g);
    void bindDynamicAttributes();
    void setIdentityInstance();
    void frameUniforms(GLuint program, const render_detail::Uniforms& u, const glm::mat4& vp,
                       const glm::vec3& camPos, bool fogOn, const RenderSettings& rs,
                       const glm::vec3& toLight, const glm::vec3& lightColor);
    // `screen`: the pixels drawn into; `lensScreen`: the screen size the camera's lens is made for.
    void drawCamera(World& world, Camera& cam, glm::vec2 screen, glm::vec2 lensScreen,
                    const RenderSettings& rs, const Light* light);
    void useMaterial(const render_detail::DrawItem& first);
    void drawMeshRun(const std::vector<std::uint32_t>& list, size_t begin, size_t end, size_t instanceBase);
    void drawMergedRun(const std::vector<std::uint32_t>& itemIndices);
    void drawDynamicRun(const std::vector<std::uint32_t>& list, size_t begin, size_t end, const Camera& cam);
    void drawScreenSpace(World& world, int w, int h);
    render_detail::ViewTarget view;
    bool beginViewTarget(int w, int h, int samples);  // binds and clears it; false: draw directly
    // Whether the target, at this size, still holds the picture of that signature.
    bool viewTargetHolds(std::uint64_t picture, int w, int h, int samples) const;
    // Onto the screen, scaled up; `resolve`: the multisampled pixels were drawn anew.
    void endViewTarget(int screenW, int screenH, bool resolve = true);
    // The kept picture at the screen's size in view.scaledFbo; false: none could be made.
    bool keepScaledView(GLuint from, int screenW, int screenH);
    void releaseViewTarget();
    // Puts the kept view's picture into `drawFbo` at the screen's size (the scissor holds); false: none.
    bool putKeptView(GLuint drawFbo, int screenW, int screenH);
    render_detail::KeptScreen keptScreen;
    // While set, every camera and the screen-space pass draw only inside it (x, y, width, height).
    bool clipping = false;
    glm::ivec4 clip{0};
    // The frame over a kept view, from the kept screen: the cameras from `screenCameras` on are the
    // screen's. False: it could not be kept (the caller draws the frame the usual way).
    bool drawKeptScreen(World& world, std::span<Camera* const> screenCameras, int w, int h,
                        const RenderSettings& rs, const Light* light, bool heldBefore);
    void releaseKeptScreen();
    void flushQuads(const Texture* tex);
    void evict();
};

}  // namespace engine
