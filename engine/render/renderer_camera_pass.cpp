// One camera's pass: what it sees, opaque meshes batched into instanced draws, then transparent
// surfaces back to front.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <limits>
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

namespace {

// Stands in wherever a mesh has no shared material, and is attached to text and particle items as
// well. Every DrawItem therefore has a material to dereference, and the static lifetime keeps that
// pointer valid for as long as an item holds it.
const Material& defaultMaterial() {
    static const Material m;
    return m;
}

// Everything one draw call fixes except the mesh: meshes that share it can be drawn together in world
// space.
bool sameBatch(const DrawItem& a, const DrawItem& b) {
    if (a.kind != ItemKind::Mesh || b.kind != ItemKind::Mesh) return false;
    const Material& ma = *a.material;
    const Material& mb = *b.material;
    // Colour and emissive are left out on purpose: they travel per instance, or are handled by
    // drawMergedRun, so meshes that differ only in those can still share a batch.
    return a.texture == b.texture && ma.unlit == mb.unlit && ma.fog == mb.fog &&
           ma.doubleSided == mb.doubleSided && ma.mainTextureOffset() == mb.mainTextureOffset() &&
           ma.mainTextureScale() == mb.mainTextureScale();
}

// Decides which neighbours in a sorted list can go into one draw call. Text and particles need
// only the same kind, texture and blend mode, because drawDynamicRun writes their positions and
// colours into the vertices. Meshes must also be the same mesh, since an instanced draw repeats
// one index buffer.
bool sameLook(const DrawItem& a, const DrawItem& b) {
    if (a.kind != b.kind) return false;
    if (a.kind != ItemKind::Mesh) return a.texture == b.texture && a.additive == b.additive;
    return a.mesh == b.mesh && sameBatch(a, b);
}

// A merged draw has one emissive colour for all its meshes.
bool sameEmissive(const DrawItem& a, const DrawItem& b) {
    return a.material->emissive == b.material->emissive;
}

// Orders by red, then green, then blue, so equal colours end up next to each other: (0.2, 0, 0)
// comes before (0.2, 0.1, 0). Only the grouping matters, not which colour is first.
bool emissiveLess(const DrawItem& a, const DrawItem& b) {
    const glm::vec3 &ea = a.material->emissive, &eb = b.material->emissive;
    if (ea.r != eb.r) return ea.r < eb.r;
    if (ea.g != eb.g) return ea.g < eb.g;
    return ea.b < eb.b;
}

// Batches first (see sameBatch), then meshes inside them, so that both merged and instanced runs lie
// next to each other.
bool lookLess(const DrawItem& a, const DrawItem& b) {
    // Every property sameBatch compares must be compared here before the mesh. A property missing
    // here would let unequal items interleave and break one batch into several. The function reads
    // a.mesh without a test, so it suits only the opaque list, which holds nothing but meshes.
    const Material& ma = *a.material;
    const Material& mb = *b.material;
    if (ma.unlit != mb.unlit) return ma.unlit < mb.unlit;
    // std::less gives a total order even for pointers to unrelated objects, which the built-in <
    // does not promise.
    if (a.texture != b.texture) return std::less<const Texture*>()(a.texture, b.texture);
    if (ma.doubleSided != mb.doubleSided) return ma.doubleSided < mb.doubleSided;
    if (ma.fog != mb.fog) return ma.fog < mb.fog;
    const glm::vec2 oa = ma.mainTextureOffset(), ob = mb.mainTextureOffset();
    if (oa.x != ob.x) return oa.x < ob.x;
    if (oa.y != ob.y) return oa.y < ob.y;
    const glm::vec2 sa = ma.mainTextureScale(), sb = mb.mainTextureScale();
    if (sa.x != sb.x) return sa.x < sb.x;
    if (sa.y != sb.y) return sa.y < sb.y;
    if (a.mesh != b.mesh) return a.mesh->id() < b.mesh->id();
    // The gather number makes the order total, so std::sort, which is not stable, cannot shuffle
    // items that look the same.
    return a.seq < b.seq;
}

}  // namespace

