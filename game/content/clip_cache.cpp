/*
 * Keeps a set of finished clips in one binary file and takes it back only if it matches what the
 * caller expects. The writer lays down a magic tag, the key, the clip count and then, per clip,
 * its name, frame count and raw float samples. The reader walks the same fields in the same order
 * and gives up with an empty list at the first mismatch, so the two must change together. A write
 * goes to a temporary file that is renamed into place once complete.
 */
#include "game/content/clip_cache.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <system_error>

namespace game::content {

namespace {

constexpr char kMagic[8] = {'L', 'S', 'C', 'L', 'I', 'P', 'S', '1'};
constexpr std::uint32_t kMaxText = 4096;  // longer than any key or name: a bigger one is a broken file

// Copies the value's bytes in the machine's own order, so T must be a plain type; callers cast
// sizes to a fixed width so that writer and reader agree on it.
template <class T>
void put(std::ofstream& out, T value) {
    out.write(reinterpret_cast<const char*>(&value), sizeof value);
}

void putText(std::ofstream& out, std::string_view text) {
    put(out, static_cast<std::uint32_t>(text.size()));
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

template <class T>
bool get(std::ifstream& in, T& value) {
    return static_cast<bool>(in.read(reinterpret_cast<char*>(&value), sizeof value));
}

bool getText(std::ifstream& in, std::string& text) {
    std::uint32_t n = 0;
    // The limit is tested before the resize, so a damaged length can't ask for gigabytes.
    if (!get(in, n) || n > kMaxText) return false;
    text.resize(n);
    return static_cast<bool>(in.read(text.data(), n));
}

}  // namespace

std::filesystem::path cacheDirectory() {
#ifdef __EMSCRIPTEN__
    return {};
#else
    // An unset, empty or relative variable gives an empty path, so a relative XDG_CACHE_HOME falls
    // through to HOME.
    auto absolute = [](const char* var) -> std::filesystem::path {
        const char* v = std::getenv(var);
        if (!v || !*v) return {};
        std::filesystem::path p(v);
        return p.is_absolute() ? p : std::filesystem::path();
    };
    if (auto xdg = absolute("XDG_CACHE_HOME"); !xdg.empty()) return xdg / "lanesplit";
    if (auto home = absolute("HOME"); !home.empty()) return home / ".cache" / "lanesplit";
    return {};
#endif
}

std::vector<engine::AudioClipPtr> readClipCache(const std::filesystem::path& file, std::string_view key,
                                                const std::vector<ExpectedClip>& expected) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    char magic[sizeof kMagic] = {};
    std::string text;
    std::uint32_t count = 0;
    if (!in.read(magic, sizeof magic) || !std::equal(magic, magic + sizeof magic, kMagic)) return {};
    if (!getText(in, text) || text != key || !get(in, count) || count != expected.size()) return {};
    std::vector<engine::AudioClipPtr> clips;
    clips.reserve(expected.size());
    for (const ExpectedClip& want : expected) {
        std::uint64_t frames = 0;
        if (!getText(in, text) || text != want.name || !get(in, frames) || frames != want.frames) return {};
        auto clip = std::make_shared<engine::AudioClip>();
        clip->name = want.name;
        clip->samples.resize(want.frames);
        if (!in.read(reinterpret_cast<char*>(clip->samples.data()),
                     static_cast<std::streamsize>(want.frames * sizeof(float))))
            return {};
        for (float v : clip->samples)
            if (!std::isfinite(v)) return {};
        clips.push_back(std::move(clip));
    }
    // Nothing after the last clip: a longer file is not one this wrote.
    if (in.peek() != std::ifstream::traits_type::eof()) return {};
    return clips;
}

bool writeClipCache(const std::filesystem::path& file, std::string_view key,
                    const std::vector<engine::AudioClipPtr>& clips) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // Two games starting at once each write their own file; the last rename wins, both whole.
    std::filesystem::path temporary = file;
    // Stays in the target's folder, so the rename never has to cross file systems: clips.bin
    // written by process 412 goes to clips.bin.412.part first.
    temporary += "." + std::to_string(::getpid()) + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(kMagic, sizeof kMagic);
        putText(out, key);
        put(out, static_cast<std::uint32_t>(clips.size()));
        for (const engine::AudioClipPtr& clip : clips) {
            // A null clip is written as a nameless one with no samples, which keeps the count
            // above true.
            putText(out, clip ? clip->name : std::string());
            const std::size_t frames = clip ? clip->samples.size() : 0;
            put(out, static_cast<std::uint64_t>(frames));
            if (frames)
                out.write(reinterpret_cast<const char*>(clip->samples.data()),
                          static_cast<std::streamsize>(frames * sizeof(float)));
        }
        // Brings out errors the buffer may still hide, such as a full disk, before the old file is
        // replaced. The closing brace then closes the stream ahead of the rename.
        out.flush();
        if (!out) {
            out.close();
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    std::filesystem::rename(temporary, file, ec);
    if (!ec) return true;
    std::filesystem::remove(temporary, ec);
    return false;
}

}  // namespace game::content
