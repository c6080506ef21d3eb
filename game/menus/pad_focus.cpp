/*
 * Gives the pad a focus over 3D colliders and interface buttons alike. Each update releases an
 * earlier press, collects the current screen's reachable targets, keeps or moves the focus among
 * them, places the frame and may feed a pointer press at the target's centre. The pad's button
 * thus acts through the ordinary pointer path. Targets are rebuilt on every shown frame; between
 * frames only the focused object, the screen seen and the state of the press are kept.
 */
#include "game/menus/pad_focus.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/button.h"
#include "engine/render/camera.h"
#include "engine/render/ui_system.h"
#include "game/menus/menu_pointer.h"

namespace game {

namespace {

using engine::PadButton;

// The topmost camera that draws this object's layer and has it in view: screens of one layer stand at
// origins of their own, each with its own camera.
engine::Camera* cameraFor(const std::vector<engine::Camera*>& cameras, const engine::GameObject& g,
                          glm::vec2 size) {
    const glm::vec3 at = g.transform().position();
    // Walks the list backwards, so a later camera wins where several see the object. The test uses
    // the object's position, not its bounds.
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
        engine::Camera& cam = **it;
        if (!cam.seesLayer(g.layer())) continue;
        const glm::vec3 p = cam.worldToScreenPoint(at, size);
        const glm::vec4 rect = cam.pixelRect(size);
        const bool inView = p.z >= cam.nearClipPlane && p.z <= cam.farClipPlane && p.x >= rect.x &&
                            p.y >= rect.y && p.x <= rect.x + rect.z && p.y <= rect.y + rect.w;
        if (inView) return &cam;
    }
    return nullptr;
}

// A collider on a child counts as a hit on the button itself.
bool within(const engine::GameObject& hit, const engine::GameObject& target) {
    return &hit == &target || hit.transform().isChildOf(target.transform());
}

}  // namespace

// Builds the list in three steps: find objects with an enabled collider or button, keep those
// wholly in view that a pointer would reach at their centre, then drop those that enclose others.
// No screen, or an inactive one, gives an empty list.
std::vector<PadFocus::Target> PadFocus::targets() {
    std::vector<Target> out;
    engine::GameObject* root = screen ? screen() : nullptr;
    if (!root || !root->activeInHierarchy()) return out;
    std::vector<engine::Camera*> cameras;
    engine::Camera::allCameras(world(), cameras);
    const glm::vec2 size = engine::Camera::screenSize(world());
    auto* physics = world().findService<engine::PhysicsWorld>();
    auto* ui = world().findService<engine::UiSystem>();

    root->visit(false, [&](engine::GameObject& g) {
        auto* collider = g.getComponent<engine::Collider>();
        if (collider && !collider->enabled()) collider = nullptr;
        auto* button = g.getComponent<engine::Button>();
        if (button && !button->isActiveAndEnabled()) button = nullptr;
        if (!collider && !button) return true;
        engine::Camera* camera = cameraFor(cameras, g, size);
        if (!camera) return true;

        engine::Bounds box;
        // The collider decides the box when an object has both.
        if (collider) {
            box = collider->bounds();
        } else {
            const engine::Bounds local = button->localHitBounds();
            if (local.empty()) return true;
            // The bits of i pick the corner: i = 5 takes max x, min y and max z. Transforming all
            // eight keeps the box right for a rotated button.
            for (int i = 0; i < 8; ++i)
                box.encapsulate(g.transform().transformPoint({i & 1 ? local.max.x : local.min.x,
                                                              i & 2 ? local.max.y : local.min.y,
                                                              i & 4 ? local.max.z : local.min.z}));
        }
        if (box.empty()) return true;
        // The limits start inverted, so the first corner projected sets both.
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 p = camera->worldToScreenPoint(
                {i & 1 ? box.max.x : box.min.x, i & 2 ? box.max.y : box.min.y, i & 4 ? box.max.z : box.min.z},
                size);
            lo = glm::min(lo, glm::vec2(p));
            hi = glm::max(hi, glm::vec2(p));
        }
        // Wholly on screen: what reaches past the window's edges is a veil or a backdrop, not a button.
        constexpr float kSlack = 1.0f;
        const glm::vec4 rect = camera->pixelRect(size);
        // The rectangle holds x, y, width and height. With a left edge at 0, a target starting at
        // -0.5 passes and one at -2 is left out.
        if (lo.x < rect.x - kSlack || lo.y < rect.y - kSlack || hi.x > rect.x + rect.z + kSlack ||
            hi.y > rect.y + rect.w + kSlack)
            return true;
        const glm::vec2 centre = (lo + hi) * 0.5f;
        // What a pointer press there would reach first.
        bool reached = false;
        if (collider && physics) {
            const engine::Ray ray = camera->screenPointToRay(centre, size);
            const auto hit = physics->raycast(ray.origin, ray.direction, menu::kRayLength,
                                              engine::PhysicsWorld::kAllLayers);
            reached = hit && within(hit->collider->gameObject(), g);
        } else if (button && ui) {
            reached = ui->buttonAt(world(), centre) == button;
        }
        if (reached) out.push_back({&g, camera, centre, lo, hi, box.min, box.max});
        return true;
    });
    // A target is marked when another's centre lies strictly inside its rectangle. A panel
    // spanning 0 to 100 both ways gives way to a button centred at (20, 20), so the focus lands on
    // the button.
    std::vector<bool> holds(out.size(), false);
    for (size_t i = 0; i < out.size(); ++i)
        for (size_t j = 0; j < out.size(); ++j)
            if (i != j && glm::all(glm::greaterThan(out[j].pixel, out[i].low)) &&
                glm::all(glm::lessThan(out[j].pixel, out[i].high)))
                holds[i] = true;
    std::vector<Target> buttons;
    for (size_t i = 0; i < out.size(); ++i)
        if (!holds[i]) buttons.push_back(out[i]);
    return buttons;
    return out;
}

