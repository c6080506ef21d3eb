/*
 * Hashes the values the renderer draws from and works out which pixels differ between two frames.
 * The three signatures and screenItems share the same add helpers, so a newly drawn property added
 * to one of those reaches each caller that uses it. For a partial redraw, screenSignature covers
 * what touches the whole screen, screenItems lists the objects per camera, and changedRect
 * compares two such lists. Hashing depends on order, so the values must go in the same way every
 * frame.
 */
#include "engine/render/frame_signature.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/overlay_2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_registry.h"
#include "engine/render/render_settings.h"
#include "engine/render/screen_text.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"

namespace engine {

namespace {

// FNV-1a over the bytes of what is drawn.
struct Hash {
    std::uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        // Each byte is mixed into the result of those before it, so the same values in another
        // order give another number. Unsigned overflow wraps, which the hash relies on.
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    template <class T>
    void add(const T& v) {
        // Takes the raw bytes, so T must have no padding, whose content is not defined, and a
        // pointer would count as an address and not as what it points to. 0.0 and -0.0 hash
        // differently, which costs at most a needless redraw.
        bytes(&v, sizeof(T));
    }
    void text(std::string_view s) {
        // The length goes first so that neighbouring texts cannot run together: "ab" then "c"
        // would otherwise hash like "a" then "bc".
        add(s.size());
        bytes(s.data(), s.size());
    }
    void texture(const Texture* t) {
        // Id and version stand in for the pixels, which are not read here; no texture counts as 0
        // and 0. Filter and wrap are hashed by value beside them.
        add(t ? t->id() : 0);
        add(t ? t->version() : 0);
        if (t) {
            add(t->filter);
            add(t->wrap);
        }
    }
    void material(const Material* m) {
        if (!m) {
            // An empty slot still adds something, so a list of materials with a gap differs from
            // one without it.
            add(0);
            return;
        }
        add(m->color);
        add(m->emissive);
        add(m->mainTextureOffset());
        add(m->mainTextureScale());
        add(m->unlit);
        add(m->fog);
        add(m->alphaBlend);
        add(m->doubleSided);
        texture(m->mainTexture.get());
    }
};

void addCamera(Hash& h, const Camera& c) {
    // The world matrix also carries movement inherited from parents. It includes scale, which the
    // view matrix ignores, so scaling a camera changes the number though not the picture.
    h.add(c.transform().localToWorld());
    h.add(c.orthographic);
    h.add(c.fieldOfView);
    h.add(c.orthographicSize);
    h.add(c.nearClipPlane);
    h.add(c.farClipPlane);
    h.add(c.depth);
    h.add(c.cullingMask);
    h.add(c.clearFlags);
    h.add(c.backgroundColor);
    h.add(c.rect);
}

void addLighting(Hash& h, World& world, RenderRegistry* reg) {
    if (const auto* rs = world.findService<RenderSettings>()) {
        h.add(rs->ambientLight);
        h.add(rs->fog);
        h.add(rs->fogColor);
        h.add(rs->fogStartDistance);
        h.add(rs->fogEndDistance);
    }
    if (!reg) return;
    for (const Light* l : reg->lights()) {
        // A disabled light adds nothing, so editing it leaves the number alone.
        if (!l || !l->isActiveAndEnabled()) continue;
        h.add(l->transform().localToWorld());
        h.add(l->color);
        h.add(l->intensity);
    }
}

void addRenderer(Hash& h, const MeshRenderer& r) {
    const Mesh* mesh = r.mesh().get();
    // Vertices are not read: an edit to a mesh in place shows up here only through its version.
    h.add(mesh ? mesh->id() : 0);
    h.add(mesh ? mesh->version() : 0);
    // Both meshes go in with the distance, without working out here which of them is drawn.
    const Mesh* far = r.farMesh().get();
    h.add(far ? far->id() : 0);
    h.add(far ? far->version() : 0);
    h.add(r.farDistance());
    h.add(r.transform().localToWorld());
    h.add(r.gameObject().layer());
    h.add(r.sortingOrder);
    h.material(r.sharedMaterial().get());
    for (const auto& extra : r.extraMaterials()) h.material(extra.get());
}

void addText(Hash& h, const TextMesh& t) {
    h.text(t.text);
    h.add(t.transform().localToWorld());
    h.add(t.gameObject().layer());
    h.add(t.characterSize);
    h.add(t.fontSize);
    h.add(t.color);
    h.add(t.anchor);
    h.add(t.lineSpacing);
    h.add(t.sortingOrder);
}

// Particles by where they are and how old (a paused game holds them); the emitter's matrix for those
// that move with it.
void addParticles(Hash& h, const ParticleSystem& p) {
    h.add(p.transform().localToWorld());
    h.add(p.startColor);
    h.add(p.endColor);
    h.add(p.startSize);
    h.add(p.endSize);
    h.texture(p.texture.get());
    h.add(p.additive);
    // The count keeps the particle data apart from whatever is hashed next.
    h.add(p.particles().size());
    for (const Particle& q : p.particles()) {
        // While particles age the number changes each frame, so a picture with live particles is
        // not taken for a still one.
        h.add(q.position);
        h.add(q.age);
    }
}

bool onLayers(const GameObject& g, std::uint32_t layers) {
    const int l = g.layer();
    // The range is tested before the shift, since shifting a 32-bit value by a negative amount or
    // by 32 and more is undefined. A layer outside 0..31 is therefore on no mask, the same rule as
    // Camera::seesLayer.
    return l >= 0 && l < 32 && (layers >> l) & 1u;
}

// The world's meshes, 3D texts and particles on the layers of `layers`.
void addScene(Hash& h, RenderRegistry& reg, std::uint32_t layers) {
    // Objects count by layer alone, not by frustum, so one that moves out of view still changes
    // the number. They are hashed in registry order.
    for (const MeshRenderer* r : reg.meshRenderers())
        if (r && r->isActiveAndEnabled() && onLayers(r->gameObject(), layers)) addRenderer(h, *r);
    for (const TextMesh* t : reg.textMeshes())
        if (t && t->isActiveAndEnabled() && onLayers(t->gameObject(), layers)) addText(h, *t);
    for (const ParticleSystem* p : reg.particleSystems())
        if (p && p->isActiveAndEnabled() && onLayers(p->gameObject(), layers)) addParticles(h, *p);
}

void addScreenSpace(Hash& h, World& world, RenderRegistry* reg) {
    // Screen texts and overlay commands have no layer test: they belong to the screen and not to a
    // camera.
    if (reg)
        for (const ScreenText* t : reg->screenTexts()) {
            if (!t || !t->isActiveAndEnabled()) continue;
            h.text(t->text);
            h.add(t->position);
            h.add(t->pixelHeight);
            h.add(t->color);
            h.add(t->anchor);
            h.add(t->sortingOrder);
        }
    if (const auto* overlay = world.findService<Overlay2D>()) {
        for (const Overlay2D::Command& c : overlay->commands()) {
            h.add(c.kind);
            h.add(c.rect);
            h.add(c.color);
            h.add(c.uv);
            h.texture(c.texture.get());
            h.add(c.anchor);
            // The characters are fetched through the overlay that holds the command, and hashed by
            // content.
            h.text(overlay->textOf(c));
        }
    }
}

// The pixels of `cam`'s part of the screen that a box in the world can cover, a pixel wider all round
// for filtering and rounding. A box reaching behind a perspective camera may cover any of them.
glm::ivec4 pixelsOf(const Bounds& b, const Camera& cam, glm::vec2 screen) {
    const glm::vec4 pr = cam.pixelRect(screen);
    // Rounded outwards, so a viewport edge that falls inside a pixel still includes that pixel.
    const glm::ivec4 all(static_cast<int>(std::floor(pr.x)), static_cast<int>(std::floor(pr.y)),
                         static_cast<int>(std::ceil(pr.x + pr.z)), static_cast<int>(std::ceil(pr.y + pr.w)));
    // A box with min above max is empty and covers no pixels.
    if (b.min.x > b.max.x) return glm::ivec4(0);
    const glm::mat4& vp = cam.viewProjection(screen);
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (int k = 0; k < 8; ++k) {
        // The three bits of k pick a corner: k = 5, binary 101, is max x, min y, max z.
        const glm::vec3 c(k & 1 ? b.max.x : b.min.x, k & 2 ? b.max.y : b.min.y, k & 4 ? b.max.z : b.min.z);
        const glm::vec4 q = vp * glm::vec4(c, 1.0f);
        // At or behind the eye the division by w would mirror the corner or blow up, so the whole
        // viewport is taken. Written as a negation so that NaN ends up here too. An orthographic
        // camera has w = 1 and passes.
        if (!(q.w > 1e-6f)) return all;
        const glm::vec2 ndc = glm::vec2(q) / q.w;
        lo = glm::min(lo, ndc);
        hi = glm::max(hi, ndc);
    }
    if (!std::isfinite(lo.x) || !std::isfinite(lo.y) || !std::isfinite(hi.x) || !std::isfinite(hi.y))
        return all;
    auto px = [&](float ndc, float origin, float size) { return origin + (ndc * 0.5f + 0.5f) * size; };
    // Ends reaching far outside are held at 1.5, a quarter of the viewport past its edge, which
    // keeps the pixel numbers small and lets the clip below still cut at the edge: in a viewport
    // 1280 wide from 0, hi.x = 40 becomes 1.5, pixel 1600, and then 1280.
    const glm::ivec4 r(static_cast<int>(std::floor(px(std::max(lo.x, -1.5f), pr.x, pr.z))) - 1,
                       static_cast<int>(std::floor(px(std::max(lo.y, -1.5f), pr.y, pr.w))) - 1,
                       static_cast<int>(std::ceil(px(std::min(hi.x, 1.5f), pr.x, pr.z))) + 1,
                       static_cast<int>(std::ceil(px(std::min(hi.y, 1.5f), pr.y, pr.w))) + 1);
    // A box well off to one side ends up with x1 <= x0 or y1 <= y0, which emptyRect recognises.
    return {std::max(r.x, all.x), std::max(r.y, all.y), std::min(r.z, all.z), std::min(r.w, all.w)};
}

bool emptyRect(const glm::ivec4& r) {
    return r.z <= r.x || r.w <= r.y;
}

glm::ivec4 unite(const glm::ivec4& a, const glm::ivec4& b) {
    // Empty rectangles must be left out, not merged: (0, 0, 0, 0) with (100, 100, 200, 200) would
    // otherwise stretch to (0, 0, 200, 200).
    if (emptyRect(a)) return b;
    if (emptyRect(b)) return a;
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.z, b.z), std::max(a.w, b.w)};
}

}  // namespace

