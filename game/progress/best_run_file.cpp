#include "game/progress/best_run_file.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/core/log.h"
#include "game/progress/run_version.h"
#include "game/state/run_state.h"

namespace game::bestrun {

namespace {

std::filesystem::path& folderPath() {
    return state::process.bestRunFolder;
}

// The kept run's score as this process last read or wrote the file (-1: none kept); empty when it has
// not looked yet or the file was refused. A crash that cannot beat it costs no file access at all.
std::optional<int>& knownScore() {
    return state::process.bestRunScore;
}

// Why the best run's place can't hold a record (a folder, a pipe, a device there), as last told in
// the log: said once, not again at every crash.
std::string& toldProblem() {
    static std::string told;
    return told;
}

// False (with one line, unless already told) when nothing may be kept at `p`.
bool placeUsable(const std::filesystem::path& p, const char* what) {
    const std::string why = engine::recordTargetProblem(p);
    if (why.empty()) {
        toldProblem().clear();
        return true;
    }
    if (why != toldProblem())
        engine::Log::warning(std::string(what) + why +
                             "; no best run is kept there until it is a file again");
    toldProblem() = why;
    return false;
}

}  // namespace

void setFolder(std::filesystem::path folder) {
    folderPath() = std::move(folder);
    knownScore().reset();
    toldProblem().clear();
}

bool mightKeep(int score) {
    if (path().empty()) return false;
    // An unknown score answers true, which sends offer to the file; a tie answers false, so the
    // earlier run stays.
    return !knownScore() || score > *knownScore();
}

std::filesystem::path path() {
    return folderPath().empty() ? std::filesystem::path() : folderPath() / "best_run.lsr";
}

std::optional<engine::InputRecord> load() {
    const std::filesystem::path p = path();
    std::error_code ec;
    if (p.empty()) return std::nullopt;
    if (!std::filesystem::exists(p, ec)) {
        knownScore() = -1;
        return std::nullopt;
    }
    if (!placeUsable(p, "Best run not used: ")) {
        knownScore().reset();
        return std::nullopt;
    }
    engine::DecodedRecord d = engine::readRecordFile(p, kRecordCompatibility);
    if (!d.ok()) {
        knownScore().reset();
        engine::Log::warning("Best run not used: " + d.error);
        return std::nullopt;
    }
    knownScore() = scoreOf(*d.record);
    return std::move(d.record);
}

// The whole text must be one non-negative int: "120" gives 120, while "12x", "-5" or a number too
// large for int gives -1, which any score from 0 up beats.
int scoreOf(const engine::InputRecord& record) {
    const std::string text = record.setting("score");
    int v = -1;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    return ec == std::errc() && end == text.data() + text.size() && v >= 0 ? v : -1;
}

bool offer(const engine::InputRecord& run, int score) {
    if (!mightKeep(score)) return false;
    const std::filesystem::path p = path();
    std::error_code ec;
    // Something that is no file (a folder, a pipe, a device) is left alone: never opened, moved or
    // replaced.
    if (!placeUsable(p, "Best run not saved: ")) return false;
    if (std::filesystem::exists(p, ec)) {
        // Read again before replacing it: another game on this folder may have kept a better one.
        const engine::DecodedRecord kept = engine::readRecordFile(p, kRecordCompatibility);
        if (kept.ok()) knownScore() = scoreOf(*kept.record);
        if (kept.ok() && scoreOf(*kept.record) >= score) return false;
        if (!kept.ok()) {
            // Not ours to read, but not ours to destroy either: it goes aside before the new one lands.
            std::filesystem::path aside = p;
            aside += ".bad";
            std::filesystem::rename(p, aside, ec);
            engine::Log::warning("Best run file refused (" + kept.error + "): kept aside as " +
                                 aside.filename().string());
        }
    }
    engine::InputRecord best = run;
    best.settings["score"] = std::to_string(score);
    const std::string why = engine::writeRecordFile(p, best);
    if (!why.empty()) {
        engine::Log::warning("Best run not saved: " + why);
        return false;
    }
    knownScore() = score;
    return true;
}

Path pathOf(const engine::InputRecord& record) {
    const auto find = [&](const char* name) -> const std::vector<float>* {
        const auto it = record.tracks.find(name);
        return it == record.tracks.end() ? nullptr : &it->second;
    };
    const auto *x = find("path.x"), *y = find("path.y"), *z = find("path.z");
    Path out;
    // Text without a number converts to 0, which the check below refuses. Writing it as !(step >
    // 0) also refuses NaN, and infinity needs the separate isfinite test.
    const float step = std::strtof(record.setting("path.step", "0").c_str(), nullptr);
    if (!x || !y || !z || x->size() != y->size() || x->size() != z->size() || !(step > 0.0f) ||
        !std::isfinite(step))
        return out;
    out.step = step;
    out.points.reserve(x->size());
    for (size_t i = 0; i < x->size(); ++i) out.points.push_back({(*x)[i], (*y)[i], (*z)[i]});
    return out;
}

void setPath(engine::InputRecord& record, const Path& path) {
    std::vector<float> x, y, z;
    for (const glm::vec3& p : path.points) {
        x.push_back(p.x);
        y.push_back(p.y);
        z.push_back(p.z);
    }
    record.tracks["path.x"] = std::move(x);
    record.tracks["path.y"] = std::move(y);
    record.tracks["path.z"] = std::move(z);
    char buf[32];
    // Nine significant digits bring any float back exactly: 0.1f is written as 0.100000001 and
    // reads back as the same value.
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(path.step));
    record.settings["path.step"] = buf;
}

}  // namespace game::bestrun