// Loads one program's values for the current camera. Uniform values belong to a program object, so
// drawCamera calls this once for each of the four programs before drawing anything.
void Renderer::Impl::frameUniforms(GLuint program, const Uniforms& u, const glm::mat4& vp,
                                   const glm::vec3& camPos, bool fogOn, const RenderSettings& rs,
                                   const glm::vec3& toLight, const glm::vec3& lightColor) {
    glUseProgram(program);
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(vp));
    glUniform1i(u.texture, 0);
    // Scale 1 and offset 0, packed as (scale.x, scale.y, offset.x, offset.y). useMaterial
    // overwrites it for every mesh run.
    glUniform4f(u.textureST, 1, 1, 0, 0);
    // A negative location means the linked program has no such active uniform, so one function can
    // serve programs with different inputs.
    if (u.toLight >= 0) glUniform3fv(u.toLight, 1, glm::value_ptr(toLight));
    if (u.lightColor >= 0) glUniform3fv(u.lightColor, 1, glm::value_ptr(lightColor));
    if (u.ambient >= 0) glUniform3fv(u.ambient, 1, glm::value_ptr(rs.ambientLight));
    if (u.cameraPosition >= 0) glUniform3fv(u.cameraPosition, 1, glm::value_ptr(camPos));
    // The third component is the on/off switch for fog; the first two are the start and end
    // distances.
    if (u.fog >= 0) glUniform4f(u.fog, rs.fogStartDistance, rs.fogEndDistance, fogOn ? 1.0f : 0.0f, 0.0f);
    if (u.fogColor >= 0) glUniform3fv(u.fogColor, 1, glm::value_ptr(rs.fogColor));
}

// The program, fog, texture placement, texture and face culling of a run's material.
void Renderer::Impl::useMaterial(const DrawItem& first) {
    const Material& mat = *first.material;
    const bool textured = first.texture != nullptr;
    // Picks one of four programs by two questions, unlit or lit and textured or plain. The uniform
    // locations must come from the same choice, because locations are not shared between programs.
    const GLuint program = mat.unlit ? (textured ? unlit : unlitPlain) : (textured ? lit : litPlain);
    const Uniforms& u = mat.unlit ? (textured ? uUnlit : uUnlitPlain) : (textured ? uLit : uLitPlain);
    glUseProgram(program);
    if (u.fog >= 0) {
        // Both the pass and the material must want fog. passFog and passSettings are set by
        // drawCamera, so this must not run before its per-camera uniform step.
        const bool on = passFog && mat.fog;
        glUniform4f(u.fog, passSettings->fogStartDistance, passSettings->fogEndDistance, on ? 1.0f : 0.0f,
                    0.0f);
    }
    const glm::vec2 s = mat.mainTextureScale(), o = mat.mainTextureOffset();
    glUniform4f(u.textureST, s.x, s.y, o.x, o.y);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture(first.texture));
    // Both branches set the state, because a previous double-sided run or drawDynamicRun may have
    // left culling off.
    if (mat.doubleSided)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
}

// Draws list[begin, end) as instances of one mesh; the caller guarantees that they all pass
// sameLook. instanceBase counts instances, not bytes, and must be the slot where drawCamera
// uploaded the first of them, with the others following in list order.
void Renderer::Impl::drawMeshRun(const std::vector<std::uint32_t>& list, size_t begin, size_t end,
                                 size_t instanceBase) {
    const DrawItem& first = items[list[begin]];
    useMaterial(first);
    const GpuMesh& g = upload(*first.mesh);
    bindMeshAttributes(g);
    // glVertexAttribPointer records whichever array buffer is bound at the call, so the instance
    // buffer has to be bound after the mesh's own attributes are set.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    const size_t base = instanceBase * kInstanceStride;
    // Six vec4 attributes: four matrix columns, the colour, the emissive. pushInstance writes 24
    // floats, or 96 bytes, per instance, so with instanceBase 3 the colour (i = 4) starts at 3 *
    // 96 + 64 = 352. The start is put into the pointers because GL 3.3 has no base-instance draw.
    for (unsigned i = 0; i < 6; ++i) {
        const unsigned loc = shaders::kModel0 + i;
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                              reinterpret_cast<const void*>(base + i * 4 * sizeof(float)));
        glVertexAttribDivisor(loc, 1);
    }
    const auto count = static_cast<GLsizei>(end - begin);
    glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, count);
    // Divisors are stored in the vertex array object, which the non-instanced draws share, so they
    // go back to per-vertex stepping here.
    for (unsigned i = 0; i < 6; ++i) glVertexAttribDivisor(shaders::kModel0 + i, 0);
    stats->drawCalls += 1;
    stats->instances += count;
    stats->triangles += count * g.indexCount / 3;
}

