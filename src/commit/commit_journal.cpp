#include "commit/commit_journal.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>

#include "commit/commit_points.h"
#include "commit/journal_format.h"
#include "commit/temporary_names.h"
#include "core/error.h"

namespace cardinex::commit {

CommitJournal::CommitJournal(const std::vector<StagedRename>& renames, bool durable) {
    if (renames.size() < 2) return;
    struct Folder {
        std::string Path;
        JournalContent Content;
    };
    std::vector<Folder> folders;
    for (const StagedRename& rename : renames) {
        const std::string folder = FolderOf(rename.Temporary);
        auto at = std::ranges::find(folders, folder, &Folder::Path);
        if (at == folders.end()) at = folders.insert(at, {.Path = folder, .Content = {}});
        at->Content.Renames.push_back({NameOf(rename.Temporary), NameOf(rename.Target)});
    }
    name_ = NewJournalName();
    try {
        std::vector<FolderHandle> handles;
        std::vector<FolderIdentity> identities;
        for (const Folder& folder : folders) {
            identities.push_back(handles.emplace_back(folder.Path).Identity());
        }
        for (std::size_t i = 0; i < folders.size(); ++i) {
            folders[i].Content.Folders = identities;
            Write(folders[i].Path, std::move(handles[i]), FormatJournal(folders[i].Content));
            PassCommitPoint(CommitPoint::cpJournalWritten);
        }
        // One syncfs per file system, after all are in place, costs less than flushing each
        // journal and folder. Until then a journal may reach the disk without its bytes, but
        // then no rename has started, and a torn journal is undone.
        if (durable) {
            std::vector<std::string> flushed;
            for (const Written& written : written_) flushed.push_back(written.Folder);
            FlushFileSystems(flushed);
        }
    } catch (...) {
        Remove();
        throw;
    }
}

void CommitJournal::Write(const std::string& folder, FolderHandle handle, const std::string& text) {
    const std::string path = folder + "/" + name_;
    const std::string temporary = TemporaryName(name_);
    const int fd =
        ::openat(handle.Fd(), temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) throw FileError(path, "cannot create the file: " + ErrnoText());
    try {
        // A new file of a name no other has: the lock is granted at once.
        if (::flock(fd, LOCK_EX) != 0)
            throw FileError(path, "cannot lock the file: " + ErrnoText());
        WriteAll(fd, text, path);
        if (::renameat(handle.Fd(), temporary.c_str(), handle.Fd(), name_.c_str()) != 0) {
            throw FileError(path, "cannot create the file: " + ErrnoText());
        }
    } catch (...) {
        ::unlinkat(handle.Fd(), temporary.c_str(), 0);
        ::close(fd);
        throw;
    }
    written_.push_back({.Folder = folder, .Handle = std::move(handle), .Fd = fd});
}

void CommitJournal::Remove() noexcept {
    for (const Written& written : written_) {
        // Removed while still locked: a repair that opened it meanwhile finds its name gone.
        ::unlinkat(written.Handle.Fd(), name_.c_str(), 0);
        ::close(written.Fd);
        PassCommitPoint(CommitPoint::cpJournalRemoved);
    }
    written_.clear();
}

}  // namespace cardinex::commit
