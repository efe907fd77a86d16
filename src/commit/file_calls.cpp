/*
 * Thin wrappers over POSIX file calls for the commit code: whole writes, path splitting, open
 * folder descriptors with their device and inode, and flushing file systems. Failures raise
 * FileError with the path and the system's error text.
 */
#include "commit/file_calls.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <system_error>

#include "core/error.h"

namespace cardinex::commit {
namespace {

int OpenFolder(const std::string& folder) {
    return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

}  // namespace

std::string ErrnoText(int error) { return std::generic_category().message(error); }

void WriteAll(int fd, std::string_view bytes, const std::string& path) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        // A write interrupted by a signal is retried, and a partial write loops on the remaining
        // bytes.
        if (written < 0 && errno == EINTR) continue;
        // A write of zero bytes sets no errno, so it is reported as ENOSPC.
        if (written <= 0) {
            throw FileError(path,
                            "cannot write the file: " + ErrnoText(written < 0 ? errno : ENOSPC));
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

std::string FolderOf(const std::string& path) {
    // "a/b/c" gives "a/b", "c" gives "." and "/c" gives "/".
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    // "a/b" gives "b", and "a/" gives an empty name.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

FolderHandle::FolderHandle(const std::string& folder) : fd_(OpenFolder(folder)) {
    if (fd_ < 0) throw FileError(folder, "cannot open the folder: " + ErrnoText());
}

std::optional<FolderHandle> FolderHandle::TryOpen(const std::string& folder) {
    const int fd = OpenFolder(folder);
    if (fd < 0) return std::nullopt;
    return FolderHandle(fd);
}

FolderHandle::~FolderHandle() {
    if (fd_ >= 0) ::close(fd_);
}

// The source gives up its descriptor by taking -1, so only one handle closes it.
FolderHandle::FolderHandle(FolderHandle&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

FolderIdentity FolderHandle::Identity() const {
    struct stat status {};
    ::fstat(fd_, &status);  // cannot fail on an open descriptor
    return {.Device = status.st_dev, .Inode = status.st_ino};
}

void FolderHandle::Flush(const std::string& folder) const {
    if (::fsync(fd_) != 0) throw FileError(folder, "cannot flush the folder: " + ErrnoText());
}

void FlushFileSystems(const std::vector<std::string>& folders) {
    std::set<std::uint64_t> flushed;
    for (const std::string& folder : folders) {
        const FolderHandle handle(folder);
        // The folder is opened before this check, so every folder must open even when its device
        // was flushed already; two folders on one device get a single syncfs.
        if (!flushed.insert(handle.Identity().Device).second) continue;
        if (::syncfs(handle.Fd()) != 0) {
            throw FileError(folder, "cannot flush the files to disk: " + ErrnoText());
        }
    }
}

}  // namespace cardinex::commit
