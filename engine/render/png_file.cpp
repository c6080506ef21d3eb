/*
 * Encodes an image to PNG in memory, writes it to a temporary file and moves that into place. Each
 * step runs only if the earlier ones succeeded, and a failure after the temporary file is created
 * ends in removing it and returning the reason.
 */
#include "engine/render/png_file.h"

#include <fcntl.h>
#include <stb_image_write.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

// Called by the encoder with successive chunks; context is the output vector.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// Moves `from` to `to` unless something is already there: renameat2's no-replace where the file system
// has it, else a hard link and an unlink, which fail the same way on an existing name.
int moveNoReplace(const char* from, const char* to) {
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
    // Only a missing no-replace feature leads to the fallback; other errors, such as an existing
    // name, return with errno set for the caller.
    if (errno != EINVAL && errno != ENOSYS) return -1;
    if (::link(from, to) != 0) return -1;
    ::unlink(from);
    return 0;
}

}  // namespace

std::string writePngFile(const std::filesystem::path& path, int width, int height,
                         const std::vector<std::uint8_t>& rgb, PngPlacement placement) {
    std::vector<std::uint8_t> png;
    if (width <= 0 || height <= 0 ||
        !stbi_write_png_to_func(appendBytes, &png, width, height, 3, rgb.data(), width * 3) || png.empty())
        return "the picture could not be encoded";
    // Sharing the target's directory keeps the move within one file system, as rename and link
    // require.
    std::string tmp = path.string() + ".part-XXXXXX";
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0) return std::strerror(errno);
    // mkstemp creates the file readable by its owner only.
    bool ok = ::fchmod(fd, 0644) == 0;
    for (size_t done = 0; ok && done < png.size();) {
        const ssize_t n = ::write(fd, png.data() + done, png.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<size_t>(n);
    }
    // The data is flushed before the rename, so the final name does not appear ahead of its
    // contents.
    ok = ok && ::fsync(fd) == 0;
    // Saved now because close() and unlink() may overwrite errno.
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok) {
        const int moved = placement == PngPlacement::Replace ? ::rename(tmp.c_str(), path.c_str())
                                                             : moveNoReplace(tmp.c_str(), path.c_str());
        if (moved == 0) return {};
        error = errno;
    }
    ::unlink(tmp.c_str());
    return error == EEXIST ? "a file of that name is already there" : std::strerror(error);
}

}  // namespace engine
