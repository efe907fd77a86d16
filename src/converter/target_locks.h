#pragma once

#include <string>
#include <vector>

namespace cardinex {

// Keeps two conversions from writing the same targets at once, so that their files never
// interleave: an advisory lock on a lock file beside each target (".NAME.lock", made where it
// is missing and removed on release), taken in the order of the targets' resolved paths, so
// that two conversions never wait for each other in a circle. A conversion that finds a target
// locked waits until the other is done. A target whose folder does not exist yet is new to
// both, and the commit of a new folder is one rename, which the second one's fails; one whose
// folder may not be written to gets no lock, and its writer reports the folder.
class TargetLocks {
public:
    explicit TargetLocks(const std::vector<std::string>& targets);
    ~TargetLocks();

    TargetLocks(const TargetLocks&) = delete;
    TargetLocks& operator=(const TargetLocks&) = delete;

private:
    void Release() noexcept;

    struct Held {
        std::string Path;
        int Fd;
    };
    std::vector<Held> held_;
};

}  // namespace cardinex
