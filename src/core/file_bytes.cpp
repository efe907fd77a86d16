#include "core/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "core/error.h"

namespace cardinex {
namespace {

std::string ErrnoText() { return std::generic_category().message(errno); }

void CheckFileType(const std::string& path, const struct stat& status) {
    if (S_ISDIR(status.st_mode)) throw FileError(path, "is a folder, not a file");
    if (!S_ISREG(status.st_mode)) throw FileError(path, "not a regular file");
}

std::string SizeText(std::size_t bytes) {
    constexpr std::size_t kMegabyte = std::size_t{1} << 20;
    return bytes % kMegabyte == 0 ? std::to_string(bytes / kMegabyte) + " MB"
                                  : std::to_string(bytes) + " bytes";
}

class ReadHandle {
public:
    ReadHandle(const std::string& path, int fd) : path_(path), fd_(fd) {
        if (fd_ < 0) throw FileError(path_, "cannot open: " + ErrnoText());
    }
    ~ReadHandle() { ::close(fd_); }
    ReadHandle(const ReadHandle&) = delete;
    ReadHandle& operator=(const ReadHandle&) = delete;

    int Fd() const { return fd_; }

private:
    const std::string& path_;
    int fd_;
};

}  // namespace

void CheckRegularFile(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        if (errno == ENOENT) throw FileError(path, "file not found");
        throw FileError(path, "cannot open: " + ErrnoText());
    }
    CheckFileType(path, status);
}

std::string ReadFileBytes(const std::string& path, std::size_t maxBytes) {
    // The type is checked before opening, since opening a FIFO waits for a writer; and again on
    // the open file, which O_NONBLOCK opens at once even if the name was replaced meanwhile.
    CheckRegularFile(path);
    const ReadHandle file(path, ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (::fstat(file.Fd(), &status) != 0) throw FileError(path, "cannot open: " + ErrnoText());
    CheckFileType(path, status);
    const auto size = static_cast<std::size_t>(status.st_size);
    if (size > maxBytes) throw FileError(path, "the file is larger than " + SizeText(maxBytes));

    // The first read asks for one byte more than the file's size, so that a file read whole
    // needs no second buffer; later chunks read a file that grew meanwhile to its end.
    constexpr std::size_t kChunk = std::size_t{1} << 20;
    std::string bytes(size + 1, '\0');
    std::size_t filled = 0;
    for (;;) {
        const ssize_t got = ::read(file.Fd(), bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw FileError(path, "read error: " + ErrnoText());
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
        if (filled > maxBytes) {
            throw FileError(path, "the file is larger than " + SizeText(maxBytes));
        }
        if (filled == bytes.size()) bytes.resize(filled + kChunk);
    }
    bytes.resize(filled);
    return bytes;
}

bool IsExistingFile(const std::string& path) {
    if (path.empty()) return false;
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    return std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

}  // namespace cardinex
