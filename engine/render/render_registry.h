#pragma once
// The live (active and enabled) render components of a world, kept by the components themselves as
// they are enabled and disabled, so per-frame passes never search the scene. Removal during a pass
// leaves a hole that the next pass compacts away; additions show up at the end of the lists.
#include <vector>

#include "engine/core/service.h"

namespace engine {

class Button;
class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;
class ScreenText;
class Slider;
class TextMesh;
class World;

class RenderRegistry : public Service {
public:
    // Lists in enable order; entries may be null until the next compact().
    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<MeshRenderer*>& meshRenderers() const { return renderers_; }
    const std::vector<TextMesh*>& textMeshes() const { return texts_; }
    const std::vector<ScreenText*>& screenTexts() const { return screenTexts_; }
    const std::vector<ParticleSystem*>& particleSystems() const { return particles_; }
    const std::vector<Light*>& lights() const { return lights_; }
    const std::vector<Button*>& buttons() const { return buttons_; }
    const std::vector<Slider*>& sliders() const { return sliders_; }
    // Drops the holes left by removals; call at the start of a pass, never inside one.
    void compact();

    void add(Camera& c);
    void remove(Camera& c);
    void add(MeshRenderer& c);
    void remove(MeshRenderer& c);
    void add(TextMesh& c);
    void remove(TextMesh& c);
    void add(ScreenText& c);
    void remove(ScreenText& c);
    void add(ParticleSystem& c);
    void remove(ParticleSystem& c);
    void add(Light& c);
    void remove(Light& c);
    void add(Button& c);
    void remove(Button& c);
    void add(Slider& c);
    void remove(Slider& c);

    // Bumped whenever a component joins or leaves a list (passes that keep a subset know to refresh it).
    unsigned long long listsVersion() const { return listsVersion_; }
    // Bumped when the camera list changes (the renderer re-sorts by depth only then and on depth edits).
    unsigned long long cameraVersion() const { return cameraVersion_; }

    // The world's registry, added on first use when the app did not install the render services.
    static RenderRegistry& of(World& world);

private:
    std::vector<Camera*> cameras_;
    std::vector<MeshRenderer*> renderers_;
    std::vector<TextMesh*> texts_;
    std::vector<ScreenText*> screenTexts_;
    std::vector<ParticleSystem*> particles_;
    std::vector<Light*> lights_;
    std::vector<Button*> buttons_;
    std::vector<Slider*> sliders_;
    bool dirty_ = false;
    unsigned long long listsVersion_ = 0;
    unsigned long long cameraVersion_ = 0;
};

}  // namespace engine
