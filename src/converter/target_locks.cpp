#include "converter/target_locks.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>

#include "core/error.h"
#include "core/link_target.h"

namespace cardinex {
namespace {

namespace fs = std::filesystem;

// The lock file of a target: hidden, beside the file it names, whatever link leads to it.
std::string LockPathOf(const std::string& target) {
    fs::path resolved = PathLinkedTo(target);
    if (!resolved.has_filename()) resolved = resolved.parent_path();
    return (resolved.parent_path() / ("." + resolved.filename().string() + ".lock")).string();
}

bool SameFile(int fd, const std::string& path) {
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

// Waits for the lock and returns the locked file, or -1 where no lock file can be made. A
// lock file that its holder removed while this one waited is made anew and locked again.
int Lock(const std::string& path) {
    for (;;) {
        // A folder that is missing, is a file or may not be written to takes no lock file; the
        // target's writer then reports why it cannot write there either.
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) return -1;
        int locked = 0;
        do {
            locked = ::flock(fd, LOCK_EX);
        } while (locked != 0 && errno == EINTR);
        if (locked != 0) {
            const int error = errno;
            ::close(fd);
            throw FileError(path, std::string("cannot lock the target: ") + std::strerror(error));
        }
        if (SameFile(fd, path)) return fd;
        ::close(fd);
    }
}

}  // namespace

TargetLocks::TargetLocks(const std::vector<std::string>& targets) {
    std::set<std::string> paths;
    for (const std::string& target : targets) paths.insert(LockPathOf(target));
    try {
        for (const std::string& path : paths) {
            const int fd = Lock(path);
            if (fd >= 0) held_.push_back({path, fd});
        }
    } catch (...) {
        Release();
        throw;
    }
}

TargetLocks::~TargetLocks() { Release(); }

// The file is removed while it is still locked, so that a waiter finds it gone and takes the
// next one made, never a second lock on the same name.
void TargetLocks::Release() noexcept {
    for (auto held = held_.rbegin(); held != held_.rend(); ++held) {
        ::unlink(held->Path.c_str());
        ::close(held->Fd);
    }
    held_.clear();
}

}  // namespace cardinex
