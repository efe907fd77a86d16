#include "commit/staged_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "commit/commit_journal.h"
#include "commit/commit_points.h"
#include "commit/file_calls.h"
#include "commit/journal_repair.h"
#include "commit/temporary_names.h"
#include "core/error.h"
#include "core/link_target.h"

namespace cardinex::commit {
namespace {

// The folder's path in one form, without a trailing separator, whichever way it was written.
std::filesystem::path NormalFolder(const std::string& folder) {
    std::filesystem::path path = std::filesystem::path(folder).lexically_normal();
    if (!path.has_filename() && path.has_parent_path()) path = path.parent_path();
    return path;
}

// Collects the names of the entries of the folder. One that a killed conversion left there, a
// temporary or a journal, is first put in place or removed by the repair, which is why the
// folder is then read again. Best effort: a folder that cannot be read is reported by the file
// that is written into it.
bool ListFolder(const std::string& folder, std::unordered_set<std::string>& names,
                bool repaired = false) {
    DIR* directory = ::opendir(folder.c_str());
    if (directory == nullptr) return false;
    bool leftovers = false;
    while (const dirent* entry = ::readdir(directory)) {
        const std::optional<pid_t> writer = TemporaryWriter(entry->d_name);
        leftovers = leftovers || (writer && WriterIsGone(*writer)) || JournalWriter(entry->d_name);
        names.emplace(entry->d_name);
    }
    ::closedir(directory);
    if (!leftovers || repaired) return true;
    RepairFolders({folder});
    names.clear();
    return ListFolder(folder, names, true);
}

// Opens a new file for writing, failing if the name is taken (O_EXCL). Plain system calls: a
// stream would add a status query and a copy per file, which tells when a law has hundreds of
// small section files.
int OpenNew(const std::string& path) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}

// Lets write fill the open file and closes it; on failure removes it and lets the error travel.
template <typename Write>
void FillNew(int fd, const std::string& path, const std::string& target, Write write) {
    try {
        write(fd);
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
}

// Writes a temporary of a name no other file has beside the target, filled by write, and
// returns its path.
template <typename Write>
std::string WriteTemporary(const std::string& target, Write write) {
    constexpr int kAttempts = 16;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::string path = TemporaryName(target);
        const int fd = OpenNew(path);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) throw FileError(target, "cannot create the file: " + ErrnoText());
        FillNew(fd, path, target, write);
        return path;
    }
    throw FileError(target, "cannot create the file: " + ErrnoText(EEXIST));
}

// Writes the file at its path inside a folder of this conversion's own, where no other file
// can be.
template <typename Write>
void WriteInNewFolder(const std::string& path, const std::string& target, Write write) {
    const int fd = OpenNew(path);
    if (fd < 0) throw FileError(target, "cannot create the file: " + ErrnoText());
    FillNew(fd, path, target, write);
}

// True when the open file holds exactly the bytes.
bool HoldsBytes(int fd, std::string_view bytes) {
    std::string held(std::min<std::size_t>(bytes.size(), std::size_t{1} << 16), '\0');
    std::size_t offset = 0;
    while (offset < bytes.size()) {
        const ssize_t read = ::pread(fd, held.data(), std::min(held.size(), bytes.size() - offset),
                                     static_cast<off_t>(offset));
        if (read < 0 && errno == EINTR) continue;
        if (read <= 0 ||
            bytes.compare(offset, static_cast<std::size_t>(read),
                          std::string_view(held.data(), static_cast<std::size_t>(read))) != 0) {
            return false;
        }
        offset += static_cast<std::size_t>(read);
    }
    return true;
}

// What is at a target before staging: nothing, a regular file of one name that holds the bytes
// (when they are known), or something else that the rename replaces. A folder, also one reached
// through a symbolic link, is refused.
using TargetState = StagedFiles::TargetState;

// Refuses a target that exists and is no regular file: a rename would put a file in the place
// of a folder, a device, a FIFO or a socket.
void CheckReplaceable(const std::string& target, const struct stat& status) {
    if (S_ISDIR(status.st_mode)) throw FileError(target, "cannot replace the file: it is a folder");
    if (!S_ISREG(status.st_mode)) {
        throw FileError(target,
                        "cannot replace the file: it is a device, a FIFO or a socket, not a file");
    }
}

