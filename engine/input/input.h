#pragma once
// Input state of one frame: keys, the primary pointer (mouse or first touch), touches, the
// accelerometer and the game controllers. Backends (SDL window, headless script) feed events; the World's
// beginFrame settles "this frame" edges, so behaviours read consistent values for the whole frame.
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/service.h"
#include "engine/input/gamepad.h"

namespace engine {

class InputRecorder;
struct InputEvent;

// Our own key names; the SDL backend maps scancodes onto them. Their values are kept in saves (the
// player's controls) and run records: new keys go at the end.
enum class Key {
    Unknown,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Left,
    Right,
    Up,
    Down,
    Space,
    Escape,
    Return,
    Tab,
    Backspace,
    LeftShift,
    RightShift,
    F11,
    F12,
    F3
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// What the player pressed with last: the on-screen controls (mouse or touch), the keys, or a pad.
enum class InputKind { Pointer, Keys, Pad };

// A press taken for a rebinding: a key or a pad button.
struct CapturedPress {
    std::optional<Key> key;
    std::optional<PadButton> button;
};

struct Touch {
    long long fingerId = 0;
    glm::vec2 position{0.0f};       // pixels, origin bottom-left
    glm::vec2 deltaPosition{0.0f};  // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

class Input : public Service {
public:
    // ---- reads (valid for the whole frame)
    // Read from bit masks of the sets, made when a frame settles: asked for many times a frame.
    bool key(Key k) const { return has(heldBits_, held_, k); }
    bool keyDown(Key k) const { return has(downBits_, downThisFrame_, k); }
    bool keyUp(Key k) const { return has(upBits_, upThisFrame_, k); }
    bool anyKeyHeld() const { return !held_.empty(); }
    bool anyKeyDown() const { return !downThisFrame_.empty(); }

    // Primary pointer: the left mouse button or the first touch. Pixels, origin bottom-left.
    bool pointerDown() const { return pointerDownThisFrame_; }
    bool pointerUp() const { return pointerUpThisFrame_; }
    bool pointerHeld() const { return pointerHeld_; }
    glm::vec2 pointerPosition() const { return pointerPosition_; }
    // Where this frame's release happened (the pointer may have moved and pressed again since).
    glm::vec2 pointerUpPosition() const { return pointerUpPosition_; }
    // A release and a new press in one frame: the release came first when the pointer ends the
    // frame held. Handle the release of the old press before the new one.
    bool pointerUpBeforeDown() const { return pointerDownThisFrame_ && pointerUpThisFrame_ && pointerHeld_; }

    // Touches of this frame. A touch that ended stays listed for one frame with phase Ended or Canceled;
    // a touch that begins and ends between two frames shows Began, then Ended the frame after.
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch* touch(int index) const {
        return index >= 0 && index < touchCount() ? &touches_[static_cast<size_t>(index)] : nullptr;
    }

    // Device acceleration in g; lying flat and face up reads (0, 0, -1).
    glm::vec3 acceleration() const { return acceleration_; }

    // The game controllers, as one pad (gamepad.h); fed and settled with the rest of the input.
    const Gamepad& gamepad() const { return gamepad_; }
    Gamepad& gamepad() { return gamepad_; }

    // ---- feeding (backends and test scripts); takes effect at the next beginFrame
    void feedKey(Key k, bool down);
    void feedPointerButton(bool down, glm::vec2 position);
    void feedPointerMove(glm::vec2 position);
    void feedTouch(long long fingerId, TouchPhase phase, glm::vec2 position);
    void feedAcceleration(glm::vec3 a);
    void releaseAll();  // focus lost: nothing stays held
    // The window or app gained or lost the player's attention (focus, minimised, sent to the
    // background). Losing it releases everything held, like releaseAll().
    void feedFocus(bool focused);
    // A game controller's events, fed through the input so that a recorded run keeps them.
    void feedPadConnected(int device, bool connected);
    void feedPadButton(int device, PadButton b, bool down);
    void feedPadAxis(int device, PadAxis a, float value);

