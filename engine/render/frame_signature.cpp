#include "engine/render/frame_signature.h"

#include <cstring>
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
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    template <class T>
    void add(const T& v) {
        bytes(&v, sizeof(T));
    }
    void text(std::string_view s) {
        add(s.size());
        bytes(s.data(), s.size());
    }
    void texture(const Texture* t) {
        add(t ? t->id() : 0);
        add(t ? t->version() : 0);
        if (t) {
            add(t->filter);
            add(t->wrap);
        }
    }
    void material(const Material* m) {
        if (!m) {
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
        if (!l || !l->isActiveAndEnabled()) continue;
        h.add(l->transform().localToWorld());
        h.add(l->color);
        h.add(l->intensity);
    }
}

// The world's meshes, 3D texts and particles on the layers of `layers`.
void addScene(Hash& h, RenderRegistry& reg, std::uint32_t layers) {
    auto seen = [layers](const GameObject& g) {
        const int l = g.layer();
        return l >= 0 && l < 32 && (layers >> l) & 1u;
    };
    for (const MeshRenderer* r : reg.meshRenderers()) {
        if (!r || !r->isActiveAndEnabled() || !seen(r->gameObject())) continue;
        const Mesh* mesh = r->mesh().get();
        h.add(mesh ? mesh->id() : 0);
        h.add(mesh ? mesh->version() : 0);
        const Mesh* far = r->farMesh().get();
        h.add(far ? far->id() : 0);
        h.add(far ? far->version() : 0);
        h.add(r->farDistance());
        h.add(r->transform().localToWorld());
        h.add(r->gameObject().layer());
        h.add(r->sortingOrder);
        h.material(r->sharedMaterial().get());
        for (const auto& extra : r->extraMaterials()) h.material(extra.get());
    }
    for (const TextMesh* t : reg.textMeshes()) {
        if (!t || !t->isActiveAndEnabled() || !seen(t->gameObject())) continue;
        h.text(t->text);
        h.add(t->transform().localToWorld());
        h.add(t->gameObject().layer());
        h.add(t->characterSize);
        h.add(t->fontSize);
        h.add(t->color);
        h.add(t->anchor);
        h.add(t->lineSpacing);
        h.add(t->sortingOrder);
    }
    // Particles by where they are and how old (a paused game holds them); the emitter's matrix for
    // those that move with it.
    for (const ParticleSystem* p : reg.particleSystems()) {
        if (!p || !p->isActiveAndEnabled() || !seen(p->gameObject())) continue;
        h.add(p->transform().localToWorld());
        h.add(p->startColor);
        h.add(p->endColor);
        h.add(p->startSize);
        h.add(p->endSize);
        h.texture(p->texture.get());
        h.add(p->additive);
        h.add(p->particles().size());
        for (const Particle& q : p->particles()) {
            h.add(q.position);
            h.add(q.age);
        }
    }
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
        addScene(h, *reg, ~0u);
        for (const ScreenText* t : reg->screenTexts()) {
            if (!t || !t->isActiveAndEnabled()) continue;
            h.text(t->text);
            h.add(t->position);
            h.add(t->pixelHeight);
            h.add(t->color);
            h.add(t->anchor);
            h.add(t->sortingOrder);
        }
    }
    if (const auto* overlay = world.findService<Overlay2D>()) {
        for (const Overlay2D::Command& c : overlay->commands()) {
            h.add(c.kind);
            h.add(c.rect);
            h.add(c.color);
            h.add(c.uv);
            h.texture(c.texture.get());
            h.add(c.anchor);
            h.text(overlay->textOf(c));
        }
    }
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
        addCamera(h, *c);
        layers |= c->cullingMask;
    }
    if (reg) addScene(h, *reg, layers);
    return h.h;
}

}  // namespace engine
