#include "commit/journal_repair.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "commit/file_calls.h"
#include "commit/journal_format.h"
#include "commit/temporary_names.h"

namespace cardinex::commit {
namespace {

// A journal names each file of a commit in its folder in a line of well under 1 KB; a law of
// tens of thousands of units stays far below this, and a larger file is no journal of ours.
constexpr std::size_t kMostJournalBytes = std::size_t{64} << 20;

struct Folder {
    std::string Path;
    FolderHandle Handle;
    FolderIdentity Identity;
};

// A journal that this repair holds the lock of, as read.
class Journal {
public:
    Journal(const Folder& folder, std::string name, int fd, ReadJournal read)
        : folder_(&folder), name_(std::move(name)), fd_(fd), read_(std::move(read)) {}
    ~Journal() {
        if (fd_ >= 0) ::close(fd_);
    }
    Journal(Journal&& other) noexcept
        : folder_(other.folder_),
          name_(std::move(other.name_)),
          fd_(std::exchange(other.fd_, -1)),
          read_(std::move(other.read_)) {}
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;
    Journal& operator=(Journal&&) = delete;

    const Folder& In() const { return *folder_; }
    const ReadJournal& Read() const { return read_; }
    // Removed while still locked, as its writer does.
    void Remove() const { ::unlinkat(folder_->Handle.Fd(), name_.c_str(), 0); }

private:
    const Folder* folder_;
    std::string name_;
    int fd_;
    ReadJournal read_;
};

// What a killed conversion may have left in a folder: journals, and temporaries of processes
// that are gone.
struct Leftovers {
    std::vector<std::string> Journals;
    std::vector<std::string> Temporaries;
};

Leftovers FindLeftovers(const Folder& folder) {
    Leftovers found;
    const int fd = ::dup(folder.Handle.Fd());
    DIR* directory = fd < 0 ? nullptr : ::fdopendir(fd);
    if (directory == nullptr) {
        if (fd >= 0) ::close(fd);
        return found;
    }
    while (const dirent* entry = ::readdir(directory)) {
        const std::optional<pid_t> writer = TemporaryWriter(entry->d_name);
        if (JournalWriter(entry->d_name)) {
            found.Journals.emplace_back(entry->d_name);
        } else if (writer && WriterIsGone(*writer)) {
            found.Temporaries.emplace_back(entry->d_name);
        }
    }
    ::closedir(directory);
    return found;
}

std::optional<std::string> ReadAll(int fd) {
    std::string text;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t read = ::read(fd, buffer, sizeof buffer);
        if (read < 0 && errno == EINTR) continue;
        if (read < 0 || text.size() + static_cast<std::size_t>(read) > kMostJournalBytes) {
            return std::nullopt;
        }
        if (read == 0) return text;
        text.append(buffer, static_cast<std::size_t>(read));
    }
}

// Locks and reads the journal, or nullopt when its writer holds it still, or it is gone or no
// regular file by now.
std::optional<Journal> TakeJournal(const Folder& folder, const std::string& name) {
    const int fd = ::openat(folder.Handle.Fd(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat held {};
    struct stat named {};
    std::optional<std::string> text;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 &&
        ::fstatat(folder.Handle.Fd(), name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        held.st_dev == named.st_dev && held.st_ino == named.st_ino && S_ISREG(held.st_mode)) {
        text = ReadAll(fd);
    }
    if (!text) {
        ::close(fd);
        return std::nullopt;
    }
    const ReadJournal read = ParseJournal(*text, *JournalWriter(name));
    return Journal(folder, name, fd, read);
}

// The temporary named in the folder, a file or a new folder with what it holds.
void RemoveTemporary(const Folder& folder, const std::string& name) {
    if (::unlinkat(folder.Handle.Fd(), name.c_str(), 0) != 0 && errno == EISDIR) {
        std::error_code ignored;
        std::filesystem::remove_all(std::filesystem::path(folder.Path) / name, ignored);
    }
}

bool HasFolder(const std::vector<Folder>& folders, const FolderIdentity& identity) {
    return std::ranges::any_of(folders, [&](const Folder& f) { return f.Identity == identity; });
}

// See RepairFolders: the journals of one commit that are in these folders.
bool RollsForward(const std::vector<Journal>& commit, const std::vector<Folder>& folders) {
    const std::vector<FolderIdentity>& named = commit.front().Read().Content.Folders;
    for (const Journal& journal : commit) {
        if (!journal.Read().Whole || journal.Read().Content.Folders != named) return false;
    }
    if (!std::ranges::all_of(named,
                             [&](const FolderIdentity& f) { return HasFolder(folders, f); })) {
        return true;
    }
    // One journal per folder at most, as they share their name.
    return commit.size() == named.size() &&
           std::ranges::all_of(commit, [&](const Journal& journal) {
               return std::ranges::find(named, journal.In().Identity) != named.end();
           });
}

void RollForward(const std::vector<Journal>& commit) {
    for (const Journal& journal : commit) {
        const int fd = journal.In().Handle.Fd();
        for (const JournalRename& rename : journal.Read().Content.Renames) {
            // A temporary that is gone was renamed before the crash.
            if (::renameat(fd, rename.Temporary.c_str(), fd, rename.Target.c_str()) != 0 &&
                errno != ENOENT) {
                RemoveTemporary(journal.In(), rename.Temporary);
            }
        }
    }
    // The renames reach the disk before the journals that would repeat them are gone.
    for (const Journal& journal : commit) ::fsync(journal.In().Handle.Fd());
}

void RollBack(const std::vector<Journal>& commit) {
    for (const Journal& journal : commit) {
        for (const JournalRename& rename : journal.Read().Content.Renames) {
            RemoveTemporary(journal.In(), rename.Temporary);
        }
    }
}

}  // namespace

void RepairFolders(const std::vector<std::string>& paths) {
    std::vector<Folder> folders;
    for (const std::string& path : paths) {
        std::optional<FolderHandle> handle = FolderHandle::TryOpen(path);
        if (!handle || HasFolder(folders, handle->Identity())) continue;
        const FolderIdentity identity = handle->Identity();
        folders.push_back({.Path = path, .Handle = std::move(*handle), .Identity = identity});
    }
    std::vector<Leftovers> leftovers;
    // The journals of one commit all have one name.
    std::map<std::string, std::vector<Journal>> commits;
    // Writers of journals left alone: their temporaries stay with them.
    std::set<pid_t> busyWriters;
    for (const Folder& folder : folders) {
        leftovers.push_back(FindLeftovers(folder));
        for (const std::string& name : leftovers.back().Journals) {
            if (std::optional<Journal> journal = TakeJournal(folder, name)) {
                commits[name].push_back(std::move(*journal));
            } else {
                busyWriters.insert(*JournalWriter(name));
            }
        }
    }
    for (const auto& [name, commit] : commits) {
        if (RollsForward(commit, folders)) {
            RollForward(commit);
        } else {
            RollBack(commit);
        }
        for (const Journal& journal : commit) journal.Remove();
    }
    for (std::size_t i = 0; i < folders.size(); ++i) {
        for (const std::string& name : leftovers[i].Temporaries) {
            if (!busyWriters.contains(*TemporaryWriter(name))) RemoveTemporary(folders[i], name);
        }
    }
}

}  // namespace cardinex::commit
