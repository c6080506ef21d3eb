/*
 * Keeps a timeline of input closures keyed by frame and runs those stored for the frame asked for;
 * every helper ends up as entries added through at().
 */
#include "engine/input/input_script.h"

#include <algorithm>

namespace engine {

InputScript& InputScript::at(long long frame, Feed feed) {
    feeds_.emplace(frame, std::move(feed));
    return *this;
}

InputScript& InputScript::key(long long frame, Key k, bool down) {
    return at(frame, [k, down](Input& in) { in.feedKey(k, down); });
}

// The release lands at least one frame later: press(10, k, 0) still goes down at 10 and up at 11.
InputScript& InputScript::press(long long frame, Key k, long long frames) {
    key(frame, k, true);
    return key(frame + std::max(1LL, frames), k, false);
}

InputScript& InputScript::click(long long frame, glm::vec2 position, long long frames) {
    at(frame, [position](Input& in) { in.feedPointerButton(true, position); });
    return at(frame + std::max(1LL, frames),
              [position](Input& in) { in.feedPointerButton(false, position); });
}

InputScript& InputScript::tilt(long long frame, glm::vec3 acceleration) {
    return at(frame, [acceleration](Input& in) { in.feedAcceleration(acceleration); });
}

void InputScript::feed(Input& input, long long frame) const {
    // Only an exact frame match runs, so feeds on a frame the caller skips never fire.
    auto [first, last] = feeds_.equal_range(frame);
    for (auto it = first; it != last; ++it) it->second(input);
}

}  // namespace engine