// The file that a target names: for a symbolic link the file it leads to, which is written
// through it so that the link stays (made where the link leads nowhere yet); else the target.
std::string ResolveTarget(const std::string& target) {
    struct stat status {};
    if (::lstat(target.c_str(), &status) != 0) return target;
    if (!S_ISLNK(status.st_mode)) {
        CheckReplaceable(target, status);
        return target;
    }
    const std::string resolved = PathLinkedTo(target);
    if (::stat(resolved.c_str(), &status) == 0) CheckReplaceable(target, status);
    return resolved;
}

TargetState InspectTarget(const std::string& target, const std::string_view* bytes) {
    struct stat status {};
    if (::lstat(target.c_str(), &status) != 0) return TargetState::tsAbsent;
    if (bytes == nullptr || !S_ISREG(status.st_mode) || status.st_nlink != 1 ||
        static_cast<std::size_t>(status.st_size) != bytes->size()) {
        return TargetState::tsOther;
    }
    const int fd = ::open(target.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return TargetState::tsOther;
    const bool same = HoldsBytes(fd, *bytes);
    ::close(fd);
    return same ? TargetState::tsSame : TargetState::tsOther;
}

void RenameOver(const std::string& temporary, const std::string& target) {
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        throw FileError(target, "cannot replace the file: " + ErrnoText());
    }
    PassCommitPoint(CommitPoint::cpRenamed);
}

// Removing a replaced file's blocks waits for the disk where the file system discards them at
// once (ext4 without a journal, mounted with "discard"), and the waits of concurrent renames
// overlap: 277 renames over existing files take about 860 ms in one thread, 150 ms in two, and
// more again in four or eight (BM_RenameOverExisting of bench/xml/flush_bench.cpp).
constexpr std::size_t kReplacingThreads = 2;

}  // namespace

StagedFiles::~StagedFiles() {
    for (const StagedFile& file : files_) {
        if (!file.Temporary.empty()) ::unlink(file.Temporary.c_str());
    }
    for (const NewFolder& folder : newFolders_) {
        std::error_code ignored;
        if (!folder.Temporary.empty()) std::filesystem::remove_all(folder.Temporary, ignored);
    }
}

const StagedFiles::Folder& StagedFiles::EnterFolder(const std::string& folder) {
    for (const Folder& entered : folders_) {
        if (entered.Path == folder) return entered;
    }
    Folder& entered = folders_.emplace_back();
    entered.Path = folder;
    entered.Listed = ListFolder(folder, entered.Names);
    return entered;
}

void StagedFiles::StageNewFolder(const std::string& folder) {
    const std::filesystem::path place = NormalFolder(folder);
    {
        // Entering the parent removes what a killed conversion left there, its new folder too.
        const std::lock_guard lock(mutex_);
        EnterFolder(FolderOf(place.string()));
    }
    constexpr int kAttempts = 16;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::string temporary = TemporaryName(place.string());
        if (::mkdir(temporary.c_str(), 0777) == 0) {
            const std::lock_guard lock(mutex_);
            newFolders_.push_back({.Path = place.string(), .Temporary = std::move(temporary)});
            return;
        }
        if (errno != EEXIST) break;
    }
    throw FileError(folder, "cannot create the folder: " + ErrnoText());
}

std::optional<std::string> StagedFiles::PathInNewFolder(const std::string& target) {
    const std::filesystem::path path = std::filesystem::path(target).lexically_normal();
    const std::string folder = path.parent_path().string();
    const std::lock_guard lock(mutex_);
    for (const NewFolder& newFolder : newFolders_) {
        if (newFolder.Path == folder) {
            return (std::filesystem::path(newFolder.Temporary) / path.filename()).string();
        }
    }
    return std::nullopt;
}

void StagedFiles::Stage(const std::string& requested, std::string_view bytes) {
    const auto write = [&](int fd) { WriteAll(fd, bytes, requested); };
    if (const std::optional<std::string> path = PathInNewFolder(requested)) {
        WriteInNewFolder(*path, requested, write);
        return;
    }
    const std::string target = ResolveTarget(requested);
    const TargetState state = Inspect(target, &bytes);
    if (state == TargetState::tsSame) {
        Record({.Target = target, .Temporary = {}, .Replaces = false, .Kept = true});
        return;
    }
    Record({.Target = target,
            .Temporary = WriteTemporary(target, write),
            .Replaces = state == TargetState::tsOther,
            .Kept = false});
}