// Joins several meshes into one vertex and index buffer in world space and draws them with a
// single call. itemIndices index `items` directly, must not be empty, and must all pass sameBatch
// and sameEmissive, because the first item's material is used for the whole draw. Triangles keep
// the order of the list.
void Renderer::Impl::drawMergedRun(const std::vector<std::uint32_t>& itemIndices) {
    const DrawItem& first = items[itemIndices.front()];
    const Material& mat = *first.material;
    useMaterial(first);
    // What the vertex shader does per instance, done here per vertex: model matrix, the normal's
    // inverse transpose, the material colour.
    dynamicVertices.clear();
    mergedIndices.clear();
    for (std::uint32_t index : itemIndices) {
        const DrawItem& it = items[index];
        const glm::mat4& m = it.model;
        // Normals need the inverse transpose to stay perpendicular under uneven scale. With scale
        // (2, 1, 1) the normal (1, 1, 0) becomes (0.5, 1, 0), still at right angles to the surface
        // direction (1, -1, 0), which becomes (2, -1, 0).
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
        const glm::vec4 tint = it.material->color;
        // Each mesh's indices count from its own first vertex, so they are shifted by the vertices
        // already collected: after a mesh of 24 vertices, index 5 of the next becomes 29.
        const auto base = static_cast<std::uint32_t>(dynamicVertices.size());
        for (const Vertex& v : it.mesh->vertices())
            dynamicVertices.push_back(
                {glm::vec3(m * glm::vec4(v.position, 1.0f)), normalMatrix * v.normal, v.color * tint, v.uv});
        for (std::uint32_t i : it.mesh->indices()) mergedIndices.push_back(base + i);
    }
    glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dynamicVertices.size() * sizeof(Vertex)),
                 dynamicVertices.data(), GL_STREAM_DRAW);
    bindDynamicAttributes();
    // The vertices already contain the model matrix and colour, so the per-instance inputs must
    // change nothing. Emissive is not part of a vertex and is given as one constant for the whole
    // draw.
    setIdentityInstance();
    const glm::vec3& e = mat.emissive;
    glVertexAttrib4f(shaders::kInstanceEmissive, e.r, e.g, e.b, 0.0f);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mergedIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mergedIndices.size() * sizeof(std::uint32_t)), mergedIndices.data(),
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mergedIndices.size()), GL_UNSIGNED_INT, nullptr);
    stats->drawCalls += 1;
    stats->instances += static_cast<int>(itemIndices.size());
    stats->triangles += static_cast<int>(mergedIndices.size() / 3);
}

