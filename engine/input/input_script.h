#pragma once
// A timeline of input feeds for headless runs and tests: "at frame N, press this key / tap there".
// The loop calls feed(input, frame) before stepping frame N, so the feeds show in that frame.
#include <functional>
#include <glm/glm.hpp>
#include <map>

#include "engine/input/input.h"

namespace engine {

class InputScript {
public:
    using Feed = std::function<void(Input&)>;

    InputScript& at(long long frame, Feed feed);
    InputScript& key(long long frame, Key k, bool down);
    // Held from `frame` for `frames` frames (released at frame + frames).
    InputScript& press(long long frame, Key k, long long frames = 1);
    // Primary pointer down at `frame`, up at frame + frames, at one position.
    InputScript& click(long long frame, glm::vec2 position, long long frames = 1);
    InputScript& tilt(long long frame, glm::vec3 acceleration);

    void feed(Input& input, long long frame) const;
    long long lastFrame() const { return feeds_.empty() ? -1 : feeds_.rbegin()->first; }

private:
    std::multimap<long long, Feed> feeds_;  // same-frame feeds keep their insertion order
};

}  // namespace engine
