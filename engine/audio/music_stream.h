#pragma once
// Music made while it plays: the mixer's audio thread asks a stream for its next block, so a piece of
// any length costs only the stream's own small state, never the whole piece in memory.
namespace engine {

class MusicStream {
public:
    virtual ~MusicStream() = default;
    // Writes the next `frames` mono samples (44100 Hz) into `out`, overwriting it. Called from the
    // audio thread only (or a test); must not allocate or wait.
    virtual void render(float* out, int frames) = 0;
};

}  // namespace engine