// Builds four vertices per glyph or particle on the CPU for list[begin, end), then draws them as
// quads with the first item's texture and blend mode. The caller must pass neighbours that satisfy
// sameLook.
void Renderer::Impl::drawDynamicRun(const std::vector<std::uint32_t>& list, size_t begin, size_t end,
                                    const Camera& cam) {
    const DrawItem& first = items[list[begin]];
    dynamicVertices.clear();
    const Transform& ct = cam.transform();
    const glm::quat cr = ct.rotation();
    // Particles are spread along the camera's own right and up axes, so they all lie parallel to
    // the view plane. The view is left-handed with +Z forward, which makes -Z the direction back
    // to the camera.
    const glm::vec3 right = cr * glm::vec3(1, 0, 0), up = cr * glm::vec3(0, 1, 0),
                    back = cr * glm::vec3(0, 0, -1);
    for (size_t i = begin; i < end; ++i) {
        const DrawItem& it = items[list[i]];
        if (it.kind == ItemKind::Text) {
            const TextMesh& t = *it.text;
            const glm::mat4& m = it.model;
            for (const GlyphQuad& q : t.localGlyphs()) {
                const glm::vec3 n = glm::normalize(glm::vec3(m * glm::vec4(0, 0, -1, 0)));
                // Corners go around the quad from (min, min) through (max, min) and (max, max) to
                // (min, max). The UVs below and the particle corners use the same order, so
                // flushQuads can treat every group of four alike.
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
                // Half the size, because the corners are offset both ways from the centre: a
                // particle of size 0.4 reaches 0.2 to each side.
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
    // Leaves before any GL state is touched, so nothing needs restoring.
    if (dynamicVertices.empty()) return;
    glUseProgram(unlit);
    glUniform4f(uUnlit.textureST, 1, 1, 0, 0);
    glDisable(GL_CULL_FACE);
    // Additive colour is added to what is there, weighted by source alpha, without darkening it.
    // The alpha channel keeps the ordinary "over" rule in both modes.
    if (first.additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    flushQuads(first.texture);
    // drawCamera sets the blend function once for the whole transparent pass, so the ordinary one
    // must be put back for the runs that follow.
    if (first.additive)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// Clears the camera's rectangle, gathers what it sees into `items`, sorts, uploads the instance
// data once, then draws opaque before transparent. `screen` is the size of the target being drawn
// to and fixes the pixels covered; `lensScreen` fixes the projection and culling. They differ when
// the 3D view has a smaller target of its own.
void Renderer::Impl::drawCamera(World& world, Camera& cam, glm::vec2 screen, glm::vec2 lensScreen,
                                const RenderSettings& rs, const Light* light) {
    const glm::vec4 pr = cam.pixelRect(screen);
    const GLint x = static_cast<GLint>(std::lround(pr.x)), y = static_cast<GLint>(std::lround(pr.y));
    // Edges are rounded rather than widths, so neighbouring viewports meet exactly. On 101 pixels,
    // halves end at 50.5, which rounds to 51, giving widths 51 and 50; rounding each width would
    // give 51 twice and overlap.
    const GLsizei w = static_cast<GLsizei>(std::lround(pr.x + pr.z)) - x;
    const GLsizei h = static_cast<GLsizei>(std::lround(pr.y + pr.w)) - y;
    if (w <= 0 || h <= 0) return;
    glViewport(x, y, w, h);
    // While clipping, only the overlap of the viewport and the clip rectangle may be cleared, and
    // a camera entirely outside it draws nothing. The viewport itself stays whole, so the picture
    // is cut rather than squeezed.
    if (clipping) {
        const GLint x0 = std::max(x, clip.x), y0 = std::max(y, clip.y);
        const GLint x1 = std::min(x + w, clip.x + clip.z), y1 = std::min(y + h, clip.y + clip.w);
        if (x1 <= x0 || y1 <= y0) return;
        glScissor(x0, y0, x1 - x0, y1 - y0);
    } else {
        glScissor(x, y, w, h);
    }
    // glClear ignores the viewport but obeys the scissor, so without it the clear would wipe other
    // cameras' pixels. It also obeys the depth mask, hence the line after this one.
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    switch (cam.clearFlags) {
        // Skybox falls through to the plain background colour.
        case CameraClearFlags::Skybox:
        case CameraClearFlags::SolidColor:
            glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b,
                         cam.backgroundColor.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::DepthOnly:
            // Colours stay, so this camera draws over the earlier ones, while their depths can no
            // longer hide its meshes.
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    // The viewport already confines the geometry, so after the clear only the clip rectangle still
    // has to be enforced.
    if (clipping)
        glScissor(clip.x, clip.y, clip.z, clip.w);
    else
        glDisable(GL_SCISSOR_TEST);

    // The frame's one view-projection of this camera, shared with visibility (made for the screen's
    // size, whatever size the picture is drawn at).
    const glm::mat4 vp = cam.viewProjection(lensScreen);
    const Frustum frustum = cam.frustum(lensScreen);
    const Transform& ct = cam.transform();
    const glm::vec3 camPos = ct.position(), camFwd = ct.forward();
    // Depth is measured along the camera's forward axis, not as straight-line distance. It serves
    // only to order transparent items.
    auto depthOf = [&](const glm::vec3& p) { return glm::dot(p - camPos, camFwd); };
    // Far renditions by their size in this view's pixels; a flat view keeps every mesh whole.
    const float farScale = cam.orthographic
                               ? std::numeric_limits<float>::infinity()
                               : MeshRenderer::farMeshScale(static_cast<float>(h), cam.fieldOfView);

    // ---- gather
    items.clear();
    opaque.clear();
    transparent.clear();
    // Numbers items in gather order across all three kinds, to settle ties in both sorts.
    std::uint32_t seq = 0;
    // render() reaches the cameras only when the registry exists, so it is used below without a
    // test.
    auto* reg = world.findService<RenderRegistry>();
    for (MeshRenderer* r : reg->meshRenderers()) {
        if (!r || !r->isActiveAndEnabled() || !r->mesh() || r->mesh()->indices().empty()) continue;
        if (!cam.seesLayer(r->gameObject().layer())) continue;
        const Bounds b = r->worldBounds();
        if (!frustum.intersects(b)) continue;
        const Material* m = r->sharedMaterial() ? r->sharedMaterial().get() : &defaultMaterial();
        const bool tr = m->transparent();
        const Mesh* mesh = r->meshSeenFrom(camPos, farScale);
        // Extra materials lie exactly on the first draw's depth: those meshes stay on the GPU's
        // transform, so both draws compute the same depths.
        const bool mergeable = r->extraMaterials().empty() && mesh->vertices().size() <= kMergeVertexLimit;
        items.push_back({ItemKind::Mesh, tr, false, r->sortingOrder, seq++, depthOf(b.center()), mergeable,
                         mesh, m, m->mainTexture.get(), nullptr, nullptr, r->transform().localToWorld()});
        // Further materials draw the mesh again on top (same depth, so LEQUAL lets them through).
        for (const auto& extra : r->extraMaterials()) {
            if (!extra) continue;
            // Shares the base draw's sorting order and depth, so when both are transparent the
            // higher seq alone puts this one on top. It is never mergeable, since CPU-transformed
            // vertices could land on slightly different depths.
            items.push_back({ItemKind::Mesh, extra->transparent(), false, r->sortingOrder, seq++,
                             depthOf(b.center()), false, mesh, extra.get(), extra->mainTexture.get(), nullptr,
                             nullptr, r->transform().localToWorld()});
        }
    }
    for (TextMesh* t : reg->textMeshes()) {
        if (!t || !t->isActiveAndEnabled() || t->text.empty() || t->color.a <= 0.0f) continue;
        if (!cam.seesLayer(t->gameObject().layer())) continue;
        if (t->localGlyphs().empty()) continue;
        const Bounds b = t->worldBounds();
        if (!frustum.intersects(b)) continue;
        // Text always counts as transparent, so it is blended in depth order. All texts use the
        // shared font atlas, which lets neighbouring ones go out in one call.
        items.push_back({ItemKind::Text, true, false, t->sortingOrder, seq++, depthOf(b.center()), false,
                         nullptr, &defaultMaterial(), Font::shared().atlas().get(), t, nullptr,
                         t->transform().localToWorld()});
    }
    for (ParticleSystem* p : reg->particleSystems()) {
        if (!p || !p->isActiveAndEnabled() || p->particleCount() == 0) continue;
        if (!cam.seesLayer(p->gameObject().layer())) continue;
        const Bounds b = p->worldBounds();
        if (!frustum.intersects(b)) continue;
        // Positions come from worldPositionOf in world space already, so the model matrix is the
        // identity. A system without a texture uses `dot`.
        items.push_back({ItemKind::Particles, true, p->additive, 0, seq++, depthOf(b.center()), false,
                         nullptr, &defaultMaterial(), p->texture ? p->texture.get() : dot.get(), nullptr, p,
                         glm::mat4(1.0f)});
    }
    // The lists hold indices, so sorting moves small integers and the items stay where they are.
    for (std::uint32_t i = 0; i < items.size(); ++i)
        (items[i].transparent ? transparent : opaque).push_back(i);
    std::sort(opaque.begin(), opaque.end(),
              [&](std::uint32_t a, std::uint32_t b) { return lookLess(items[a], items[b]); });
    std::sort(transparent.begin(), transparent.end(), [&](std::uint32_t a, std::uint32_t b) {
        const DrawItem& x = items[a];
        const DrawItem& y = items[b];
        // Sorting order outranks depth. Items with (order, depth) of (0, 5), (0, 20) and (1, 50)
        // are drawn as 20, 5, then 50, although the last is the farthest.
        if (x.sortingOrder != y.sortingOrder) return x.sortingOrder < y.sortingOrder;
        if (x.depth != y.depth) return x.depth > y.depth;
        return x.seq < y.seq;
    });

    // ---- instance data for every mesh item, opaque then transparent, uploaded once
    instances.clear();
    // Writes 24 floats: 16 for the matrix column by column, 4 for the colour, 4 for the emissive.
    // drawMeshRun's attribute offsets depend on exactly this layout.
    auto pushInstance = [&](const DrawItem& it) {
        const float* m = glm::value_ptr(it.model);
        instances.insert(instances.end(), m, m + 16);
        const glm::vec4& c = it.material->color;
        instances.insert(instances.end(), {c.r, c.g, c.b, c.a});
        const glm::vec3& e = it.material->emissive;
        instances.insert(instances.end(), {e.r, e.g, e.b, 0.0f});
    };
    for (std::uint32_t i : opaque) pushInstance(items[i]);
    // An opaque item's position in its list is also its instance slot. Text and particles take no
    // slot, so transparent meshes need a separate counter that starts here.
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
    // The shaders want the direction towards the light, so it is negated. With no active light the
    // colour is black, and the up vector only keeps the direction valid.
    const glm::vec3 toLight = light ? -light->direction() : glm::vec3(0, 1, 0);
    const glm::vec3 lightColor = light ? light->color * light->intensity : glm::vec3(0.0f);
    frameUniforms(lit, uLit, vp, camPos, passFog, rs, toLight, lightColor);
    frameUniforms(litPlain, uLitPlain, vp, camPos, passFog, rs, toLight, lightColor);
    frameUniforms(unlit, uUnlit, vp, camPos, false, rs, toLight, lightColor);
    frameUniforms(unlitPlain, uUnlitPlain, vp, camPos, false, rs, toLight, lightColor);

    // ---- opaque
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // A batch's meshes drawn more than once are instanced; those drawn once go into one merged draw per
    // emissive colour.
    for (size_t i = 0; i < opaque.size();) {
        size_t batchEnd = i + 1;
        while (batchEnd < opaque.size() && sameBatch(items[opaque[i]], items[opaque[batchEnd]])) ++batchEnd;
        mergedItems.clear();
        // Splits the batch into runs of one mesh. For A, A, B, C, D with B and C sharing an
        // emissive colour, the two As are instanced, B and C merge, and D is drawn alone: three
        // calls instead of four.
        for (size_t r = i; r < batchEnd;) {
            size_t j = r + 1;
            while (j < batchEnd && sameLook(items[opaque[r]], items[opaque[j]])) ++j;
            // mergedItems stores positions in `opaque`, not item indices, because a position also
            // names the instance slot if the mesh ends up drawn alone.
            if (j - r == 1 && items[opaque[r]].mergeable)
                mergedItems.push_back(static_cast<std::uint32_t>(r));
            else
                drawMeshRun(opaque, r, j, r);
            r = j;
        }
        std::stable_sort(mergedItems.begin(), mergedItems.end(), [&](std::uint32_t a, std::uint32_t b) {
            return emissiveLess(items[opaque[a]], items[opaque[b]]);
        });
        for (size_t r = 0; r < mergedItems.size();) {
            size_t j = r + 1;
            while (j < mergedItems.size() &&
                   sameEmissive(items[opaque[mergedItems[r]]], items[opaque[mergedItems[j]]]))
                ++j;
            // With nothing to merge with, the mesh uses its already uploaded instance slot, which
            // saves transforming its vertices on the CPU.
            if (j - r == 1) {
                drawMeshRun(opaque, mergedItems[r], mergedItems[r] + 1, mergedItems[r]);
            } else {
                mergedRun.clear();
                for (size_t k = r; k < j; ++k) mergedRun.push_back(opaque[mergedItems[k]]);
                drawMergedRun(mergedRun);
            }
            r = j;
        }
        i = batchEnd;
    }

    // ---- transparent, back to front; neighbours with the same look merge
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Next unused instance slot among the transparent meshes. It must advance by every mesh
    // passed, however that mesh is drawn.
    size_t meshInstance = transparentBase;
    for (size_t i = 0; i < transparent.size();) {
        size_t j = i + 1;
        while (j < transparent.size() && sameLook(items[transparent[i]], items[transparent[j]])) ++j;
        // Neighbours of different meshes but one batch and emissive colour merge too; the order inside
        // a draw is the order of its triangles, so back to front holds.
        const DrawItem& first = items[transparent[i]];
        // Counts from i itself, so a first item that cannot be merged leaves this at i and the
        // merge is skipped.
        size_t merged = i;
        while (merged < transparent.size() && items[transparent[merged]].mergeable &&
               sameBatch(first, items[transparent[merged]]) &&
               sameEmissive(first, items[transparent[merged]]))
            ++merged;
        // Merging is chosen only if it reaches further than instancing. For A, A, B it takes three
        // items against two; for A, A, A both reach equally far and the instanced draw is used.
        if (merged > j) {
            mergedRun.assign(transparent.begin() + static_cast<std::ptrdiff_t>(i),
                             transparent.begin() + static_cast<std::ptrdiff_t>(merged));
            drawMergedRun(mergedRun);
            // These meshes were drawn from CPU vertices, but their slots were still uploaded and
            // have to be stepped over.
            meshInstance += merged - i;
            i = merged;
            continue;
        }
        if (first.kind == ItemKind::Mesh) {
            drawMeshRun(transparent, i, j, meshInstance);
            meshInstance += j - i;
        } else {
            drawDynamicRun(transparent, i, j, cam);
        }
        i = j;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Counts only cameras that got past the early returns for an empty or fully clipped rectangle.
    stats->cameras += 1;
}

}  // namespace engine
