/*
 * Builds one road segment's texture, meshes and materials in code. Each public function makes its
 * object on the first call and keeps it in a function-local static, so all segments share it and
 * later calls only copy the pointer. The surface material pulls in the lane texture, while the
 * roadside takes its colours from its vertices and expects a white material. Lamp heads are a mesh
 * of their own, to be drawn unlit, so their loop must keep the same start, spacing and offset as
 * the lamp posts in makeRoadside.
 */
#include "game/content/road_pieces.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"
#include "game/content/highway_layout.h"
#include "game/content/palette.h"
#include "game/content/pixel_hash.h"
#include "game/content/presentation.h"

namespace game::content {

namespace {

using engine::Mesh;
using engine::partTransform;
using glm::vec3;
using glm::vec4;
using namespace highway;

constexpr int kTexWidth = 512;
constexpr int kTexHeight = 128;
constexpr float kHalfLength = kSegmentLength * 0.5f;
constexpr float kLampSpacing = 40.0f;
constexpr float kLampPostOffset = 1.8f;  // outside the guard rail
constexpr float kRailOffset = 0.75f;     // from the asphalt's edge
constexpr float kVergeWidth = 3.2f;      // the scenery's ground starts 3.4 beyond the rails

// Keeps the low 24 bits of the hash, which a float holds exactly, so the result runs from 0 to 1
// with both ends possible.
float unit(std::uint32_t seed) {
    return static_cast<float>(pixelHash(seed) & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

vec4 shade(const vec4& c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

void add(std::vector<Mesh::Part>& parts, std::shared_ptr<Mesh> m, vec3 at, vec3 euler = vec3(0.0f),
         vec3 scale = vec3(1.0f)) {
    parts.push_back({std::move(m), partTransform(at, euler, scale), vec4(1.0f)});
}

}  // namespace

// The presentation flag is read only while the static is first built, so setPresentation must run
// before the first call; a later change does not repaint the texture.
std::shared_ptr<engine::Texture> laneMarkingTexture() {
    static const std::shared_ptr<engine::Texture> tex = [] {
        auto t = std::make_shared<engine::Texture>(kTexWidth, kTexHeight, palette::asphalt);
        t->filter = engine::FilterMode::Trilinear;
        t->wrap = engine::WrapMode::Repeat;
        if (!presentation().drawn) return t;  // nothing draws it: the asphalt fill is enough
        const float halfLanes = kLanesWidth * 0.5f;
        for (int y = 0; y < kTexHeight; ++y) {
            // Row centres are mapped onto one dash period, so the dash fills the first kDashLength
            // of the texture and the gap fills the rest.
            const float along = (static_cast<float>(y) + 0.5f) / kTexHeight * kDashPeriod;
            const bool dash = along < kDashLength;
            for (int x = 0; x < kTexWidth; ++x) {
                const float across =
                    (static_cast<float>(x) + 0.5f) / kTexWidth * kRoadWidth - kRoadWidth * 0.5f;
                // The pixel's index is the seed, so each pixel gets its own fixed brightness
                // between 0.94 and 1.04.
                const float grain = 0.94f + 0.1f * unit(static_cast<std::uint32_t>(y * kTexWidth + x));
                vec4 c = std::abs(across) > halfLanes ? shade(palette::shoulder, grain)
                                                      : shade(palette::asphalt, grain);
                // Darker wheel tracks in the middle of each lane.
                const float inLane = std::fmod(across + halfLanes, kLaneWidth);
                // Two bands per lane, each from 0.55 to 1.25 off the lane's centre (0.9 give or
                // take 0.35). The first test keeps them off the shoulders, where fmod would still
                // give a position.
                if (std::abs(across) < halfLanes &&
                    std::abs(std::abs(inLane - kLaneWidth * 0.5f) - 0.9f) < 0.35f)
                    c = shade(c, 0.9f);
                // Solid edge lines: yellow on the left (median side), white on the right.
                if (std::abs(across + halfLanes) < 0.1f) c = palette::edgeYellow;
                if (std::abs(across - halfLanes) < 0.1f) c = palette::laneWhite;
                // Dashed lines between the lanes.
                for (int k = 1; k < kLaneCount; ++k) {
                    // Starts at 1 and stops before kLaneCount, so only inner boundaries get
                    // dashes: four lanes would give three lines. The outer two are the solid lines
                    // above.
                    const float line = -halfLanes + kLaneWidth * static_cast<float>(k);
                    if (dash && std::abs(across - line) < 0.075f) c = shade(palette::laneWhite, grain);
                }
                t->setPixel(x, y, c);
            }
        }
        return t;
    }();
    return tex;
}

std::shared_ptr<engine::Mesh> roadSurfaceMesh() {
    static const std::shared_ptr<Mesh> mesh = Mesh::plane({kRoadWidth, kSegmentLength}, 1);
    return mesh;
}

std::shared_ptr<engine::Material> roadSurfaceMaterial() {
    static const std::shared_ptr<engine::Material> material = [] {
        auto m = engine::Material::create(vec4(1.0f), laneMarkingTexture());
        // Repeats the one-period texture along the segment, which relies on its Repeat wrap.
        // Dashes run on evenly across segment joins only if the segment length is a whole multiple
        // of the period.
        m->setTextureScale("_MainTex", {1.0f, kSegmentLength / kDashPeriod});
        return m;
    }();
    return material;
}

std::shared_ptr<engine::Material> vertexColourMaterial() {
    static const std::shared_ptr<engine::Material> material = engine::Material::create(vec4(1.0f));
    return material;
}

std::shared_ptr<engine::Material> glowMaterial() {
    static const std::shared_ptr<engine::Material> material = engine::Material::createUnlit(vec4(1.0f));
    return material;
}

std::shared_ptr<engine::Mesh> lampGlowMesh() {
    static const std::shared_ptr<Mesh> mesh = [] {
        std::vector<Mesh::Part> p;
        const float post = kCenterX + kRoadWidth * 0.5f + kLampPostOffset;
        // Each head is centred 2.4 in from the post and 0.1 below the arm's centre, so it hangs at
        // the arm's far end with its top just inside the arm.
        for (float z = -kHalfLength + 10.0f; z < kHalfLength; z += kLampSpacing)
            add(p, Mesh::box({0.6f, 0.12f, 0.35f}, palette::lampGlow), {post - 2.4f, 8.2f, z});
        return Mesh::merge(p);
    }();
    return mesh;
}

namespace {

// postStep: one guard-rail post every postStep units; lampSides: the lamp posts' sides.
std::shared_ptr<Mesh> makeRoadside(float postStep, int lampSides) {
    std::vector<Mesh::Part> p;
    const float left = kCenterX - kRoadWidth * 0.5f;
    const float right = kCenterX + kRoadWidth * 0.5f;

    // Curbs along both edges of the asphalt.
    for (float x : {left - 0.2f, right + 0.2f})
        add(p, Mesh::box({0.4f, 0.14f, kSegmentLength}, palette::curb), {x, 0.07f, 0.0f});
    // Guard rails: a post every postStep units and a two-band steel beam facing the road.
    for (float x : {left - kRailOffset, right + kRailOffset}) {
        // Both detail levels start from the same z, so a step of 8 keeps every second post of a
        // step of 4 and moves none.
        for (float z = -kHalfLength + 2.0f; z < kHalfLength; z += postStep)
            add(p, Mesh::box({0.14f, 0.8f, 0.14f}, palette::postSteel), {x, 0.4f, z});
        // Shifts the beam 0.1 towards the road, so it sits on the post's front and sinks 0.01 into
        // it, leaving no gap.
        const float face = x < kCenterX ? x + 0.1f : x - 0.1f;
        add(p, Mesh::box({0.08f, 0.16f, kSegmentLength}, palette::railSteel), {face, 0.68f, 0.0f});
        add(p, Mesh::box({0.08f, 0.12f, kSegmentLength}, shade(palette::railSteel, 0.85f)),
            {face, 0.5f, 0.0f});
    }
    // Verges: gravel by the curb, then grass out to where the scenery's own ground takes over.
    for (float side : {-1.0f, 1.0f}) {
        // Starts at the curb's outer side. Gravel then covers 0.4 to 1.8 from the asphalt and
        // grass 1.8 to 5.0, both slightly below road level.
        const float edge = side < 0 ? left - 0.4f : right + 0.4f;
        add(p, Mesh::plane({1.4f, kSegmentLength}, 1, palette::dirt), {edge + side * 0.7f, -0.04f, 0.0f});
        add(p, Mesh::plane({kVergeWidth, kSegmentLength}, 1, palette::grass),
            {edge + side * (1.4f + kVergeWidth * 0.5f), -0.06f, 0.0f});
    }
    // Lamp posts on the right, outside the rail, their arms over the shoulder.
    for (float z = -kHalfLength + 10.0f; z < kHalfLength; z += kLampSpacing) {
        const float post = right + kLampPostOffset;
        add(p, Mesh::cylinder(0.12f, 8.4f, lampSides, engine::Axis::Y, palette::lampPost), {post, 4.2f, z});
        add(p, Mesh::box({2.6f, 0.12f, 0.14f}, palette::lampPost), {post - 1.3f, 8.3f, z});
    }
    return Mesh::merge(p);
}

}  // namespace

std::shared_ptr<engine::Mesh> roadsideMesh() {
    static const std::shared_ptr<Mesh> mesh = makeRoadside(4.0f, 8);
    return mesh;
}

// Only the rail posts and the lamp posts' side count differ from the near mesh. Lamps stay in
// place, so lampGlowMesh fits both.
std::shared_ptr<engine::Mesh> farRoadsideMesh() {
    static const std::shared_ptr<Mesh> mesh = makeRoadside(8.0f, 4);
    return mesh;
}

}  // namespace game::content
