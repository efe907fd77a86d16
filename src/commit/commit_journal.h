#pragma once

#include <string>
#include <vector>

#include "commit/file_calls.h"

namespace cardinex::commit {

// A rename that a commit is about to make: paths of a temporary and its target, in one folder.
struct StagedRename {
    std::string Temporary;
    std::string Target;
};

// Makes a commit of several renames one step for the next conversion, should the process be
// killed or the machine stop between them: before the first rename, a journal goes into each
// folder where temporaries wait (all under one name of the journals' form), listing the renames
// there and the folders of all the commit's journals. A journal is written under a temporary
// name and locked before it takes its own, and stays locked until it is removed, so a repair
// (journal_repair.h) never finds one that is not whole or whose writer is still at work. A
// commit of one rename needs no journal: that rename puts the one file in place at once.
class CommitJournal {
public:
    // Writes the journals; when durable, they are flushed to disk with their names before this
    // returns, so that none of the renames can outlive a power loss without them. The
    // temporaries must be on disk already then. A journal that cannot be written raises a FileError
    // naming it, and those written before it are removed.
    CommitJournal(const std::vector<StagedRename>& renames, bool durable);
    ~CommitJournal() { Remove(); }

    CommitJournal(const CommitJournal&) = delete;
    CommitJournal& operator=(const CommitJournal&) = delete;

    // Once the renames are done, and on disk where they must be. A journal that comes back after
    // a power loss because its removal was not flushed names only temporaries that are gone, so
    // repairing it changes nothing; its folder is therefore not flushed again.
    void Remove() noexcept;

private:
    struct Written {
        std::string Folder;
        FolderHandle Handle;
        int Fd;  // open and locked until the journal is removed
    };

    void Write(const std::string& folder, FolderHandle handle, const std::string& text);

    std::string name_;
    std::vector<Written> written_;
};

}  // namespace cardinex::commit