// The result points into `all` and is valid only as long as that vector. A null object matches
// nothing.
const PadFocus::Target* PadFocus::find(const std::vector<Target>& all, const engine::GameObject* g) const {
    for (const Target& t : all)
        if (t.object == g) return &t;
    return nullptr;
}

// Screen y grows upwards, so a larger y is a higher row. Against a best at y 300, a target at 305
// wins outright, while one at 298 wins only if it lies further left.
const PadFocus::Target* PadFocus::first(const std::vector<Target>& all) const {
    const Target* best = nullptr;
    for (const Target& t : all) {
        // Reading order: the top row (within a few pixels), then the leftmost.
        if (!best || t.pixel.y > best->pixel.y + 4.0f ||
            (std::abs(t.pixel.y - best->pixel.y) <= 4.0f && t.pixel.x < best->pixel.x))
            best = &t;
    }
    return best;
}

// `from` must be an element of `all`, as it is excluded by address, and `direction` a unit step
// along one axis. Null means that nothing lies that way, and the caller then keeps its focus.
const PadFocus::Target* PadFocus::next(const std::vector<Target>& all, const Target& from,
                                       glm::vec2 direction) const {
    const Target* best = nullptr;
    float bestScore = 0.0f;
    for (const Target& t : all) {
        if (&t == &from) continue;
        const glm::vec2 d = t.pixel - from.pixel;
        const float along = glm::dot(d, direction);
        // Targets level with this one or behind it are no candidates; more than one pixel ahead is
        // required.
        if (along <= 1.0f) continue;
        const float across = std::abs(d.x * direction.y - d.y * direction.x);
        // A button that lies in the same column (or row) as this one, its rectangle overlapping across
        // the move, comes first and the nearest of those wins: the next row down, not the farthest
        // button straight below. Otherwise straight ahead beats nearer but far to the side.
        const bool horizontal = direction.x != 0.0f;
        const bool overlaps = horizontal ? t.low.y < from.high.y && t.high.y > from.low.y
                                         : t.low.x < from.high.x && t.high.x > from.low.x;
        // The lower score wins. An overlapping target 200 ahead and 10 aside scores 205; one
        // without overlap, 50 ahead and 80 aside, scores 1000210 and loses despite being nearer.
        const float score = overlaps ? along + 0.5f * across : 1e6f + along + 2.0f * across;
        if (!best || score < bestScore) {
            best = &t;
            bestScore = score;
        }
    }
    return best;
}

// update no longer runs to hide the frame once this is disabled.
void PadFocus::onDisable() {
    placeFrame(nullptr);
}

