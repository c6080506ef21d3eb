#pragma once
// The best run's record, kept on its own in the data folder (best_run.lsr, the run-record format with
// its version and checksum). A record that is damaged, foreign or of another version is refused with
// one log line and never read; a new best run is written beside it and renamed over it, so a failed
// write never loses the good one, and a refused file is moved aside (best_run.lsr.bad) rather than
// silently overwritten.
//
// Besides the input, the record keeps "score" (the run's score) and the bike's path for the ghost: the
// tracks "path.x", "path.y", "path.z" sampled every "path.step" seconds of race time.
#include <filesystem>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "engine/input/input_record.h"

namespace game::bestrun {

inline constexpr float kSampleSeconds = 0.1f;
// The path's samples at most (12 bytes each, well within the room a record leaves beside its frames): a
// longer race keeps every other sample and doubles "path.step".
inline constexpr size_t kMaxPathPoints = 18000;

// Where the file lives; empty (tests that build worlds by hand): no best run is kept. Set by the game's
// setup from the data folder.
void setFolder(std::filesystem::path folder);
std::filesystem::path path();

// The kept record, or nothing (absent, or refused with one log line).
std::optional<engine::InputRecord> load();
// Keeps `run` when its score beats the kept one (or nothing usable is kept). Returns whether it did.
bool offer(const engine::InputRecord& run, int score);
// False when `score` surely cannot be kept (no folder, or the kept score this process last read or
// wrote is at least as high): the run need not even be copied. True means offer() decides.
bool mightKeep(int score);

int scoreOf(const engine::InputRecord& record);  // -1 when it names none

struct Path {
    std::vector<glm::vec3> points;  // every kSampleSeconds of race time from the start
    float step = kSampleSeconds;
};
// The record's path, empty when it has none that adds up (tracks of different lengths, a bad step).
Path pathOf(const engine::InputRecord& record);
void setPath(engine::InputRecord& record, const Path& path);

}  // namespace game::bestrun
