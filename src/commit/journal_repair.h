#pragma once

#include <string>
#include <vector>

namespace cardinex::commit {

// Clears the folders of what killed processes, or a machine that stopped, left there, so that
// every set of outputs is again all old or all new and no temporary remains: to be called with
// every folder that a conversion will write into, before it looks at what is there. First the
// commits left half done (see CommitJournal) are finished or undone. A journal whose lock is
// held belongs to a commit still under way and is left alone. The others, taken together with
// the journals of the same commit in the other folders:
// - when all the folders that the journals name are among these, the commit rolls forward
//   (each temporary that is still there is renamed over its target) if every one of its
//   journals is there and whole: then all were in place before its first rename. Otherwise it
//   rolls back (its temporaries are removed): a journal was still being written, so no rename
//   had started, or some were removed already, so every rename was done.
// - when some of those folders are not among these, the journals here roll forward, unless one
//   is torn: renames may have started in a folder that cannot be looked at.
// Each journal is removed once its renames are on disk. A temporary that cannot take its
// target's place (something else took it meanwhile) is removed. Then the temporaries of
// processes that are gone are removed, with the files of a new folder that one was filling. No
// error is raised: a journal that cannot be read or removed now is left for the next repair,
// and so are its writer's temporaries.
void RepairFolders(const std::vector<std::string>& folders);

}  // namespace cardinex::commit
