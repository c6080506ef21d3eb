/*
 * Turns a row of numbers and colours per bike into its meshes and mounting points, out of simple
 * boxes, cylinders, wedges and spheres. bikeModel builds a bike on the first request and keeps it;
 * build fixes the axles, then hands them to the body and rider builders, whose part lists merged
 * joins into single meshes. Bike space has y up from the ground, z forward and its origin midway
 * between the axles, which sit one wheel radius high so that the tyres touch y = 0. Body and rider
 * work out seat and bars separately: their formulas must change together.
 */
#include "game/content/bike_models.h"

#include <array>
#include <cmath>
#include <mutex>
#include <vector>

#include "engine/render/color.h"
#include "engine/render/mesh.h"
#include "game/content/palette.h"
#include "game/content/presentation.h"

namespace game::content {

namespace {

using engine::Mesh;
using engine::partTransform;
using engine::rgb;
using glm::vec3;
using glm::vec4;

// Chooses the shapes that the numbers in Look don't give, such as bar rise, tank width, tail and
// fairings. Roadster is tested nowhere, so it gets the fallback of each choice.
enum class Style { Roadster, Cruiser, Scrambler, Cafe, Superbike, Chopper };

// One bike's recipe; its position in kLooks is the bike's index. Rows are filled by position, so a
// field added or moved here must move in each row too: two neighbouring floats or colours swapped
// would still compile.
struct Look {
    const char* name;
    Style style;
    vec4 primary, secondary, jacket, helmet;
    float wheelbase, rearRadius, frontRadius, rearWidth, frontWidth;
    // Heights are measured from the ground. rake and lean are degrees from the vertical: rake tips
    // the fork's top backwards, lean tips the rider's back forwards. rake must stay below 90,
    // where the cosine that the fork length is divided by reaches zero.
    float seatHeight, rake, barHeight, barWidth, lean;
    float tilt;
    vec3 closeView;
};

// Colours and proportions tell the bikes apart at a glance from the chase camera.
const auto kLooks = std::to_array<Look>({
    {"Ember Roadster",
     Style::Roadster,
     rgb(0xd63a2f),
     rgb(0x2b2b30),
     rgb(0x30343c),
     rgb(0xf4f4f0),
     1.42f,
     0.33f,
     0.33f,
     0.2f,
     0.14f,
     0.82f,
     24.0f,
     1.05f,
     0.72f,
     22.0f,
     0.30f,
     {0.0f, 2.0f, -4.6f}},
    {"Harbor Cruiser",
     Style::Cruiser,
     rgb(0x2f5fb3),
     rgb(0xd8dde3),
     rgb(0x4a3426),
     rgb(0x22324f),
     1.72f,
     0.34f,
     0.36f,
     0.26f,
     0.16f,
     0.66f,
     30.0f,
     1.16f,
     0.9f,
     4.0f,
     0.28f,
     {0.0f, 2.2f, -5.2f}},
    {"Ridge Scrambler",
     Style::Scrambler,
     rgb(0xf0b61f),
     rgb(0x2f7d3b),
     rgb(0x2f7d3b),
     rgb(0xf0b61f),
     1.46f,
     0.37f,
     0.4f,
     0.17f,
     0.13f,
     0.98f,
     26.0f,
     1.25f,
     0.86f,
     14.0f,
     0.34f,
     {0.0f, 2.3f, -4.8f}},
    {"Copper Cafe",
     Style::Cafe,
     rgb(0xc9772e),
     rgb(0xf1e6cf),
     rgb(0x5b3a22),
     rgb(0xf1e6cf),
     1.40f,
     0.33f,
     0.33f,
     0.19f,
     0.14f,
     0.8f,
     24.0f,
     0.92f,
     0.6f,
     34.0f,
     0.31f,
     {0.0f, 1.9f, -4.4f}},
    {"Arc Superbike",
     Style::Superbike,
     rgb(0xf4f6f8),
     rgb(0x1aa7c9),
     rgb(0x1a1c22),
     rgb(0x1aa7c9),
     1.40f,
     0.32f,
     0.32f,
     0.24f,
     0.15f,
     0.84f,
     23.0f,
     0.95f,
     0.62f,
     40.0f,
     0.33f,
     {0.0f, 1.8f, -4.2f}},
    {"Dusk Chopper",
     Style::Chopper,
     rgb(0x5b2a86),
     rgb(0x121216),
     rgb(0x121216),
     rgb(0x8f4fd0),
     1.95f,
     0.35f,
     0.3f,
     0.28f,
     0.12f,
     0.6f,
     38.0f,
     1.42f,
     0.78f,
     0.0f,
     0.27f,
     {0.0f, 2.4f, -5.6f}},
});
// to_array takes its size from the rows written, so a forgotten row shows up here; an array
// declared with kBikeCount would fill the gap with a blank look instead.
static_assert(std::tuple_size_v<decltype(kLooks)> == kBikeCount, "a look per bike");

// euler is in degrees. A positive turn about x tips a part's top toward +z and drops its front
// end, which is why upward slopes are passed negated below.
void add(std::vector<Mesh::Part>& parts, std::shared_ptr<Mesh> m, vec3 at, vec3 euler = vec3(0.0f)) {
    parts.push_back({std::move(m), partTransform(at, euler), vec4(1.0f)});
}

std::shared_ptr<Mesh> box(vec3 size, vec4 color) {
    return Mesh::box(size, color);
}

// The models' meshes are drawn as they are, never merged again: where nothing draws (headless) their
// bounds alone stand in, exactly the same (Mesh::mergeBounds).
std::shared_ptr<Mesh> merged(const std::vector<Mesh::Part>& parts) {
    return presentation().drawn ? Mesh::merge(parts) : Mesh::mergeBounds(parts);
}

// Stacks discs on one axle, each smaller in radius but a little wider than the one before, so that
// its faces stand clear. On a 0.33 wheel the rim reaches 0.224 and the dark disc over it 0.172,
// leaving a ring of rim colour. The three bars span that disc's full diameter (1.04 = 2 x 0.52)
// and so read as six spokes.
std::shared_ptr<Mesh> wheel(float radius, float width, vec4 rimColor) {
    std::vector<Mesh::Part> parts;
    add(parts, Mesh::cylinder(radius, width, 16, engine::Axis::X, palette::tyre), vec3(0.0f));
    add(parts, Mesh::cylinder(radius * 0.68f, width + 0.02f, 16, engine::Axis::X, rimColor), vec3(0.0f));
    add(parts, Mesh::cylinder(radius * 0.52f, width + 0.03f, 16, engine::Axis::X, palette::tyre), vec3(0.0f));
    add(parts, Mesh::cylinder(radius * 0.16f, width + 0.08f, 8, engine::Axis::X, palette::chrome),
        vec3(0.0f));
    // Spokes, so that the spin shows.
    for (float a : {0.0f, 60.0f, 120.0f})
        add(parts, box({width + 0.04f, radius * 1.04f, 0.045f}, rimColor), vec3(0.0f), {a, 0.0f, 0.0f});
    return merged(parts);
}

struct BodyParts {
    std::shared_ptr<Mesh> body, lamps;
    vec3 exhaust{0.0f}, headlight{0.0f}, tailLight{0.0f};
};

BodyParts buildBody(const Look& k, vec3 front, vec3 rear) {
    BodyParts out;
    std::vector<Mesh::Part> p, lamps;
    const float rad = glm::radians(k.rake);
    const vec3 forkDir(0.0f, std::cos(rad), -std::sin(rad));
    // Makes forkTop end at barHeight whatever the rake: on the roadster 0.72 of height at 24
    // degrees needs 0.72 / 0.914 = 0.788 of fork, and the top lands 0.32 behind the axle.
    const float forkLength = (k.barHeight - front.y) / std::cos(rad);
    const vec3 forkTop = front + forkDir * forkLength;
    const vec3 forkMid = front + forkDir * (forkLength * 0.5f);
    // buildRider repeats this sum to place the hips, so a change here alone would leave the rider
    // off the seat.
    const float seatZ = rear.z + k.wheelbase * 0.28f;

    // Fork, triple clamp and bars.
    for (float x : {-0.11f, 0.11f})
        add(p, Mesh::cylinder(0.035f, forkLength, 8, engine::Axis::Y, palette::chrome),
            forkMid + vec3(x, 0, 0), {-k.rake, 0.0f, 0.0f});
    add(p, box({0.3f, 0.06f, 0.12f}, palette::engineGrey), forkTop - forkDir * 0.06f);
    // The grip heights in buildRider follow this rise to within 0.02; change both together.
    const float barRise = k.style == Style::Chopper ? 0.32f : k.style == Style::Cruiser ? 0.16f : 0.04f;
    add(p, box({k.barWidth, 0.04f, 0.04f}, palette::seatBlack), forkTop + vec3(0.0f, barRise, -0.08f));
    for (float x : {-0.5f, 0.5f})
        add(p, box({0.05f, barRise + 0.06f, 0.04f}, palette::chrome),
            forkTop + vec3(x * k.barWidth * 0.7f, barRise * 0.5f, -0.06f));
    // Headlight.
    out.headlight = forkTop + vec3(0.0f, -0.12f, 0.12f);
    add(lamps, Mesh::cylinder(0.1f, 0.08f, 12, engine::Axis::Z, palette::headlight), out.headlight);

    // Frame backbone from the steering head to the seat.
    const vec3 head = forkTop - forkDir * 0.15f;
    const vec3 seat(0.0f, k.seatHeight, seatZ);
    const vec3 spine = head - seat;
    const float spineLength = glm::length(spine);
    // The backbone's slope from seat to head, negative where the head is the lower, as on the
    // superbike (0.81 against 0.84). The box lies along z, so the turn takes it negated; the tank
    // takes 0.6 of it and lies flatter.
    const float spinePitch = glm::degrees(std::atan2(spine.y, spine.z));
    add(p, box({0.1f, 0.08f, spineLength}, k.secondary), (head + seat) * 0.5f - vec3(0.0f, 0.08f, 0.0f),
        {-spinePitch, 0.0f, 0.0f});

    // Engine, exhaust, swingarm.
    const float engineY = std::max(front.y, rear.y) + 0.08f;
    add(p, box({0.44f, 0.36f, 0.5f}, palette::engineGrey), {0.0f, engineY, rear.z + k.wheelbase * 0.52f});
    add(p, box({0.5f, 0.1f, 0.2f}, palette::chrome), {0.0f, engineY + 0.22f, rear.z + k.wheelbase * 0.52f});
    const vec3 exhaust(0.2f, rear.y - 0.02f, rear.z - 0.05f);
    const float pipeLength = k.wheelbase * 0.6f;
    // The cylinder is centred on its position, so half a length forward puts its rear end on the
    // exhaust point.
    add(p, Mesh::cylinder(0.055f, pipeLength, 10, engine::Axis::Z, palette::chrome),
        exhaust + vec3(0.0f, 0.0f, pipeLength * 0.5f));
    out.exhaust = exhaust;
    add(p, box({0.06f, 0.07f, k.wheelbase * 0.42f}, k.secondary),
        {0.14f, rear.y, rear.z + k.wheelbase * 0.21f});
    add(p, box({0.06f, 0.07f, k.wheelbase * 0.42f}, k.secondary),
        {-0.14f, rear.y, rear.z + k.wheelbase * 0.21f});

    // Tank and seat.
    const vec3 tank = head + (seat - head) * 0.42f + vec3(0.0f, 0.06f, 0.0f);
    const float tankWidth = k.style == Style::Scrambler ? 0.34f : k.style == Style::Cruiser ? 0.46f : 0.42f;
    add(p, box({tankWidth, 0.24f, 0.5f}, k.primary), tank, {-spinePitch * 0.6f, 0.0f, 0.0f});
    add(p, box({tankWidth * 0.6f, 0.05f, 0.3f}, k.secondary), tank + vec3(0.0f, 0.13f, 0.0f),
        {-spinePitch * 0.6f, 0.0f, 0.0f});
    // A longer seat pushes the tail and its lamp back with it: the tail point stays 0.04 behind
    // the seat's end, as the seat is centred 0.08 behind seatZ and the tail lies 0.12 beyond half
    // its length.
    const float seatLength = k.style == Style::Chopper || k.style == Style::Cruiser ? 0.7f : 0.56f;
    add(p, box({0.34f, 0.1f, seatLength}, palette::seatBlack), seat + vec3(0.0f, 0.02f, -0.08f));

    // Tail and lights.
    const vec3 tail(0.0f, k.seatHeight + 0.02f, seatZ - seatLength * 0.5f - 0.12f);
    if (k.style == Style::Cafe) {
        add(p, Mesh::wedge({0.34f, 0.2f, 0.3f}, k.primary), tail + vec3(0.0f, 0.1f, 0.08f),
            {0.0f, 180.0f, 0.0f});
    } else if (k.style != Style::Chopper) {
        add(p, Mesh::wedge({0.3f, 0.14f, 0.4f}, k.primary), tail + vec3(0.0f, 0.0f, 0.05f),
            {0.0f, 180.0f, 0.0f});
    }
    out.tailLight = tail + vec3(0.0f, -0.04f, -0.12f);
    add(lamps, box({0.16f, 0.06f, 0.04f}, palette::tailLight), out.tailLight);
    // Rear fender over the wheel.
    add(p, box({k.rearWidth + 0.06f, 0.04f, 0.5f}, k.primary),
        rear + vec3(0.0f, k.rearRadius + 0.06f, -0.05f), {-18.0f, 0.0f, 0.0f});

    // Front fender: high on the scrambler, hugging the tyre on the others.
    if (k.style == Style::Scrambler)
        add(p, box({k.frontWidth + 0.08f, 0.04f, 0.55f}, k.primary), forkTop + vec3(0.0f, -0.3f, 0.1f),
            {-8.0f, 0.0f, 0.0f});
    else
        add(p, box({k.frontWidth + 0.06f, 0.04f, 0.5f}, k.primary),
            front + vec3(0.0f, k.frontRadius + 0.05f, 0.02f), {6.0f, 0.0f, 0.0f});

    // Fairings.
    if (k.style == Style::Cafe) {
        add(p, Mesh::cylinder(0.2f, 0.18f, 12, engine::Axis::Z, k.primary),
            forkTop + vec3(0.0f, -0.1f, 0.06f));
        add(p, box({0.3f, 0.14f, 0.02f}, palette::visor), forkTop + vec3(0.0f, 0.08f, 0.08f),
            {-20.0f, 0.0f, 0.0f});
    }
    if (k.style == Style::Superbike) {
        const vec3 nose = forkTop + vec3(0.0f, -0.22f, 0.12f);
        add(p, Mesh::wedge({0.5f, 0.42f, 0.55f}, k.primary), nose + vec3(0.0f, -0.05f, -0.15f),
            {0.0f, 180.0f, 0.0f});
        add(p, box({0.52f, 0.36f, 0.7f}, k.primary), {0.0f, engineY + 0.02f, rear.z + k.wheelbase * 0.6f});
        // The stripe is 0.02 wider and longer than the panel it crosses, so it stands 0.01 proud
        // instead of being buried inside.
        add(p, box({0.54f, 0.1f, 0.72f}, k.secondary), {0.0f, engineY - 0.06f, rear.z + k.wheelbase * 0.6f});
        add(p, box({0.34f, 0.2f, 0.03f}, rgb(0x304a64)), forkTop + vec3(0.0f, 0.08f, 0.04f),
            {-35.0f, 0.0f, 0.0f});
        add(lamps, box({0.2f, 0.06f, 0.03f}, palette::headlight), nose + vec3(0.0f, 0.0f, 0.13f));
    }
    if (k.style == Style::Cruiser) {
        add(p, box({0.6f, 0.22f, 0.02f}, rgb(0x9fb7c9, 0.9f)), forkTop + vec3(0.0f, 0.22f, 0.1f),
            {-12.0f, 0.0f, 0.0f});
        for (float x : {-0.32f, 0.32f})  // saddlebags
            add(p, box({0.16f, 0.28f, 0.44f}, k.secondary), {x, rear.y + 0.28f, rear.z + 0.05f});
    }
    if (k.style == Style::Chopper) {
        add(p, box({0.06f, 0.5f, 0.06f}, palette::chrome),
            {0.0f, k.seatHeight + 0.25f, seatZ - seatLength * 0.5f});
    }
    out.body = merged(p);
    out.lamps = merged(lamps);
    return out;
}

// Places the rider from the look and the rear axle alone, without seeing the body's parts: hips
// over the seat, hands at the bars, feet near the height of the rear axle.
std::shared_ptr<Mesh> buildRider(const Look& k, vec3 rear) {
    std::vector<Mesh::Part> p;
    const float seatZ = rear.z + k.wheelbase * 0.28f;
    const vec3 hip(0.0f, k.seatHeight + 0.12f, seatZ - 0.05f);
    const float lean = glm::radians(k.lean);
    const float torso = 0.58f;
    const vec3 up(0.0f, std::cos(lean), std::sin(lean));
    const vec3 chest = hip + up * (torso * 0.5f);
    const vec3 neck = hip + up * torso;
    add(p, box({0.4f, torso, 0.24f}, k.jacket), chest, {k.lean, 0.0f, 0.0f});
    // Helmet and visor.
    const vec3 head = neck + up * 0.16f + vec3(0.0f, 0.0f, 0.03f);
    add(p, Mesh::sphere(0.15f, 12, 8, k.helmet), head);
    // Turned by half the lean, so the face stays more level than the back.
    add(p, box({0.22f, 0.08f, 0.06f}, palette::visor), head + vec3(0.0f, 0.0f, 0.13f),
        {k.lean * 0.5f, 0.0f, 0.0f});
    // Arms reach for the bars.
    const float rad = glm::radians(k.rake);
    // The fork top's z by another route: the front axle's z less the height gained times
    // tan(rake), then 0.1 back toward the bar. For the roadster that is 0.71 - 0.32 - 0.1 = 0.29.
    const float barZ = rear.z + k.wheelbase - (k.barHeight - k.frontRadius) * std::tan(rad) - 0.1f;
    const vec3 grip(0.0f,
                    k.barHeight + (k.style == Style::Chopper   ? 0.3f
                                   : k.style == Style::Cruiser ? 0.14f
                                                               : 0.04f),
                    barZ);
    for (float side : {-1.0f, 1.0f}) {
        const vec3 shoulder = neck - up * 0.06f + vec3(side * 0.22f, 0.0f, 0.0f);
        const vec3 hand = grip + vec3(side * k.barWidth * 0.42f, 0.0f, 0.0f);
        const vec3 arm = hand - shoulder;
        const float length = glm::length(arm);
        // Pitch is the climb over the level distance and yaw the swing away from +z, so that the
        // box, built along z, points from shoulder to hand whichever is higher.
        const float pitch = glm::degrees(std::atan2(arm.y, glm::length(glm::vec2(arm.x, arm.z))));
        const float yaw = glm::degrees(std::atan2(arm.x, arm.z));
        add(p, box({0.1f, 0.1f, length}, k.jacket), (shoulder + hand) * 0.5f, {-pitch, yaw, 0.0f});
        add(p, box({0.1f, 0.1f, 0.1f}, palette::glove), hand);
        // Thigh forward along the seat, shin down to the peg.
        const vec3 knee = hip + vec3(side * 0.2f, -0.02f, 0.4f);
        // The hip lies on the centre line, so its midpoint with the knee is only 0.1 out; the
        // further 0.1 brings the thigh to the knee's 0.2 and lets it run straight ahead.
        add(p, box({0.15f, 0.15f, 0.44f}, palette::seatBlack),
            (hip + knee) * 0.5f + vec3(side * 0.1f, 0.0f, 0.0f));
        const vec3 peg(side * 0.24f, rear.y + 0.02f, knee.z - 0.12f);
        const vec3 shin = peg - knee;
        add(p, box({0.13f, glm::length(shin), 0.13f}, palette::seatBlack), (knee + peg) * 0.5f,
            {glm::degrees(std::atan2(shin.z, -shin.y)), 0.0f, 0.0f});
        add(p, box({0.13f, 0.1f, 0.24f}, palette::boot), peg + vec3(0.0f, 0.0f, 0.06f));
    }
    return merged(p);
}

// What breaks off in the crash: fairing and tank panels in the bike's colours, a mirror, a footpeg and
// a length of pipe, strewn along the bike's own axis (the ground line it falls over, so that they stay
// on the road when the tumble lays the bike on its side) and within its length, so that nothing sticks
// out into what it hit.
std::shared_ptr<Mesh> buildWreckParts(const Look& k) {
    std::vector<Mesh::Part> p;
    // Positions are the same for each bike; only the panel colours differ. A part's centre is at
    // least half its thickness up, which keeps it from sinking below y = 0: a 0.05 panel centred
    // at 0.03 clears it by 0.005.
    add(p, box({0.34f, 0.05f, 0.42f}, k.primary), {0.05f, 0.03f, 0.55f}, {0.0f, 35.0f, 0.0f});
    add(p, box({0.22f, 0.05f, 0.3f}, k.secondary), {-0.04f, 0.03f, -0.2f}, {0.0f, -50.0f, 0.0f});
    add(p, box({0.26f, 0.05f, 0.24f}, k.primary), {0.02f, 0.03f, -0.75f}, {0.0f, 70.0f, 0.0f});
    add(p, box({0.14f, 0.04f, 0.09f}, palette::chrome), {0.0f, 0.02f, 0.85f}, {0.0f, 20.0f, 0.0f});
    add(p, Mesh::cylinder(0.05f, 0.55f, 8, engine::Axis::Z, palette::chrome), {0.03f, 0.05f, -1.0f},
        {0.0f, 25.0f, 0.0f});
    add(p, box({0.08f, 0.06f, 0.22f}, palette::engineGrey), {-0.02f, 0.03f, 0.25f}, {0.0f, -30.0f, 0.0f});
    return merged(p);
}

// The rider thrown off, sprawled on the road: his feet at the origin, his body along +y, his back on
// the plane x = 0 and his chest toward +x, arms flung out along z. The wreck turns this about the
// bike's axis so that it lies flat beside the fallen bike.
std::shared_ptr<Mesh> buildFallenRider(const Look& k) {
    std::vector<Mesh::Part> p;
    const float back = 0.13f;  // half the body's depth: the back rests on x = 0
    add(p, box({0.26f, 0.6f, 0.42f}, k.jacket), {back, 1.08f, 0.0f});
    add(p, Mesh::sphere(0.16f, 12, 8, k.helmet), {0.16f, 1.56f, 0.04f});
    add(p, box({0.07f, 0.2f, 0.22f}, palette::visor), {0.3f, 1.57f, 0.06f});
    for (float side : {-1.0f, 1.0f}) {
        // Legs splayed, one knee bent; arms thrown wide.
        add(p, box({0.16f, 0.5f, 0.16f}, palette::seatBlack), {0.08f, 0.56f, side * 0.16f},
            {side * 8.0f, 0.0f, 0.0f});
        // side * side is 1, so the second term moves both lower legs toward +z instead of
        // mirroring them: z is 0.30 on one side and -0.14 on the other. The boots are offset in
        // the same way.
        add(p, box({0.15f, 0.46f, 0.15f}, palette::seatBlack), {0.08f, 0.14f, side * (0.22f + 0.08f * side)},
            {side * 16.0f, 0.0f, 0.0f});
        add(p, box({0.16f, 0.12f, 0.26f}, palette::boot), {0.1f, -0.06f, side * (0.26f + 0.1f * side)});
        // The turn changes sign with the side, so both arms rise toward the hands.
        add(p, box({0.1f, 0.12f, 0.56f}, k.jacket), {0.06f, 1.26f, side * 0.46f},
            {side * -28.0f, 0.0f, 0.0f});
        add(p, box({0.1f, 0.11f, 0.11f}, palette::glove), {0.06f, 1.42f, side * 0.74f});
    }
    return merged(p);
}

BikeModel build(const Look& k) {
    BikeModel m;
    m.name = k.name;
    m.rearAxle = {0.0f, k.rearRadius, -k.wheelbase * 0.5f};
    m.frontAxle = {0.0f, k.frontRadius, k.wheelbase * 0.5f};
    BodyParts body = buildBody(k, m.frontAxle, m.rearAxle);
    m.body = std::move(body.body);
    m.lamps = std::move(body.lamps);
    m.exhaust = body.exhaust;
    m.headlight = body.headlight;
    m.tailLight = body.tailLight;
    m.rider = buildRider(k, m.rearAxle);
    // The chopper's secondary colour is near black, so its rims and spokes take chrome to show up.
    m.frontWheel =
        wheel(k.frontRadius, k.frontWidth, k.style == Style::Chopper ? palette::chrome : k.secondary);
    m.rearWheel = wheel(k.rearRadius, k.rearWidth, k.style == Style::Chopper ? palette::chrome : k.secondary);
    m.wreckParts = buildWreckParts(k);
    m.fallenRider = buildFallenRider(k);
    // From the outer edge of one tyre to that of the other: 1.42 + 0.33 + 0.33 = 2.08 on the
    // roadster.
    m.length = k.wheelbase + k.frontRadius + k.rearRadius;
    m.height = k.seatHeight + 0.9f;
    m.tilt = k.tilt;
    m.closeView = k.closeView;
    return m;
}

}  // namespace

// A second thread asking for the same bike waits until it is whole, and a build that throws leaves
// the flag unset, so the next call tries again. The models sit in a static array, so the reference
// holds until the program ends.
const BikeModel& bikeModel(int index) {
    // Each bike is built when first asked for: a race needs only the one ridden.
    static std::array<std::once_flag, kBikeCount> built;
    static std::array<BikeModel, kBikeCount> models;
    const auto i = static_cast<size_t>(index);
    // at() throws std::out_of_range before the unchecked [i] is reached; -1 becomes a huge size_t
    // and is caught too. presentation() is consulted during this first build only, so a later
    // change of `drawn` doesn't remake the meshes.
    std::call_once(built.at(i), [i] { models[i] = build(kLooks[i]); });
    return models[i];
}

// Throws for an index outside the table, as bikeModel does.
std::string bikeName(int index) {
    return kLooks.at(static_cast<size_t>(index)).name;
}

glm::vec3 bikeCloseView(int index) {
    return kLooks.at(static_cast<size_t>(index)).closeView;
}

}  // namespace game::content
