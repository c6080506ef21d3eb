/*
 * Builds the coin groups and power-ups as templates that can be copied into a race. Each mesh is
 * merged once from simple shapes, kept in a function-local static and shared by all its copies. A
 * template factory fetches its mesh as it runs and stores it in a lambda; calling that lambda
 * creates a root, hangs the parts below it and returns the root. The visible model is a child
 * without a collider, so it can turn while the trigger box above it in the tree stays still.
 */
#include "game/templates/pickup_templates.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/physics/box_collider.h"
#include "engine/render/color.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tween.h"
#include "game/builder/layers.h"
#include "game/builder/scene_object.h"
#include "game/content/presentation.h"
#include "game/pickups/coin_control.h"
#include "game/pickups/remove_behind_bike.h"
#include "game/player/bullet_controller.h"
#include "game/player/bullet_rotate.h"

namespace game {

namespace {

using engine::Mesh;
using engine::partTransform;
using engine::rgb;
using scene::Node;

// Coin groups stand 3 above the road and power-ups 5: these bring their contents down to the bike.
constexpr float kCoinDrop = -2.2f;   // coins ride 0.8 above the road
constexpr float kPowerDrop = -3.9f;  // power-ups float 1.1 above it
constexpr glm::vec3 kCoinBox{1.6f, 1.6f, 1.6f};
// Centred 1.1 above the road, it spans from 0.5 below the surface to 2.7 above it.
constexpr glm::vec3 kPowerBox{2.4f, 3.2f, 2.4f};
// One full turn, so 225 degrees per second.
constexpr double kSpinSeconds = 1.6;

// Makes a new material on each call; a caller that wants one shared by many objects has to keep
// the result, as coinMaterial does.
std::shared_ptr<engine::Material> shinyMaterial(const glm::vec3& glow) {
    auto m = engine::Material::create();
    m->emissive = glow;
    return m;
}

std::shared_ptr<Mesh> makeCoin(int sides) {
    return Mesh::merge({
        {Mesh::cylinder(0.56f, 0.12f, sides, engine::Axis::Z, rgb(0xE8A317)), glm::mat4(1.0f)},
        {Mesh::cylinder(0.42f, 0.16f, sides, engine::Axis::Z, rgb(0xFFD45A)), glm::mat4(1.0f)},
        {Mesh::box({0.1f, 0.42f, 0.18f}, rgb(0xE8A317)), glm::mat4(1.0f)},
    });
}
// Past kCoinFarDistance a coin is a few pixels across: a ten-sided rim looks the same.
constexpr float kCoinFarDistance = 50.0f;
const std::shared_ptr<Mesh>& farCoinMesh() {
    static const auto mesh = makeCoin(10);
    return mesh;
}
const std::shared_ptr<Mesh>& coinMesh() {
    // The comma operator runs farCoinMesh first and drops its result, so the first call here fills
    // both statics.
    static const auto mesh = (farCoinMesh(), makeCoin(22));  // both made where the scene builds
    return mesh;
}

// The legs run from -0.6 to 0.5 in height. The bar starts at 0.44 and overlaps them, and the steel
// tips begin exactly where the legs end. The tips are 0.02 thicker than the legs, so they look
// like caps.
const std::shared_ptr<Mesh>& magnetMesh() {
    constexpr glm::vec4 red = rgb(0xE0302A), steel = rgb(0xD8DDE3);
    static const auto mesh = Mesh::merge({
        {Mesh::box({0.36f, 1.1f, 0.36f}, red), partTransform({-0.46f, -0.05f, 0.0f})},
        {Mesh::box({0.36f, 1.1f, 0.36f}, red), partTransform({0.46f, -0.05f, 0.0f})},
        {Mesh::box({1.28f, 0.36f, 0.36f}, red), partTransform({0.0f, 0.62f, 0.0f})},
        {Mesh::box({0.38f, 0.32f, 0.38f}, steel), partTransform({-0.46f, -0.76f, 0.0f})},
        {Mesh::box({0.38f, 0.32f, 0.38f}, steel), partTransform({0.46f, -0.76f, 0.0f})},
    });
    return mesh;
}

// The parts are stacked with small overlaps so that no gap shows: the body ends at 0.575 and the
// shoulder starts at 0.57, the neck starts at 0.78 below the shoulder's top of 0.79, and the valve
// starts at 0.96 inside the neck. The pale band is 0.015 wider in radius than the body, which
// keeps it visible.
const std::shared_ptr<Mesh>& nitrousMesh() {
    static const auto mesh = Mesh::merge({
        {Mesh::cylinder(0.34f, 1.15f, 16, engine::Axis::Y, rgb(0x2F7FE8)), glm::mat4(1.0f)},
        {Mesh::cylinder(0.355f, 0.16f, 16, engine::Axis::Y, rgb(0xF2F4F7)),
         partTransform({0.0f, 0.18f, 0.0f})},
        {Mesh::cone(0.34f, 0.16f, 0.22f, 16, engine::Axis::Y, rgb(0x2F7FE8)),
         partTransform({0.0f, 0.68f, 0.0f})},
        {Mesh::cylinder(0.11f, 0.2f, 10, engine::Axis::Y, rgb(0xC4CAD2)), partTransform({0.0f, 0.88f, 0.0f})},
        {Mesh::cylinder(0.17f, 0.12f, 10, engine::Axis::Y, rgb(0xE0302A)),
         partTransform({0.0f, 1.02f, 0.0f})},
    });
    return mesh;
}

const std::shared_ptr<Mesh>& ammunitionMesh() {
    static const auto mesh = [] {
        constexpr glm::vec4 olive = rgb(0x5B6B2F), brass = rgb(0xD4A017), tip = rgb(0xB0652A);
        std::vector<Mesh::Part> parts{
            {Mesh::box({1.2f, 0.62f, 0.8f}, olive), glm::mat4(1.0f)},
            {Mesh::box({1.24f, 0.1f, 0.84f}, rgb(0x46521F)), partTransform({0.0f, 0.22f, 0.0f})},
            {Mesh::box({0.5f, 0.14f, 0.02f}, rgb(0xF2C230)), partTransform({0.0f, -0.05f, -0.41f})},
        };
        // Three rounds at x = -0.3, 0 and 0.3. Each case stands on the crate's top at 0.31 and
        // ends at 0.73, where its tip begins.
        for (int i = 0; i < 3; ++i) {
            const float x = -0.3f + 0.3f * static_cast<float>(i);
            parts.push_back(
                {Mesh::cylinder(0.09f, 0.42f, 10, engine::Axis::Y, brass), partTransform({x, 0.52f, 0.0f})});
            parts.push_back(
                {Mesh::cone(0.09f, 0.0f, 0.18f, 10, engine::Axis::Y, tip), partTransform({x, 0.82f, 0.0f})});
        }
        return Mesh::merge(parts);
    }();
    return mesh;
}

const std::shared_ptr<engine::Material>& coinMaterial() {
    static const auto material = shinyMaterial({0.32f, 0.22f, 0.02f});
    return material;
}

// The spin only shows: where nothing draws (a headless run) no rule reads a face's turn, so none is made.
void spin(Node& visual) {
    if (!content::presentation().drawn) return;
    // A whole turn ends in the pose it began with, so the loop restarts without a jump, and linear
    // easing keeps the speed even across the seam.
    engine::Tweens::rotateBy(visual.object(), {0.0f, 360.0f, 0.0f}, kSpinSeconds)
        .ease(engine::Ease::Linear)
        .loop(engine::LoopType::Loop)
        .local();
}

void coin(Node& group, int index, const glm::vec3& at, const std::shared_ptr<Mesh>& mesh) {
    Node c = group.child("Coin" + std::to_string(index)).tag("coin").layer(layers::Pickups).at(at);
    c.box(kCoinBox, glm::vec3(0.0f), true);
    c.add<coinControl>();
    Node visual = c.child("Face");
    visual.mesh(mesh, coinMaterial());
    // The comparison is by pointer: only the shared full-detail coin gets the far mesh, and a
    // different mesh is drawn as given at all distances.
    if (mesh == coinMesh()) visual.renderer().setFarMesh(farCoinMesh(), kCoinFarDistance);
    spin(visual);
}

// Offsets are relative to the group's root, with z running ahead along the road. Neighbouring
// coins are 4 units apart in z in each pattern; a value outside the enum gives an empty list.
std::vector<glm::vec3> coinPlaces(CoinPattern pattern) {
    std::vector<glm::vec3> out;
    switch (pattern) {
        case CoinPattern::Line:
            for (int i = 0; i < 6; ++i) out.push_back({0.0f, kCoinDrop, 4.0f * static_cast<float>(i)});
            break;
        case CoinPattern::LaneChange:  // drifting one and a half lanes to the left
            for (int i = 0; i < 7; ++i)
                out.push_back({-0.9f * static_cast<float>(i), kCoinDrop, 4.0f * static_cast<float>(i)});
            break;
        case CoinPattern::Curve:  // an S through two lanes
            // At t = 0.25 the coin is at x = -4.2, z = 8, and at t = 0.75 at x = 0.2, z = 24; the
            // first, middle and last coins lie at x = -2.
            for (int i = 0; i < 9; ++i) {
                const float t = static_cast<float>(i) / 8.0f;
                out.push_back({-2.0f - 2.2f * std::sin(t * 6.2831853f), kCoinDrop, 32.0f * t});
            }
            break;
        case CoinPattern::Arc:  // a low hump, still within the bike's reach
            // The middle coin, t = 0.5, is 1.1 higher than the end ones: 1.9 above the road
            // instead of 0.8.
            for (int i = 0; i < 7; ++i) {
                const float t = static_cast<float>(i) / 6.0f;
                out.push_back({-1.0f, kCoinDrop + 1.1f * std::sin(t * 3.1415927f), 24.0f * t});
            }
            break;
    }
    return out;
}

const char* patternName(CoinPattern pattern) {
    switch (pattern) {
        case CoinPattern::Line:
            return "CoinsLine";
        case CoinPattern::LaneChange:
            return "CoinsLaneChange";
        case CoinPattern::Curve:
            return "CoinsCurve";
        case CoinPattern::Arc:
            return "CoinsArc";
    }
    return "Coins";
}

// Returns the model, not the root, so that the caller can add its own way of turning; the root is
// then reached as the model's parent.
Node powerUpNode(engine::World& world, const char* name, const std::shared_ptr<Mesh>& mesh,
                 const glm::vec3& glow, float scale) {
    Node root(world, name);
    root.layer(layers::Pickups).box(kPowerBox, {0.0f, kPowerDrop, 0.0f}, true);
    root.add<RemoveBehindBike>();
    Node visual = root.child("Model").at({0.0f, kPowerDrop, 0.0f}).scale(glm::vec3(scale));
    visual.mesh(mesh, shinyMaterial(glow));
    return visual;
}

engine::GameObject& powerUp(engine::World& world, const char* name, const std::shared_ptr<Mesh>& mesh,
                            const glm::vec3& glow, float scale) {
    Node visual = powerUpNode(world, name, mesh, glow, scale);
    spin(visual);
    // The parent is always set here, because powerUpNode created the model as a child of the root.
    return visual.transform().parent()->gameObject();
}

}  // namespace

// Templates take their meshes and materials when the scene builds them, so no copy made during a race
// generates any.
engine::Template coinGroupTemplate(CoinPattern pattern) {
    // Called for its effect alone: it fills the static now, so the first coin made in a race finds
    // the material ready.
    coinMaterial();
    return {patternName(pattern),
            [pattern, mesh = coinMesh(),
             places = coinPlaces(pattern)](engine::World& world) -> engine::GameObject& {
                Node group(world, patternName(pattern));
                group.add<RemoveBehindBike>().margin = 100.0f;  // its last coins lie up to 32 units on
                int i = 0;
                for (const glm::vec3& at : places) coin(group, i++, at, mesh);
                return group.object();
            }};
}

std::vector<engine::Template> coinGroupTemplates() {
    return {coinGroupTemplate(CoinPattern::Line), coinGroupTemplate(CoinPattern::LaneChange),
            coinGroupTemplate(CoinPattern::Curve), coinGroupTemplate(CoinPattern::Arc),
            coinGroupTemplate(CoinPattern::Line)};
}

engine::Template magnetTemplate() {
    return {"Magnet", [mesh = magnetMesh()](engine::World& world) -> engine::GameObject& {
                return powerUp(world, "Magnet", mesh, {0.25f, 0.04f, 0.03f}, 1.1f);
            }};
}

engine::Template instantNitrousTemplate() {
    return {"InstantNitrous", [mesh = nitrousMesh()](engine::World& world) -> engine::GameObject& {
                return powerUp(world, "InstantNitrous", mesh, {0.05f, 0.14f, 0.32f}, 1.2f);
            }};
}

engine::Template ammunitionTemplate() {
    return {"AmmoCrate", [mesh = ammunitionMesh()](engine::World& world) -> engine::GameObject& {
                // The crate turns by its own behaviour, and takes itself away when the bike touches it.
                Node visual = powerUpNode(world, "AmmoCrate", mesh, {0.12f, 0.1f, 0.02f}, 1.0f);
                visual.add<Bulletrotate>();
                // This wraps the root that already exists; it creates no second object. The
                // controller goes there because the root carries the trigger box.
                Node crate(visual.transform().parent()->gameObject());
                crate.tag("Bullet").add<BulletController>();
                return crate.object();
            }};
}

std::vector<engine::Template> powerPickupTemplates() {
    return {magnetTemplate(), instantNitrousTemplate(), ammunitionTemplate(), ammunitionTemplate()};
}

}  // namespace game