void PadFocus::update() {
    engine::Input& input = world().service<engine::Input>();
    const engine::Gamepad& pad = input.gamepad();

    // A pointer that is not ours takes over: the focus hides until the pad is used again.
    if (input.pointerDown() && !ownPress_) shown_ = false;
    // The flag excuses a single press, the one fed below; the next pointer press counts as foreign
    // again.
    if (input.pointerDown()) ownPress_ = false;
    // The first use only shows where the focus is; moving and pressing start from the next.
    const bool wasShown = shown_;
    if (pad.anyDown()) shown_ = true;
    // Comes after the line above so that a disconnected pad always hides the focus.
    if (!pad.connected()) shown_ = false;

    engine::GameObject* root = screen ? screen() : nullptr;
    // Runs before the early return, so a fed press is released even when the focus hides or the
    // screen goes. The held test also covers a button that is no longer down without an up event.
    if (pressing_ && (pad.up(PadButton::A) || !pad.held(PadButton::A))) {
        input.feedPointerButton(false, pressPixel_);
        pressing_ = false;
    }
    if (!shown_ || !root) {
        placeFrame(nullptr);
        // focus_ is kept while hidden, so the pad resumes on the same button if that is still a
        // target.
        screenSeen_ = root ? engine::Ref<engine::GameObject>(root) : engine::Ref<engine::GameObject>();
        return;
    }

    const std::vector<Target> all = targets();
    // A changed screen or a vanished button gives null, and the focus falls back to the first
    // target.
    const Target* current = screenSeen_.get() == root ? find(all, focus_.get()) : nullptr;
    screenSeen_ = *root;
    if (!current) current = first(all);

    glm::vec2 direction(0.0f);
    // Later tests overwrite earlier ones: up and right together move right.
    if (pad.down(PadButton::DPadUp) || pad.down(PadButton::StickUp)) direction = {0.0f, 1.0f};
    if (pad.down(PadButton::DPadDown) || pad.down(PadButton::StickDown)) direction = {0.0f, -1.0f};
    if (pad.down(PadButton::DPadLeft) || pad.down(PadButton::StickLeft)) direction = {-1.0f, 0.0f};
    if (pad.down(PadButton::DPadRight) || pad.down(PadButton::StickRight)) direction = {1.0f, 0.0f};
    if (current && wasShown && direction != glm::vec2(0.0f))
        if (const Target* moved = next(all, *current, direction)) current = moved;

    // Only the object is remembered, because `current` points into a list that ends with this
    // call.
    focus_ = current ? engine::Ref<engine::GameObject>(current->object) : engine::Ref<engine::GameObject>();
    placeFrame(current);

    // While an interstitial owns the input the pad's B closes it; A presses nothing below it.
    if (current && wasShown && pad.down(PadButton::A) && !pressing_ && !input.pointerCaptured()) {
        // Stored so that the release goes to the pixel of the press, even if the focus has moved
        // since.
        pressPixel_ = current->pixel;
        input.feedPointerButton(true, pressPixel_);
        pressing_ = true;
        ownPress_ = true;
    }
}

// Null hides the frame; a target moves it there and resizes its bars to the target's world box.
void PadFocus::placeFrame(const Target* target) {
    engine::GameObject* f = frame.get();
    if (!f) return;
    if (!target) {
        if (f->activeSelf()) f->setActive(false);
        return;
    }
    if (!f->activeSelf()) f->setActive(true);
    const glm::vec3 size = target->worldMax - target->worldMin;
    const glm::vec3 centre = (target->worldMin + target->worldMax) * 0.5f;
    // In front of the button's face as its camera sees it.
    const glm::vec3 forward = target->camera->transform().forward();
    engine::Transform& t = f->transform();
    // Pulled back towards the camera by half the box's z size plus 0.05: a box 0.2 deep gives
    // 0.15.
    t.setPosition(glm::vec3(centre.x, centre.y, centre.z) - forward * (size.z * 0.5f + 0.05f));
    const glm::vec3 parentScale = t.parent() ? t.parent()->lossyScale() : glm::vec3(1.0f);
    const float side = std::min(size.x, size.y);
    // Both scale with the shorter side, so small buttons get a thinner frame.
    const float gap = side * frameGap, k = side * frameThickness;
    const float w = size.x + 2.0f * gap, h = size.y + 2.0f * gap;
    // Each pair is a bar's centre and size; top and bottom also fill the corners. With w = 4, h =
    // 2 and k = 0.2, the top bar sits at y 1.1 and is 4.4 wide, the left one at x -2.1 and 2 tall.
    const std::array<std::pair<glm::vec2, glm::vec2>, 4> bars{{
        {{0.0f, (h + k) * 0.5f}, {w + 2.0f * k, k}},   // top
        {{0.0f, -(h + k) * 0.5f}, {w + 2.0f * k, k}},  // bottom
        {{-(w + k) * 0.5f, 0.0f}, {k, h}},             // left
        {{(w + k) * 0.5f, 0.0f}, {k, h}},              // right
    }};
    const auto& children = t.children();
    // Children are matched by order, top, bottom, left, right; further children are left alone.
    for (size_t i = 0; i < children.size() && i < bars.size(); ++i) {
        // Dividing by the parent's scale keeps world sizes: under a scale of 2, an offset of 1.1
        // is stored as 0.55. The frame's own scale is not divided out, so the sizes hold only
        // while it is 1.
        children[i]->setLocalPosition(glm::vec3(bars[i].first / glm::vec2(parentScale), 0.0f));
        children[i]->setLocalScale(glm::vec3(bars[i].second / glm::vec2(parentScale), 1.0f));
    }
}

}  // namespace game
