#pragma once
// PNG files written whole or not at all: the image is encoded in memory, written to a new file beside
// the target and only then moved into place. A full disk or any failed write leaves no file behind (and
// an earlier file untouched), with the reason returned for the caller's one log line.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

enum class PngPlacement {
    Replace,      // an existing file at the path is replaced (a path the player named)
    NeverReplace  // an existing file is kept and the write fails (numbered captures)
};

// `rgb` holds height rows of width x 3 bytes, top row first. Returns an empty string, or why the file
// was not written.
std::string writePngFile(const std::filesystem::path& path, int width, int height,
                         const std::vector<std::uint8_t>& rgb, PngPlacement placement);

}  // namespace engine