std::uint64_t frameSignature(World& world, glm::ivec2 screen, float renderScale, int samples) {
    Hash h;
    h.add(screen);
    h.add(renderScale);
    h.add(samples);
    auto* reg = world.findService<RenderRegistry>();
    addLighting(h, world, reg);
    if (reg) {
        for (const Camera* c : reg->cameras())
            if (c && c->isActiveAndEnabled()) addCamera(h, *c);
        // All 32 layers count, even those no camera sees; a change there costs a redraw but cannot
        // be missed.
        addScene(h, *reg, ~0u);
    }
    addScreenSpace(h, world, reg);
    return h.h;
}

std::uint64_t viewSignature(World& world, std::span<Camera* const> cameras, glm::ivec2 screen,
                            glm::ivec2 view, int samples, bool vertexLighting) {
    Hash h;
    h.add(screen);
    h.add(view);
    h.add(samples);
    h.add(vertexLighting);
    h.add(cameras.size());
    auto* reg = world.findService<RenderRegistry>();
    addLighting(h, world, reg);
    std::uint32_t layers = 0;
    for (const Camera* c : cameras) {
        // The pointers in the span are used unchecked, so none may be null.
        addCamera(h, *c);
        // An object counts when at least one of the cameras sees its layer: masks 1 and 4 give 5.
        layers |= c->cullingMask;
    }
    if (reg) addScene(h, *reg, layers);
    return h.h;
}

