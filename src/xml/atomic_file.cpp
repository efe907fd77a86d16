#include "xml/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>
#include <system_error>

#include "core/error.h"

namespace cardinex::xml {
namespace {

std::string ErrnoText() { return std::generic_category().message(errno); }

// Suffixes for temporary names. Seeded once per thread: opening the system's random source for
// every file would cost more than writing a small section file.
unsigned NextSuffix() {
    thread_local std::minstd_rand generator(std::random_device{}());
    return static_cast<unsigned>(generator());
}

// A file created beside the target under a name no other file has; removed when it goes out of
// scope unless it was renamed over the target. Plain system calls: a stream would add a status
// query and a copy per file, which tells when a law has hundreds of small section files.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::string& target) : target_(target) {
        constexpr int kAttempts = 16;
        for (int attempt = 0; attempt < kAttempts && fd_ < 0; ++attempt) {
            char suffix[16];
            std::snprintf(suffix, sizeof suffix, ".%08x.tmp", NextSuffix());
            path_ = target + suffix;
            // O_EXCL: create the file only if no file of that name exists.
            fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd_ < 0 && errno != EEXIST) break;
        }
        if (fd_ < 0) {
            path_.clear();
            throw FileError(target_, "cannot create the file: " + ErrnoText());
        }
    }

    ~TemporaryFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!path_.empty()) ::unlink(path_.c_str());
    }

    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    void Write(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) throw FileError(target_, "cannot write the file: " + ErrnoText());
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
    }

    // Closes the file and renames it over the target.
    void ReplaceTarget() {
        const int closed = ::close(fd_);
        fd_ = -1;
        if (closed != 0) throw FileError(target_, "cannot write the file: " + ErrnoText());
        if (std::rename(path_.c_str(), target_.c_str()) != 0) {
            throw FileError(target_, "cannot replace the file: " + ErrnoText());
        }
        path_.clear();
    }

private:
    std::string target_;
    std::string path_;
    int fd_ = -1;
};

}  // namespace

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
    TemporaryFile temporary(path);
    temporary.Write(bytes);
    temporary.ReplaceTarget();
}

}  // namespace cardinex::xml
