// POSIX reads: a FIFO opened without O_NONBLOCK would block before fstat could refuse it.
#include "platform/AssetRead.hpp"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {

namespace {
std::string errnoText(int error) { return std::error_code(error, std::generic_category()).message(); }
} // namespace

// Only exact multiples get a larger unit, so no size is ever rounded: 4194304 gives "4 MiB", 65536
// gives "64 KiB", but 1536 stays "1536 bytes".
std::string byteSizeText(std::size_t bytes) {
    if (bytes >= (std::size_t{1} << 20) && bytes % (std::size_t{1} << 20) == 0)
        return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= (std::size_t{1} << 10) && bytes % (std::size_t{1} << 10) == 0)
        return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

AssetText readAsset(const std::string& file, std::size_t maxBytes) {
    AssetText out;
    if (file.empty()) {
        out.problem = "cannot be read (no file name)";
        return out;
    }
    // O_NOCTTY keeps a terminal device named here from becoming the process's controlling
    // terminal, since the file type is known only after the open.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        // Copied at once, because building the message strings below could overwrite errno.
        const int error = errno;
        // ENOTDIR means a parent in the path is not a directory, so the file cannot exist and
        // counts as missing too.
        if (error == ENOENT || error == ENOTDIR) {
            out.status = AssetReadStatus::Missing;
            out.problem = "cannot be read";
        } else {
            out.problem = "cannot be read (" + errnoText(error) + ")";
        }
        return out;
    }
    // Closes the descriptor on every return below, including when a string allocation throws.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        out.problem = "cannot be read (" + errnoText(errno) + ")";
        return out;
    }
    if (!S_ISREG(info.st_mode)) {
        out.status = AssetReadStatus::NotRegular;
        out.problem = "is not a regular file";
        return out;
    }
    const std::string tooLarge = "is larger than " + byteSizeText(maxBytes);
    // This check comes before the reserve below, so a huge file is refused without first
    // allocating memory for it.
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        out.problem = tooLarge;
        return out;
    }
    // The size may change while reading (a file still being written): the cap holds regardless.
    std::string text;
    text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            out.problem = "cannot be read (" + errnoText(errno) + ")";
            return out;
        }
        if (got == 0) break;
        // Tested before appending, so text never grows past the cap; a file of exactly maxBytes
        // still passes.
        if (text.size() + static_cast<std::size_t>(got) > maxBytes) {
            out.problem = tooLarge;
            return out;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    // Status turns to Read only at end of file, so a failure midway returns no partial text.
    out.status = AssetReadStatus::Read;
    out.text = std::move(text);
    return out;
}

} // namespace eng