std::uint64_t screenSignature(World& world, std::span<Camera* const> cameras, glm::ivec2 screen) {
    Hash h;
    h.add(screen);
    h.add(cameras.size());
    // The scene's objects are left out on purpose: screenItems tracks them one by one, so a moving
    // mesh does not force the whole screen to be drawn again.
    for (const Camera* c : cameras) addCamera(h, *c);
    auto* reg = world.findService<RenderRegistry>();
    addLighting(h, world, reg);
    addScreenSpace(h, world, reg);
    return h.h;
}

void screenItems(World& world, std::span<Camera* const> cameras, glm::ivec2 screen,
                 std::vector<ScreenItem>& out) {
    out.clear();
    auto* reg = world.findService<RenderRegistry>();
    if (!reg) return;
    const glm::vec2 size(screen);
    for (std::uint32_t ci = 0; ci < cameras.size(); ++ci) {
        const Camera& cam = *cameras[ci];
        // Marks where this camera's items start, so the sort below orders them without touching
        // those of earlier cameras.
        const size_t begin = out.size();
        auto item = [&](const void* what, const Hash& h, const Bounds& b) {
            // An object seen by two cameras gives two items, each with its own pixels. The address
            // serves only to recognise the object in the next list.
            out.push_back({what, ci, h.h, pixelsOf(b, cam, size)});
        };
        for (const MeshRenderer* r : reg->meshRenderers()) {
            if (!r || !r->isActiveAndEnabled() || !onLayers(r->gameObject(), cam.cullingMask)) continue;
            // A fresh hash for each item, so its look does not depend on the items before it.
            Hash h;
            addRenderer(h, *r);
            item(r, h, r->worldBounds());
        }
        for (const TextMesh* t : reg->textMeshes()) {
            if (!t || !t->isActiveAndEnabled() || !onLayers(t->gameObject(), cam.cullingMask)) continue;
            Hash h;
            addText(h, *t);
            item(t, h, t->worldBounds());
        }
        for (const ParticleSystem* p : reg->particleSystems()) {
            if (!p || !p->isActiveAndEnabled() || !onLayers(p->gameObject(), cam.cullingMask)) continue;
            Hash h;
            addParticles(h, *p);
            item(p, h, p->worldBounds());
        }
        std::sort(out.begin() + static_cast<std::ptrdiff_t>(begin), out.end(),
                  [](const ScreenItem& a, const ScreenItem& b) {
                      // std::less orders pointers to unrelated objects consistently, which a plain
                      // < does not promise.
                      return std::less<const void*>()(a.what, b.what);
                  });
    }
}

