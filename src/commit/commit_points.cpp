/*
 * A process-wide hook kept in an atomic, so setting it and passing points from other threads do
 * not race.
 */
#include "commit/commit_points.h"

#include <atomic>

namespace cardinex::commit {
namespace {

std::atomic<CommitPointHook> hook = nullptr;

}  // namespace

void SetCommitPointHook(CommitPointHook newHook) { hook = newHook; }

void PassCommitPoint(CommitPoint point) {
    if (const CommitPointHook set = hook.load(std::memory_order_relaxed)) set(point);
}

}  // namespace cardinex::commit
