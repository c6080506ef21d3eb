#include "game/scenery/scenery_variants.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/render/color.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "game/builder/scene_object.h"
#include "game/content/animated_textures.h"
#include "game/content/highway_layout.h"
#include "game/content/road_pieces.h"
#include "game/hud/scroll_uv.h"
#include "game/hud/sky_follow.h"
#include "game/hud/uvscro.h"
#include "game/race/generate_rm.h"
#include "game/scenery/scenery_mood.h"
#include "game/scenery/scenery_props.h"
#include "game/scenery/scenery_strip.h"

namespace game {

namespace {

using engine::Mesh;
using engine::rgb;
using glm::vec3;
using glm::vec4;
using MeshPtr = std::shared_ptr<Mesh>;

// The road's outer edges, guard rails included; props keep clear of the verges beyond them.
constexpr float kLeftEdge = highway::kCenterX - highway::kRoadWidth * 0.5f - 0.75f;
constexpr float kRightEdge = highway::kCenterX + highway::kRoadWidth * 0.5f + 0.75f;
constexpr float kGroundInset = 3.4f;  // where the variant's ground takes over from the verge
constexpr float kStripSpan = 600.0f;
constexpr float kChunkLength = 100.0f;
constexpr int kChunks = static_cast<int>(kStripSpan / kChunkLength);
// A chunk reaches half its length ahead of its centre, so it may only jump ahead once that front edge
// is behind the chase camera (60 units behind the bike). Ahead, the strip then ends near the fog's end.
constexpr float kStripBehind = 130.0f;
// Sky walls around the bike: in front of the camera's own backdrop, inside its far plane.
constexpr float kSkyFront = 800.0f;
constexpr float kSkyBack = 300.0f;
constexpr float kSkyHalfWidth = 700.0f;
constexpr float kHorizonZ = 700.0f;
// The backdrops' meshes stand kHorizonZ ahead of their origin, which keeps this far ahead of the race
// camera (about as far as the camera rides behind the bike).
constexpr float kBackdropAhead = 36.0f;
constexpr float kCloudHeight = 150.0f;
constexpr float kSeaTiles = 70.0f;

enum Side { Left = 1, Right = 2, Both = 3 };

// One kind of prop repeated along the strip: a new one every `step` units on each chosen side, at a
// distance from the road's edge, turned and sized at random.
struct Row {
    std::string name;
    std::function<MeshPtr(int)> mesh;  // by a random look 0 to 2
    std::function<MeshPtr(int)> glow;  // optional lit part, drawn unlit
    std::function<MeshPtr(int)> far;   // optional coarser rendition for chunks far down the road
    glm::vec2 step;
    glm::vec2 distance;
    int sides = Both;
    glm::vec2 size{1.0f, 1.0f};
    bool faceRoad = false;  // billboards and signs turn their face to the road
};

struct Look {
    std::string name;
    vec4 zenith, horizon, leftGround, rightGround;
    vec3 ambient;
    vec3 sunColor;
    float sunIntensity;
    std::vector<Row> rows;
    std::function<void(scene::Node& sky)> extras;  // sun or moon, clouds, horizon, sea...
};

scene::Node groundPlane(scene::Node& sky, const char* name, float innerX, float outerX, vec4 colour,
                        float y = -0.03f) {
    const float width = std::abs(outerX - innerX);
    const float length = kSkyFront + kSkyBack;
    scene::Node plane = sky.child(name);
    plane.at({(innerX + outerX) * 0.5f, y, (kSkyFront - kSkyBack) * 0.5f})
        .mesh(Mesh::plane({width, length}, 1, colour), content::vertexColourMaterial());
    return plane;
}

// Water: the tiled water texture over the plane's colour, scrolled by scrollUv.
void water(scene::Node plane, glm::vec2 tiles, glm::vec2 rate) {
    auto m = engine::Material::create(vec4(1.0f), content::waterTexture());
    m->setTextureScale("_MainTex", tiles);
    plane.renderer().setSharedMaterial(m);
    plane.with<scrollUv>([rate](scrollUv& s) { s.uvAnimationRate = rate; });
}

// A high layer of two cloud sheets on one renderer: a thin wide one and a puffier one over it, each
// drifting at its own rate (uvscro per material), far above the puffs of the sky.
void cloudLayer(scene::Node& sky, float opacity) {
    scene::Node layer = sky.child("CloudLayer");
    layer.at({highway::kCenterX, kCloudHeight, (kSkyFront - kSkyBack) * 0.5f});
    auto haze = content::cloudMaterial(3, opacity * 0.6f);
    auto puffs = content::cloudMaterial(6, opacity);
    haze->setTextureScale("_MainTex", {2.0f, 2.0f});
    puffs->setTextureScale("_MainTex", {3.0f, 3.0f});
    layer.mesh(Mesh::plane({2.0f * kSkyHalfWidth, kSkyFront + kSkyBack}), haze);
    layer.renderer().addSharedMaterial(puffs);
    layer.with<uvscro>([](uvscro& u) {
        u.materialIndex = 0;
        u.uvAnimationRate = u.uvAnimationRate2 = {0.004f, -0.006f};
    });
    layer.with<uvscro>([](uvscro& u) {
        u.materialIndex = 1;
        u.uvAnimationRate = u.uvAnimationRate2 = {0.01f, -0.018f};
    });
}

// A distant backdrop: it keeps its distance ahead of the race camera at a fixed height, and stays
// where it is once the race has ended.
void backdrop(scene::Node& sky, const char* name, std::shared_ptr<Mesh> mesh, engine::GameObject* camera) {
    scene::Node b = sky.child(name);
    b.mesh(std::move(mesh), scenery::skyMaterial());
    b.with<skyFollow>([camera](skyFollow& f) {
        if (camera) f.targetTrans = camera->transform();
        f.offset = {-highway::kCenterX, 0.0f, kBackdropAhead};
    });
}

// A piece of the strip: the props of kChunkLength units of road, both sides, merged into one mesh (and
// their lit parts into another), so a variant is a handful of objects (and draw calls) rather than
// hundreds.
struct Chunk {
    std::string name;
    float centreZ = 0.0f;
    MeshPtr props;
    MeshPtr farProps;  // null when no row has a far rendition
    MeshPtr glow;      // null when nothing in it glows
};

// Past this a chunk is drawn with its rows' far renditions: a trunk is a pixel or two wide in the
// software renderer's view, and the fog has begun to take the colours.
constexpr float kFarChunkDistance = 150.0f;

// Without drawing (a headless run) a chunk is its bounds alone: its geometry is most of a race's memory.
std::vector<Chunk> buildChunks(const std::vector<Row>& rows, std::uint64_t seed, bool drawn) {
    const auto merged = drawn ? &Mesh::merge : &Mesh::mergeBounds;
    std::vector<std::vector<Mesh::Part>> props(kChunks), farProps(kChunks), glow(kChunks);
    const bool anyFar =
        drawn && std::any_of(rows.begin(), rows.end(), [](const Row& r) { return bool(r.far); });
    engine::Random rng(seed);
    for (const Row& row : rows)
        for (int side : {Left, Right}) {
            if (!(row.sides & side)) continue;
            for (float z = rng.range(0.0f, row.step.y); z < kStripSpan;
                 z += rng.range(row.step.x, row.step.y)) {
                const float d = rng.range(row.distance.x, row.distance.y);
                const float x = side == Left ? kLeftEdge - d : kRightEdge + d;
                const int look = rng.range(0, 3);
                const float s = rng.range(row.size.x, row.size.y);
                const float yaw = row.faceRoad ? 0.0f : rng.range(0.0f, 360.0f);
                const int c = std::min(static_cast<int>(z / kChunkLength), kChunks - 1);
                const auto slot = static_cast<size_t>(c);
                const float centre = (static_cast<float>(c) + 0.5f) * kChunkLength;
                const glm::mat4 place =
                    engine::partTransform({x, 0.0f, z - centre}, {0.0f, yaw, 0.0f}, vec3(s));
                props[slot].push_back({row.mesh(look), place, vec4(1.0f)});
                if (anyFar)
                    farProps[slot].push_back({row.far ? row.far(look) : row.mesh(look), place, vec4(1.0f)});
                if (row.glow) glow[slot].push_back({row.glow(look), place, vec4(1.0f)});
            }
        }
    std::vector<Chunk> out;
    for (size_t slot = 0; slot < props.size(); ++slot) {
        if (props[slot].empty()) continue;
        const int c = static_cast<int>(slot);
        out.push_back({"Props" + std::to_string(c), (static_cast<float>(c) + 0.5f) * kChunkLength,
                       merged(props[slot]), anyFar ? merged(farProps[slot]) : nullptr,
                       glow[slot].empty() ? nullptr : merged(glow[slot])});
    }
    return out;
}

// A row whose mesh has looks (huts, towers...) or one look only.
Row row(std::string name, std::function<MeshPtr(int)> mesh, glm::vec2 step, glm::vec2 distance,
        int sides = Both, glm::vec2 size = {1.0f, 1.0f}) {
    return {std::move(name), std::move(mesh), {}, {}, step, distance, sides, size};
}
Row row(std::string name, MeshPtr (*mesh)(), glm::vec2 step, glm::vec2 distance, int sides = Both,
        glm::vec2 size = {1.0f, 1.0f}) {
    return row(
        std::move(name), [mesh](int) { return mesh(); }, step, distance, sides, size);
}
// A row of a prop with a far rendition.
Row row(std::string name, MeshPtr (*mesh)(scenery::Detail), glm::vec2 step, glm::vec2 distance,
        int sides = Both, glm::vec2 size = {1.0f, 1.0f}) {
    Row r = row(
        std::move(name), [mesh](int) { return mesh(scenery::Detail::Near); }, step, distance, sides, size);
    r.far = [mesh](int) { return mesh(scenery::Detail::Far); };
    return r;
}
Row facingRoad(Row r) {
    r.faceRoad = true;
    return r;
}
Row glowing(Row r, std::function<MeshPtr(int)> glow) {
    r.glow = std::move(glow);
    return r;
}

void sun(scene::Node& sky, const char* name, glm::vec2 xy, float radius, vec4 colour) {
    sky.child(name)
        .at({highway::kCenterX + xy.x, xy.y, kSkyFront - 30.0f})
        .mesh(Mesh::sphere(radius, 12, 8, colour), content::glowMaterial());
}

std::vector<Look> looks(engine::GameObject* camera) {
    using namespace scenery;
    const float cx = highway::kCenterX;
    std::vector<Look> out(5);

    Look& coast = out[0];
    coast.name = "Coast";
    coast.zenith = rgb(0x3f8fd8);
    coast.horizon = rgb(0xcde9f5);
    coast.leftGround = coast.rightGround = rgb(0xe3c98f);
    coast.ambient = {0.55f, 0.57f, 0.6f};
    coast.sunColor = {1.0f, 0.96f, 0.88f};
    coast.sunIntensity = 1.05f;
    coast.rows = {
        row("Palm", palmTree, {10.0f, 22.0f}, {6.0f, 20.0f}, Both, {0.85f, 1.25f}),
        row("BeachHut", beachHut, {35.0f, 60.0f}, {14.0f, 26.0f}, Right, {1.0f, 1.1f}),
        row("Umbrella", beachUmbrella, {25.0f, 45.0f}, {8.0f, 18.0f}, Left),
        row("SeaRock", seaRock, {40.0f, 80.0f}, {40.0f, 160.0f}, Left, {1.0f, 2.5f}),
        row("Lighthouse", lighthouse, {590.0f, 600.0f}, {70.0f, 80.0f}, Left),
    };
    coast.extras = [cx, camera](scene::Node& sky) {
        // The sea from a little beyond the beach on the left, out to the horizon.
        // Waves roll in toward the beach.
        water(groundPlane(sky, "Sea", kLeftEdge - 24.0f, cx - kSkyHalfWidth, vec4(1.0f), -0.02f),
              {kSeaTiles, kSeaTiles * 1.6f}, {0.09f, 0.0f});
        water(groundPlane(sky, "Shallows", kLeftEdge - 22.0f, kLeftEdge - 30.0f, rgb(0xbfe6f0), -0.015f),
              {1.0f, 90.0f}, {0.4f, 0.0f});
        sun(sky, "Sun", {-260.0f, 300.0f}, 34.0f, rgb(0xfff4d0));
        sky.child("Clouds").mesh(clouds(rgb(0xf4f8fb), 3), skyMaterial());
        cloudLayer(sky, 0.8f);
    };

    Look& city = out[1];
    city.name = "City";
    city.zenith = rgb(0x7193b8);
    city.horizon = rgb(0xd9d6cf);
    city.leftGround = city.rightGround = rgb(0x8e9196);
    city.ambient = {0.5f, 0.5f, 0.53f};
    city.sunColor = {1.0f, 0.95f, 0.88f};
    city.sunIntensity = 0.9f;
    city.rows = {
        row("Tower", [](int l) { return tower(l, false); }, {18.0f, 30.0f}, {14.0f, 40.0f}, Both,
            {0.9f, 1.3f}),
        facingRoad(row("Billboard", billboard, {90.0f, 150.0f}, {6.0f, 9.0f})),
    };
    city.extras = [cx, camera](scene::Node& sky) {
        backdrop(sky, "Skyline", skyline(rgb(0xaeb4bc), cx, kHorizonZ), camera);
        sky.child("Clouds").mesh(clouds(rgb(0xe4e6e8), 5), skyMaterial());
        cloudLayer(sky, 0.55f);
        sun(sky, "Sun", {220.0f, 260.0f}, 26.0f, rgb(0xfff2d8));
    };

    Look& forest = out[2];
    forest.name = "Forest";
    forest.zenith = rgb(0x5b93c9);
    forest.horizon = rgb(0xd2e2de);
    forest.leftGround = forest.rightGround = rgb(0x4d7a3c);
    forest.ambient = {0.45f, 0.5f, 0.47f};
    forest.sunColor = {1.0f, 0.95f, 0.86f};
    forest.sunIntensity = 0.95f;
    forest.rows = {
        row("Pine", pineTree, {5.0f, 10.0f}, {7.0f, 60.0f}, Both, {0.8f, 1.5f}),
        row("Tree", broadleafTree, {15.0f, 30.0f}, {8.0f, 40.0f}, Both, {0.8f, 1.3f}),
        row("Boulder", boulder, {25.0f, 45.0f}, {5.0f, 30.0f}, Both, {0.7f, 1.8f}),
        row("LogCabin", logCabin, {280.0f, 320.0f}, {18.0f, 24.0f}, Right),
    };
    forest.extras = [cx, camera](scene::Node& sky) {
        backdrop(sky, "Mountains", mountainRange(rgb(0x7a948f), rgb(0x9eb3b1), cx, kHorizonZ), camera);
        sky.child("Clouds").mesh(clouds(rgb(0xf6f8f8), 7), skyMaterial());
        cloudLayer(sky, 0.7f);
        sun(sky, "Sun", {180.0f, 330.0f}, 28.0f, rgb(0xfff6da));
    };

    Look& desert = out[3];
    desert.name = "Desert";
    desert.zenith = rgb(0x3d7cc4);
    desert.horizon = rgb(0xf0d6a4);
    desert.leftGround = desert.rightGround = rgb(0xdcbc84);
    desert.ambient = {0.58f, 0.52f, 0.45f};
    desert.sunColor = {1.0f, 0.92f, 0.78f};
    desert.sunIntensity = 1.15f;
    desert.rows = {
        row("Cactus", cactus, {12.0f, 26.0f}, {6.0f, 40.0f}, Both, {0.7f, 1.3f}),
        row("Rock", desertRock, {20.0f, 40.0f}, {8.0f, 50.0f}, Both, {0.8f, 2.0f}),
        row("Dune", dune, {50.0f, 90.0f}, {40.0f, 120.0f}, Both, {0.8f, 1.6f}),
        row("Mesa", mesa, {120.0f, 200.0f}, {90.0f, 200.0f}, Both, {0.8f, 1.4f}),
    };
    desert.extras = [cx, camera](scene::Node& sky) {
        backdrop(sky, "Mesas", mesaRange(rgb(0xd9a779), cx, kHorizonZ), camera);
        sun(sky, "Sun", {-120.0f, 170.0f}, 48.0f, rgb(0xfffbe8));
    };

    Look& night = out[4];
    night.name = "Night";
    night.zenith = rgb(0x050914);
    night.horizon = rgb(0x1b2746);
    night.leftGround = night.rightGround = rgb(0x232a36);
    night.ambient = {0.16f, 0.18f, 0.26f};
    night.sunColor = {0.55f, 0.62f, 0.85f};  // moonlight
    night.sunIntensity = 0.28f;
    night.rows = {
        glowing(row("Tower", [](int l) { return tower(l, true); }, {18.0f, 30.0f}, {14.0f, 40.0f}, Both,
                    {0.9f, 1.3f}),
                towerWindows),
        facingRoad(row("Neon", neonSign, {70.0f, 120.0f}, {6.0f, 9.0f})),
    };
    night.extras = [cx, camera](scene::Node& sky) {
        sky.child("Stars").mesh(stars(cx, kSkyFront, kSkyHalfWidth), skyMaterial());
        backdrop(sky, "Skyline", skyline(rgb(0x121826), cx, kHorizonZ), camera);
        backdrop(sky, "SkylineLights", skylineLights(cx, kHorizonZ), camera);
        sun(sky, "Moon", {200.0f, 280.0f}, 22.0f, rgb(0xe8ecf5));
    };
    return out;
}

}  // namespace

GenerateRM& buildSceneryVariants(engine::World& world) {
    scene::Node holder(world, "GenerateRM");
    GenerateRM& rm = holder.add<GenerateRM>();
    // The layouts never change: their meshes are merged once per process, drawn or as bounds only.
    static std::vector<std::vector<Chunk>> merged[2];
    const bool drawn = world.findService<engine::Renderer>() != nullptr;
    std::vector<std::vector<Chunk>>& chunks = merged[drawn ? 1 : 0];
    // The backdrops keep ahead of the race camera; a scene without one leaves them where they stand.
    const std::vector<Look> all = looks(world.findWithTag("MainCamera"));
    for (size_t v = chunks.size(); v < all.size(); ++v)
        chunks.push_back(buildChunks(all[v].rows, 0x5eed0001u + v, drawn));
    for (size_t v = 0; v < all.size(); ++v) {
        const Look& look = all[v];
        scene::Node strip(world, "Scenery" + look.name);
        strip.active(false);
        strip.with<SceneryStrip>([](SceneryStrip& s) {
            s.span = kStripSpan;
            s.behind = kStripBehind;
        });
        for (const Chunk& chunk : chunks[v]) {
            scene::Node piece = strip.child(chunk.name);
            piece.at({0.0f, 0.0f, chunk.centreZ}).mesh(chunk.props, content::vertexColourMaterial());
            if (chunk.farProps) piece.renderer().setFarMesh(chunk.farProps, kFarChunkDistance);
            if (chunk.glow) piece.child("Lights").mesh(chunk.glow, content::glowMaterial());
        }
        rm.RMS.emplace_back(strip.object());

        scene::Node sky(world, "Sky" + look.name);
        sky.active(false);
        sky.with<SceneryStrip>([](SceneryStrip& s) { s.followBike = true; });
        sky.with<SceneryMood>([&look](SceneryMood& m) {
            m.fogColor = vec3(look.horizon);
            m.ambientLight = look.ambient;
            m.sunColor = look.sunColor;
            m.sunIntensity = look.sunIntensity;
        });
        sky.child("SkyWalls")
            .mesh(scenery::skyWalls({look.zenith, look.horizon}, highway::kCenterX, kSkyFront, kSkyBack,
                                    kSkyHalfWidth),
                  scenery::skyMaterial());
        groundPlane(sky, "GroundLeft", kLeftEdge - kGroundInset, highway::kCenterX - kSkyHalfWidth,
                    look.leftGround);
        groundPlane(sky, "GroundRight", kRightEdge + kGroundInset, highway::kCenterX + kSkyHalfWidth,
                    look.rightGround);
        if (look.extras) look.extras(sky);
        rm.skyboxPlane.emplace_back(sky.object());
    }
    return rm;
}

}  // namespace game