glm::ivec4 changedRect(const std::vector<ScreenItem>& before, const std::vector<ScreenItem>& now) {
    // Must match the order screenItems produces, camera first and then address, because the loop
    // below walks both lists as a merge. Cameras are compared by index, so both lists must come
    // from the same cameras in the same order.
    auto earlier = [](const ScreenItem& a, const ScreenItem& b) {
        if (a.camera != b.camera) return a.camera < b.camera;
        return std::less<const void*>()(a.what, b.what);
    };
    glm::ivec4 changed(0);
    size_t i = 0, j = 0;
    while (i < before.size() || j < now.size()) {
        if (j == now.size() || (i < before.size() && earlier(before[i], now[j]))) {
            // The pixels it used to cover have to be drawn again without it.
            changed = unite(changed, before[i++].rect);  // gone
        } else if (i == before.size() || earlier(now[j], before[i])) {
            changed = unite(changed, now[j++].rect);  // new
        } else {
            // Both places count, the one left and the one reached: an item going from x 10..20 to
            // 50..60 marks 10..60.
            if (before[i].look != now[j].look || before[i].rect != now[j].rect)
                changed = unite(unite(changed, before[i].rect), now[j].rect);
            ++i;
            ++j;
        }
    }
    // Items changed off the screen can leave an empty rectangle with odd numbers, such as (1400,
    // 0, 1280, 720); it is returned as plain zeros.
    return emptyRect(changed) ? glm::ivec4(0) : changed;
}

}  // namespace engine
