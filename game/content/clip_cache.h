#pragma once
// Finished clips kept on disk between starts, so that a start reads in a millisecond what an earlier
// one spent many synthesising. A file holds one set under one key (what made it: the content's version
// and the release); a file with another key, other clips or other lengths, cut short or with samples
// that are not numbers, is not used, and the set is made again and written over it.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace game::content {

// The game's own folder of things it can make again: $XDG_CACHE_HOME/lanesplit, else
// $HOME/.cache/lanesplit (only absolute ones count); empty where there is neither, or in a page.
std::filesystem::path cacheDirectory();

struct ExpectedClip {
    std::string name;
    std::size_t frames = 0;
};

// The clips in `file` when it holds exactly `expected` (names and lengths, in order) under `key`; else
// an empty list.
std::vector<engine::AudioClipPtr> readClipCache(const std::filesystem::path& file, std::string_view key,
                                                const std::vector<ExpectedClip>& expected);
// Writes the clips under `key` (to a file of its own, then renamed over `file`, so a reader never
// meets half a file); false when it could not.
bool writeClipCache(const std::filesystem::path& file, std::string_view key,
                    const std::vector<engine::AudioClipPtr>& clips);

}  // namespace game::content
