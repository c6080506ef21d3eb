/*
 * Collects input feeds as they arrive and turns them into one frame's state when beginFrame calls
 * settle(). Key, pointer, touch, acceleration and focus feeds wait in the pending fields, so what
 * a behaviour reads stays the same until the next settle; pad feeds go straight to gamepad_, which
 * settles in the same step. With a recorder set, a feed hands over its event before applying it,
 * and Quiet silences the feeds it makes in turn. heldState() writes the settled state out as
 * events, and holdFrom() feeds such a list back and wipes the edges that this causes.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "engine/input/input_record.h"

namespace engine {

namespace {
bool isEnd(TouchPhase p) {
    return p == TouchPhase::Ended || p == TouchPhase::Canceled;
}
}  // namespace

// Records the outermost feed only: a touch is one event, not the pointer feeds it makes.
class Input::Quiet {
public:
    // Swaps the recorder for null until the scope ends. Nesting works: when feedFocus() leads to
    // feedTouch(), the inner Quiet saves null and restores null, and the outer one brings the
    // recorder back.
    explicit Quiet(Input& in) : in_(in), saved_(std::exchange(in.recorder_, nullptr)) {}
    ~Quiet() { in_.recorder_ = saved_; }
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;

private:
    Input& in_;
    InputRecorder* saved_;
};

// Key repeats are recorded and queued as they come; settle() is where a down for a key already
// held is dropped.
void Input::feedKey(Key k, bool down) {
    if (recorder_) recorder_->add({.kind = InputEvent::Kind::Key, .key = k, .down = down});
    applyKey(k, down);
}

void Input::feedPointerButton(bool down, glm::vec2 position) {
    if (recorder_)
        recorder_->add({.kind = InputEvent::Kind::PointerButton, .down = down, .value = {position, 0.0f}});
    applyPointerButton(down, position);
}

void Input::feedAcceleration(glm::vec3 a) {
    // The desktop emulation feeds a reading every frame; a repeat changes nothing, so it is not kept.
    if (recorder_ && a != pendingAcceleration_)
        recorder_->add({.kind = InputEvent::Kind::Acceleration, .value = a});
    // Has to follow the comparison above, which needs the previous reading to spot a repeat.
    pendingAcceleration_ = a;
}

void Input::feedPadConnected(int device, bool connected) {
    if (recorder_)
        recorder_->add({.kind = InputEvent::Kind::PadConnected, .down = connected, .device = device});
    gamepad_.feedConnected(device, connected);
}

void Input::feedPadButton(int device, PadButton b, bool down) {
    if (recorder_)
        recorder_->add({.kind = InputEvent::Kind::PadButton,
                        .down = down,
                        .device = device,
                        .control = static_cast<std::uint8_t>(b)});
    gamepad_.feedButton(device, b, down);
}

void Input::feedPadAxis(int device, PadAxis a, float value) {
    if (recorder_)
        recorder_->add({.kind = InputEvent::Kind::PadAxis,
                        .value = {value, 0.0f, 0.0f},
                        .device = device,
                        .control = static_cast<std::uint8_t>(a)});
    gamepad_.feedAxis(device, a, value);
}

void Input::feedFocus(bool focused) {
    if (recorder_) recorder_->add({.kind = InputEvent::Kind::Focus, .down = focused});
    // A replayed focus event makes these releases again by itself, so recording them as well would
    // feed them twice.
    Quiet quiet(*this);
    if (!focused) {
        // Set on the change from focused to unfocused, so a second loss makes no new edge. It
        // survives a quick return of focus: lost and regained before one settle shows focusLost()
        // with hasFocus() true.
        if (pendingFocused_) pendingFocusLost_ = true;
        releaseAll();
    }
    pendingFocused_ = focused;
}

// Down and up are latched separately from the held state, so a click that starts and ends between
// two frames still shows both edges, with held false. A release while nothing is held leaves no
// edge.
void Input::applyPointerButton(bool down, glm::vec2 position) {
    if (down)
        pendingPointerDown_ = true;
    else if (pendingPointerHeld_) {
        pendingPointerUp_ = true;
        // Kept apart from the pointer position, which later moves in the same frame overwrite.
        pendingPointerUpPosition_ = position;
    }
    pendingPointerHeld_ = down;
    pendingPointerPosition_ = position;
}

void Input::feedPointerMove(glm::vec2 position) {
    if (recorder_) recorder_->add({.kind = InputEvent::Kind::PointerMove, .value = {position, 0.0f}});
    pendingPointerPosition_ = position;
}

void Input::feedTouch(long long fingerId, TouchPhase phase, glm::vec2 position) {
    if (recorder_)
        recorder_->add({.kind = InputEvent::Kind::Touch,
                        .phase = phase,
                        .fingerId = fingerId,
                        .value = {position, 0.0f}});
    Quiet quiet(*this);
    // The raw touch is queued whichever finger it is; the pointer feeds below come on top of it
    // for the primary finger.
    pendingTouches_.push_back({fingerId, phase, position});
    // The first finger down drives the primary pointer until it lifts.
    if (phase == TouchPhase::Began && !primaryFinger_) {
        // A second finger does not take over when this one lifts: the pointer then waits for a new
        // Began.
        primaryFinger_ = fingerId;
        feedPointerButton(true, position);
    } else if (primaryFinger_ && *primaryFinger_ == fingerId) {
        if (isEnd(phase)) {
            feedPointerButton(false, position);
            primaryFinger_.reset();
        } else {
            feedPointerMove(position);
        }
    }
}

// Plays the queue over the settled set, so the last event of the key decides: held, then queued up
// and down, gives true.
bool Input::pendingKeyHeld(Key k) const {
    bool held = held_.count(k) != 0;
    for (const PendingKey& p : pendingKeys_)
        if (p.key == k) held = p.down;
    return held;
}

// Queues ordinary releases instead of clearing the sets, so the next settle still shows key-up,
// pointer-up and Canceled edges. What counts as held is the settled state with the queued feeds
// played over it.
void Input::releaseAll() {
    std::unordered_set<Key> held = held_;
    for (const PendingKey& p : pendingKeys_) {
        if (p.down)
            held.insert(p.key);
        else
            held.erase(p.key);
    }
    for (Key k : held) feedKey(k, false);
    swallowed_.clear();  // their releases may never come now
    // Goes before the touches are canceled. The primary finger's cancel below then feeds a second
    // release, which finds the pointer already up and adds no edge, but still resets
    // primaryFinger_.
    if (pendingPointerHeld_) feedPointerButton(false, pendingPointerPosition_);

    std::vector<std::pair<long long, glm::vec2>> live;
    for (const Touch& t : touches_)
        if (!isEnd(t.phase)) live.emplace_back(t.fingerId, t.position);
    // Same replay as for the keys: a Began adds a finger, an end removes it, and other phases
    // update the position of a finger that is already live.
    for (const PendingTouch& p : pendingTouches_) {
        auto it =
            std::find_if(live.begin(), live.end(), [&](const auto& e) { return e.first == p.fingerId; });
        if (p.phase == TouchPhase::Began && it == live.end())
            live.emplace_back(p.fingerId, p.position);
        else if (isEnd(p.phase) && it != live.end())
            live.erase(it);
        else if (it != live.end())
            it->second = p.position;
    }
    for (const auto& [id, pos] : live) feedTouch(id, TouchPhase::Canceled, pos);
    gamepad_.releaseAll();
}

void Input::beginFrame(World&) {
    settle();
}

// Reads settled values, not queued ones, and lists them in the order in which they must be fed
// back. Values equal to a fresh Input's defaults, such as having focus, are left out.
std::vector<InputEvent> Input::heldState() const {
    std::vector<InputEvent> state;
    // First in the list because feeding a focus loss runs releaseAll(), which would let go of
    // anything fed before it.
    if (!focused_) state.push_back({.kind = InputEvent::Kind::Focus, .down = false});
    if (acceleration_ != glm::vec3(0.0f, 0.0f, -1.0f))
        state.push_back({.kind = InputEvent::Kind::Acceleration, .value = acceleration_});
    state.push_back({.kind = InputEvent::Kind::PointerMove, .value = {pointerPosition_, 0.0f}});
    // The finger that drives the pointer first, so that it drives it again.
    std::vector<const Touch*> live;
    for (const Touch& t : touches_)
        if (!isEnd(t.phase)) live.push_back(&t);
    std::stable_partition(live.begin(), live.end(),
                          [&](const Touch* t) { return primaryFinger_ && *primaryFinger_ == t->fingerId; });
    for (const Touch* t : live)
        state.push_back({.kind = InputEvent::Kind::Touch,
                         .phase = TouchPhase::Began,
                         .fingerId = t->fingerId,
                         .value = {t->position, 0.0f}});
    // With a primary finger the Began above already presses the pointer, so a button event is
    // needed just for a mouse press.
    if (pointerHeld_ && !primaryFinger_)
        state.push_back(
            {.kind = InputEvent::Kind::PointerButton, .down = true, .value = {pointerPosition_, 0.0f}});
    // In key order: the set's own order is not the same in every build.
    std::vector<Key> keys(held_.begin(), held_.end());
    std::sort(keys.begin(), keys.end());
    for (Key k : keys) state.push_back({.kind = InputEvent::Kind::Key, .key = k, .down = true});
    for (const auto& [id, pad] : gamepad_.devices()) {
        state.push_back({.kind = InputEvent::Kind::PadConnected, .down = true, .device = id});
        // The array index is stored as the control code, which feed() casts back to a PadButton.
        for (size_t b = 0; b < pad.buttons.size(); ++b)
            if (pad.buttons[b])
                state.push_back({.kind = InputEvent::Kind::PadButton,
                                 .down = true,
                                 .device = id,
                                 .control = static_cast<std::uint8_t>(b)});
        for (size_t a = 0; a < pad.axes.size(); ++a)
            if (pad.axes[a] != 0.0f)
                state.push_back({.kind = InputEvent::Kind::PadAxis,
                                 .value = {pad.axes[a], 0.0f, 0.0f},
                                 .device = id,
                                 .control = static_cast<std::uint8_t>(a)});
    }
    return state;
}

// Settles the fed state like a normal frame, which makes each held key and touch look new, then
// removes those edges and keeps what is held.
void Input::holdFrom(const std::vector<InputEvent>& state, InputKind lastPress) {
    {
        Quiet quiet(*this);  // the state is the record's start, not one of its frames
        for (const InputEvent& e : state) e.feed(*this);
    }
    settle();
    downThisFrame_.clear();
    upThisFrame_.clear();
    pointerDownThisFrame_ = pointerUpThisFrame_ = false;
    focusLostThisFrame_ = false;
    for (Touch& t : touches_) t.phase = TouchPhase::Stationary;
    gamepad_.settle();  // no pad feeds wait: this only clears the edges
    // After settle(), which has set lastPress_ from the presses just fed.
    lastPress_ = lastPress;
    // settle() built the masks before the edge sets were emptied; without this, keyDown() would
    // still report the held keys as pressed this frame.
    maskKeys();
}

// Must run after a change to the three key sets, since key(), keyDown() and keyUp() read the
// masks. Key::A has value 1, so holding it alone gives heldBits_ 2. Keys from 64 up are skipped
// here, as the shift would be undefined, and has() looks them up in the set.
void Input::maskKeys() {
    auto bits = [](const std::unordered_set<Key>& keys) {
        std::uint64_t b = 0;
        for (const Key k : keys)
            if (static_cast<unsigned>(k) < 64) b |= std::uint64_t{1} << static_cast<unsigned>(k);
        return b;
    };
    heldBits_ = bits(held_);
    downBits_ = bits(downThisFrame_);
    upBits_ = bits(upThisFrame_);
}

// Publishes the pending state as the new frame. Captures are taken before lastPress_ is worked
// out, so a captured press does not count as the player's last one.
void Input::settle() {
    // Keys: edges come only from changes, so OS key repeat or a duplicate event makes no second edge.
    downThisFrame_.clear();
    upThisFrame_.clear();
    for (const PendingKey& p : pendingKeys_) {
        // A captured key stays out of the sets through repeats; its release ends the hiding, and a
        // later press in the same queue counts again.
        if (swallowed_.count(p.key) != 0) {
            if (!p.down) swallowed_.erase(p.key);  // its release is hidden too
            continue;
        }
        if (p.down) {
            if (held_.insert(p.key).second) downThisFrame_.insert(p.key);
        } else if (held_.erase(p.key) != 0) {
            upThisFrame_.insert(p.key);
        }
    }
    pendingKeys_.clear();
    if (capturing_ && !downThisFrame_.empty()) {
        // Of several keys in one frame the lowest in Key order, so a replay takes the same one.
        const Key k = *std::min_element(downThisFrame_.begin(), downThisFrame_.end());
        downThisFrame_.erase(k);
        // A tap inside one frame is over already; a held key stays hidden until its release.
        if (upThisFrame_.erase(k) == 0 && held_.erase(k) != 0) swallowed_.insert(k);
        captured_ = CapturedPress{k, std::nullopt};
        capturing_ = false;
    }
    // After the capture step, so that the masks do not show the key it took out.
    maskKeys();

    // Primary pointer.
    pointerDownThisFrame_ = pendingPointerDown_;
    pointerUpThisFrame_ = pendingPointerUp_;
    pointerHeld_ = pendingPointerHeld_;
    pointerPosition_ = pendingPointerPosition_;
    // Without a release the earlier position stays; the edge latches are then cleared, while held
    // and position carry over.
    if (pendingPointerUp_) pointerUpPosition_ = pendingPointerUpPosition_;
    pendingPointerDown_ = pendingPointerUp_ = false;

    // Touches: the ones that ended last frame go; the rest start the frame stationary.
    std::erase_if(touches_, [](const Touch& t) { return isEnd(t.phase); });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.0f);
    }
    std::vector<PendingTouch> deferred;
    // begunNow holds fingers whose Began was taken in this settle; held here means fingers with
    // events put off to the next one, not keys.
    std::unordered_set<long long> begunNow, held;
    for (const PendingTouch& p : pendingTouches_) {
        // Once one event of a finger waits for the next frame, its later events wait behind it.
        if (held.count(p.fingerId) != 0) {
            deferred.push_back(p);
            continue;
        }
        auto it = std::find_if(touches_.begin(), touches_.end(),
                               [&](const Touch& t) { return t.fingerId == p.fingerId; });
        if (p.phase == TouchPhase::Began) {
            if (it == touches_.end()) {
                touches_.push_back({p.fingerId, p.position, glm::vec2(0.0f), TouchPhase::Began});
            } else {
                *it = Touch{p.fingerId, p.position, glm::vec2(0.0f), TouchPhase::Began};
            }
            begunNow.insert(p.fingerId);
            continue;
        }
        if (it == touches_.end() || isEnd(it->phase)) continue;  // no such live finger
        const bool began = begunNow.count(p.fingerId) != 0;
        // Began and Ended queued together for finger 5 give Began in this frame, Ended in the
        // next, and the entry is dropped in the frame after that.
        if (isEnd(p.phase) && began) {
            // Show the Began this frame and the end the next, so a quick tap is seen whole.
            held.insert(p.fingerId);
            deferred.push_back(p);
            continue;
        }
        // Several moves in one frame add up: from x 10 to 14 and then 20 gives 4 + 6 = 10. A touch
        // that began this frame keeps a zero delta and phase Began while its position follows.
        if (!began) it->deltaPosition += p.position - it->position;
        it->position = p.position;
        if (isEnd(p.phase))
            it->phase = p.phase;
        else if (!began && p.phase == TouchPhase::Moved)
            it->phase = TouchPhase::Moved;
    }
    // Deferred events end up ahead of the next frame's feeds, which keeps a finger's events in
    // order.
    pendingTouches_ = std::move(deferred);

    acceleration_ = pendingAcceleration_;
    focusLostThisFrame_ = pendingFocusLost_;
    focused_ = pendingFocused_;
    pendingFocusLost_ = false;
    gamepad_.settle();
    // A key taken earlier in this settle has already disarmed the capture, so a key wins over a
    // pad button pressed in the same frame.
    if (capturing_) {
        if (const auto b = gamepad_.firstDown()) {
            gamepad_.hideUntilReleased(*b);
            captured_ = CapturedPress{std::nullopt, *b};
            capturing_ = false;
        }
    }

    if (!downThisFrame_.empty()) lastPress_ = InputKind::Keys;
    if (gamepad_.anyDown()) lastPress_ = InputKind::Pad;
    // Checked besides the pointer because a second finger's Began makes no pointer press. The
    // pointer comes last and so wins over keys and pads in one frame.
    const bool touchBegan = std::any_of(touches_.begin(), touches_.end(),
                                        [](const Touch& t) { return t.phase == TouchPhase::Began; });
    if (pointerDownThisFrame_ || touchBegan) lastPress_ = InputKind::Pointer;
}

}  // namespace engine