void StagedFiles::StageStream(const std::string& requested,
                              const std::function<void(const ByteWriter&)>& produce) {
    const auto write = [&](int fd) {
        produce([&](std::string_view bytes) { WriteAll(fd, bytes, requested); });
    };
    if (const std::optional<std::string> path = PathInNewFolder(requested)) {
        WriteInNewFolder(*path, requested, write);
        return;
    }
    const std::string target = ResolveTarget(requested);
    const TargetState state = Inspect(target, nullptr);
    Record({.Target = target,
            .Temporary = WriteTemporary(target, write),
            .Replaces = state == TargetState::tsOther,
            .Kept = false});
}

void StagedFiles::Record(StagedFile file) {
    const std::lock_guard lock(mutex_);
    files_.push_back(std::move(file));
}

StagedFiles::TargetState StagedFiles::Inspect(const std::string& target,
                                              const std::string_view* bytes) {
    const std::string name = NameOf(target);
    bool absent = false;
    {
        const std::lock_guard lock(mutex_);
        const Folder& folder = EnterFolder(FolderOf(target));
        absent = folder.Listed && !folder.Names.contains(name);
    }
    if (absent) return TargetState::tsAbsent;
    return InspectTarget(target, bytes);
}

void StagedFiles::Commit() {
    std::vector<std::string> folders;
    for (const Folder& folder : folders_) folders.push_back(folder.Path);
    for (const NewFolder& folder : newFolders_) folders.push_back(FolderOf(folder.Temporary));
    // Only a rename over an existing file can lose data in a crash (the old bytes gone, the new
    // ones not yet on disk), so only then is everything flushed first. Files that take free
    // names are left to the system's own write-back: flushing them costs a sixth of converting
    // the Housing Code, and a crash leaves at worst a new file short, nothing older lost.
    const bool replacesAny = std::ranges::any_of(
        files_, [](const StagedFile& file) { return !file.Temporary.empty() && file.Replaces; });
    if (replacesAny) FlushFileSystems(folders);
    std::vector<StagedRename> renames;
    for (const NewFolder& folder : newFolders_) renames.push_back({folder.Temporary, folder.Path});
    for (const StagedFile& file : files_) {
        if (!file.Temporary.empty()) renames.push_back({file.Temporary, file.Target});
    }
    // From here on a crash leaves the renames to the next conversion into these folders, which
    // finishes them (journal_repair.h).
    CommitJournal journal(renames, replacesAny);
    // A new folder goes first: if something took its place meanwhile, nothing is put in place.
    for (NewFolder& folder : newFolders_) {
        if (::rename(folder.Temporary.c_str(), folder.Path.c_str()) != 0) {
            throw FileError(folder.Path, "cannot create the folder: " + ErrnoText());
        }
        folder.Temporary.clear();
        PassCommitPoint(CommitPoint::cpRenamed);
    }
    std::vector<StagedFile*> replacing;
    for (StagedFile& file : files_) {
        if (file.Temporary.empty()) continue;
        if (file.Replaces) {
            replacing.push_back(&file);
        } else {
            RenameOver(file.Temporary, file.Target);
            file.Temporary.clear();
        }
    }
    // The first failure stops every thread at its next file; it is the one reported.
    std::atomic<std::size_t> next = 0;
    std::exception_ptr failure;
    std::mutex failureMutex;
    const auto rename = [&] {
        for (std::size_t i = next++; i < replacing.size(); i = next++) {
            try {
                RenameOver(replacing[i]->Temporary, replacing[i]->Target);
                replacing[i]->Temporary.clear();
            } catch (...) {
                const std::lock_guard lock(failureMutex);
                if (!failure) failure = std::current_exception();
                next = replacing.size();
            }
        }
    };
    {
        std::vector<std::jthread> helpers;
        const std::size_t threads = std::min(kReplacingThreads, replacing.size() / 8 + 1);
        for (std::size_t i = 1; i < threads; ++i) helpers.emplace_back(rename);
        rename();
    }
    if (failure) std::rethrow_exception(failure);
    for (const StagedFile& file : files_) {
        // Best effort: the file holds the new bytes either way.
        if (file.Kept) ::utimensat(AT_FDCWD, file.Target.c_str(), nullptr, 0);
    }
    if (replacesAny) {
        for (const std::string& folder : folders) FolderHandle(folder).Flush(folder);
    }
    journal.Remove();
}

}  // namespace cardinex::commit
