#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "commit/temporary_names.h"

namespace cardinex::commit {

// The output files of one conversion, put in place all together or not at all. Each file is
// first written under a temporary name in its target's folder; where one replaces an existing
// file, Commit flushes them all to disk and only then renames each over its target, so a failure
// or a crash before that leaves every earlier file as it was. A target that already holds exactly
// the bytes staged for it, as a regular file with one name, is kept as it is (only its modification
// time is set anew on the commit): re-converting a law into the folder of an earlier conversion
// then writes only what changed. Temporaries that are never committed are removed when the object
// goes; those of a process that was killed are removed by the next conversion that stages a file
// into the same folder, and a commit that a crash cut off between its renames is first finished
// there, or undone where no rename had started (CommitJournal, RepairFolders). Errors are
// FileErrors naming the target. Files may be staged from several threads at once; Commit comes
// after all of them are done.
class StagedFiles {
public:
    // The length of the suffix that makes a temporary's name of its target's (temporary_names.h).
    static constexpr std::size_t kTemporarySuffixBytes = commit::kTemporarySuffixBytes;

    StagedFiles() = default;
    ~StagedFiles();

    StagedFiles(const StagedFiles&) = delete;
    StagedFiles& operator=(const StagedFiles&) = delete;

    // Writes the bytes under a temporary name beside the target, unless the target holds them
    // already. A target that is a symbolic link is written through to the file it leads to,
    // and the link stays; one that is a folder, a device, a FIFO or a socket is refused here,
    // before anything is put in place.
    void Stage(const std::string& target, std::string_view bytes);

    // Receives the bytes of a file piece by piece.
    using ByteWriter = std::function<void(std::string_view bytes)>;

    // Like Stage, for a file too large to be held whole in memory: produce hands the bytes to
    // the writer it is given, in order, and they go straight into the temporary. An error
    // raised by produce travels on and leaves no temporary behind.
    void StageStream(const std::string& target,
                     const std::function<void(const ByteWriter&)>& produce);

    // Makes a folder that does not exist yet appear on the commit with all its files at once:
    // until then it is a temporary folder beside its place (of the temporaries' name form), and
    // files staged into it are written there under their own names, with no temporary and no
    // rename each. Its parent must exist. A folder that cannot be made raises a FileError
    // naming it; one that something else took the place of meanwhile fails the commit before
    // anything is put in place.
    void StageNewFolder(const std::string& folder);

    // Renames each staged file over its target. When any of them replaces an existing file,
    // every staged file is flushed to disk first and each folder after, so that the new names
    // survive a crash too; files that only take free names are not flushed. Where there is more
    // than one rename, a journal of them is written before the first (CommitJournal, flushed
    // along with the files) and removed after the last. The new files take
    // their targets' names in the order staged, except those that replace an existing file:
    // removing a file waits for the disk on some file systems (a synchronous discard of its
    // blocks), so those renames are shared out among a few threads.
    void Commit();

    // What is at a target before staging: nothing, a regular file of one name that holds the
    // staged bytes, or something else that the rename replaces.
    enum class TargetState { tsAbsent, tsSame, tsOther };

private:
    struct StagedFile {
        std::string Target;
        std::string Temporary;  // empty once renamed, and for a target kept as it is
        bool Replaces = false;  // the target exists and is replaced by the rename
        bool Kept = false;      // the target holds the staged bytes already
    };

    // A folder staged into, with the names it held when first staged into (those of abandoned
    // temporaries removed): a target whose name it did not hold needs no inspection.
    struct Folder {
        std::string Path;
        bool Listed = false;  // false when the folder could not be read
        std::unordered_set<std::string> Names;
    };

    // A folder made by StageNewFolder; temporary is empty once it is renamed into place.
    struct NewFolder {
        std::string Path;
        std::string Temporary;
    };

    // Both under the mutex.
    const Folder& EnterFolder(const std::string& folder);
    void Record(StagedFile file);
    // Where a target in a new folder is written, or nullopt for a target elsewhere.
    std::optional<std::string> PathInNewFolder(const std::string& target);
    // Refuses a target that is a folder; bytes are those to be staged, when known.
    TargetState Inspect(const std::string& target, const std::string_view* bytes);

    std::mutex mutex_;  // guards the lists while files are staged from several threads
    std::vector<StagedFile> files_;
    std::vector<Folder> folders_;  // each folder once, in the order first staged into
    std::vector<NewFolder> newFolders_;
};

}  // namespace cardinex::commit
