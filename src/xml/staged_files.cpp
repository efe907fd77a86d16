#include "xml/staged_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <random>
#include <set>
#include <system_error>

#include "core/error.h"

namespace cardinex::xml {
namespace {

constexpr std::string_view kTemporaryMark = ".cardinex-";
constexpr std::string_view kTemporaryEnd = ".tmp";

std::string ErrnoText(int error = errno) { return std::generic_category().message(error); }

// Random numbers for temporary names, seeded once per thread: opening the system's random
// source for every file would cost more than writing a small section file.
unsigned NextRandom() {
    thread_local std::minstd_rand generator(std::random_device{}());
    return static_cast<unsigned>(generator());
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// The process that wrote a temporary, when the name is one of ours: ".cardinex-PPPPPPPP-
// RRRRRRRR.tmp" at its end.
std::optional<pid_t> TemporaryWriter(std::string_view name) {
    if (name.size() <= StagedFiles::kTemporarySuffixBytes || !name.ends_with(kTemporaryEnd)) {
        return std::nullopt;
    }
    const std::string_view suffix = name.substr(name.size() - StagedFiles::kTemporarySuffixBytes);
    if (!suffix.starts_with(kTemporaryMark) || suffix[18] != '-') return std::nullopt;
    unsigned long pid = 0;
    for (std::size_t i = 0; i < 17; ++i) {
        if (i == 8) continue;
        const char c = suffix[kTemporaryMark.size() + i];
        const bool digit = c >= '0' && c <= '9';
        if (!digit && !(c >= 'a' && c <= 'f')) return std::nullopt;
        if (i < 8) pid = pid * 16 + static_cast<unsigned long>(digit ? c - '0' : c - 'a' + 10);
    }
    return static_cast<pid_t>(pid);
}

// A process of another id that no longer exists cannot finish its temporaries. Those of this
// process belong to a conversion still under way (a failed one has removed its own).
bool IsAbandoned(pid_t writer) {
    return writer != ::getpid() && ::kill(writer, 0) != 0 && errno == ESRCH;
}

// Best effort: a folder that cannot be read is reported by the file that is written into it.
void RemoveAbandonedTemporaries(const std::string& folder) {
    DIR* directory = ::opendir(folder.c_str());
    if (directory == nullptr) return;
    while (const dirent* entry = ::readdir(directory)) {
        const std::optional<pid_t> writer = TemporaryWriter(entry->d_name);
        if (writer && IsAbandoned(*writer)) ::unlinkat(::dirfd(directory), entry->d_name, 0);
    }
    ::closedir(directory);
}

void WriteAll(int fd, std::string_view bytes, const std::string& target) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            throw FileError(target,
                            "cannot write the file: " + ErrnoText(written < 0 ? errno : ENOSPC));
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

// Creates a file of a name no other file has beside the target, writes the bytes and closes
// it; returns its path. Plain system calls: a stream would add a status query and a copy per
// file, which tells when a law has hundreds of small section files.
std::string WriteTemporary(const std::string& target, std::string_view bytes) {
    char suffix[StagedFiles::kTemporarySuffixBytes + 1];
    constexpr int kAttempts = 16;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::snprintf(suffix, sizeof suffix, ".cardinex-%08x-%08x.tmp",
                      static_cast<unsigned>(::getpid()), NextRandom());
        std::string path = target + suffix;
        // O_EXCL: create the file only if no file of that name exists.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) throw FileError(target, "cannot create the file: " + ErrnoText());
        try {
            WriteAll(fd, bytes, target);
        } catch (...) {
            ::close(fd);
            ::unlink(path.c_str());
            throw;
        }
        if (::close(fd) != 0) {
            const int error = errno;
            ::unlink(path.c_str());
            throw FileError(target, "cannot write the file: " + ErrnoText(error));
        }
        return path;
    }
    throw FileError(target, "cannot create the file: " + ErrnoText(EEXIST));
}

class FolderHandle {
public:
    explicit FolderHandle(const std::string& folder)
        : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (fd_ < 0) throw FileError(folder, "cannot open the folder: " + ErrnoText());
    }
    ~FolderHandle() { ::close(fd_); }
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;

    int Fd() const { return fd_; }

private:
    int fd_;
};

// One syncfs per file system writes every staged file's data and metadata at once; on the
// Housing Code's file set it costs about half of an fsync or fdatasync per file (bench/xml).
void FlushFileSystems(const std::vector<std::string>& folders) {
    std::set<dev_t> flushed;
    for (const std::string& folder : folders) {
        const FolderHandle handle(folder);
        struct stat status {};
        if (::fstat(handle.Fd(), &status) != 0) {
            throw FileError(folder, "cannot flush the folder: " + ErrnoText());
        }
        if (!flushed.insert(status.st_dev).second) continue;
        if (::syncfs(handle.Fd()) != 0) {
            throw FileError(folder, "cannot flush the files to disk: " + ErrnoText());
        }
    }
}

void FlushFolder(const std::string& folder) {
    const FolderHandle handle(folder);
    if (::fsync(handle.Fd()) != 0) {
        throw FileError(folder, "cannot flush the folder: " + ErrnoText());
    }
}

}  // namespace

StagedFiles::~StagedFiles() {
    for (const StagedFile& file : files_) {
        if (!file.temporary.empty()) ::unlink(file.temporary.c_str());
    }
}

void StagedFiles::EnterFolder(const std::string& folder) {
    if (std::find(folders_.begin(), folders_.end(), folder) != folders_.end()) return;
    RemoveAbandonedTemporaries(folder);
    folders_.push_back(folder);
}

void StagedFiles::Stage(const std::string& target, std::string_view bytes) {
    EnterFolder(FolderOf(target));
    struct stat status {};
    if (::stat(target.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
        throw FileError(target, "cannot replace the file: it is a folder");
    }
    files_.push_back({target, WriteTemporary(target, bytes)});
}

void StagedFiles::Commit() {
    FlushFileSystems(folders_);
    for (StagedFile& file : files_) {
        if (std::rename(file.temporary.c_str(), file.target.c_str()) != 0) {
            throw FileError(file.target, "cannot replace the file: " + ErrnoText());
        }
        file.temporary.clear();
    }
    for (const std::string& folder : folders_) FlushFolder(folder);
}

}  // namespace cardinex::xml