    // The attention was lost since the last frame (shows for one frame).
    bool focusLost() const { return focusLostThisFrame_; }
    bool hasFocus() const { return focused_; }

    // While set, every feed is also handed to the recorder, in order (a touch once, not the pointer
    // feeds it makes). The recorder must outlive the setting.
    void setRecorder(InputRecorder* recorder) { recorder_ = recorder; }

    // An overlay that owns the pointer (an open interstitial) sets this each frame; on-screen controls
    // below it ignore presses while it is set.
    void setPointerCaptured(bool captured) { pointerCaptured_ = captured; }
    bool pointerCaptured() const { return pointerCaptured_; }

    // Whether a key will be held once the pending feeds settle (what the next frame will see).
    bool pendingKeyHeld(Key k) const;

    // What pressed last, from the first frame's press on (Pointer until anything is pressed).
    InputKind lastPress() const { return lastPress_; }

    // Rebinding: once armed, the next key or pad button that goes down is taken out of the frame it
    // goes down in (nothing sees it held, down or up until it is let go) and kept for takeCapture().
    // One press per arming.
    void captureNextPress() { capturing_ = true; }
    void cancelCapture() { capturing_ = false; }
    bool capturing() const { return capturing_; }
    std::optional<CapturedPress> takeCapture() { return std::exchange(captured_, std::nullopt); }

    // What this frame sees held (focus, the accelerometer, the pointer, live touches, keys, each pad's
    // buttons and axes) as feeds that give a fresh Input the same state: a run's record starts from it.
    std::vector<InputEvent> heldState() const;
    // Takes `state` (from heldState()) and `lastPress` as if held since before the coming frame: nothing in
    // it shows as a press, a release or a touch beginning. Called before the frame's own feeds.
    void holdFrom(const std::vector<InputEvent>& state, InputKind lastPress);

    void beginFrame(World&) override;

private:
    struct PendingKey {
        Key key;
        bool down;
    };
    struct PendingTouch {
        long long fingerId;
        TouchPhase phase;
        glm::vec2 position;
    };
    class Quiet;
    void settle();
    void applyPointerButton(bool down, glm::vec2 position);
    void applyKey(Key k, bool down) { pendingKeys_.push_back({k, down}); }

    InputRecorder* recorder_ = nullptr;
    InputKind lastPress_ = InputKind::Pointer;
    bool capturing_ = false;
    std::optional<CapturedPress> captured_;
    std::unordered_set<Key> swallowed_;  // captured keys, hidden until released
    bool focused_ = true, pendingFocused_ = true, focusLostThisFrame_ = false, pendingFocusLost_ = false;
    std::unordered_set<Key> held_, downThisFrame_, upThisFrame_;
    // The same sets as bits by Key number, for the keys below 64 (all of them today).
    std::uint64_t heldBits_ = 0, downBits_ = 0, upBits_ = 0;
    void maskKeys();
    static bool has(std::uint64_t bits, const std::unordered_set<Key>& keys, Key k) {
        const auto i = static_cast<unsigned>(k);
        return i < 64 ? ((bits >> i) & 1u) != 0 : keys.count(k) != 0;
    }
    bool pointerCaptured_ = false;
    std::vector<PendingKey> pendingKeys_;
    bool pointerHeld_ = false, pointerDownThisFrame_ = false, pointerUpThisFrame_ = false;
    bool pendingPointerDown_ = false, pendingPointerUp_ = false, pendingPointerHeld_ = false;
    glm::vec2 pointerPosition_{0.0f}, pendingPointerPosition_{0.0f};
    glm::vec2 pointerUpPosition_{0.0f}, pendingPointerUpPosition_{0.0f};
    std::vector<Touch> touches_;
    std::vector<PendingTouch> pendingTouches_;
    // The finger that drives the primary pointer, from its Began to its Ended.
    std::optional<long long> primaryFinger_;
    glm::vec3 acceleration_{0.0f, 0.0f, -1.0f}, pendingAcceleration_{0.0f, 0.0f, -1.0f};
    Gamepad gamepad_;
};

}  // namespace engine
