#pragma once

namespace cardinex::commit {

// The steps of a commit after which a crash leaves work for the next conversion: a journal put
// in place (one per folder), a temporary renamed over its target, a journal removed.
enum class CommitPoint { cpJournalWritten, cpRenamed, cpJournalRemoved };

// Called after each such step, on the thread that took it; none by default. The crash tests set
// one that kills the process at a chosen step.
using CommitPointHook = void (*)(CommitPoint point);
void SetCommitPointHook(CommitPointHook hook);

// Calls the hook, if one is set.
void PassCommitPoint(CommitPoint point);

}  // namespace cardinex::commit
