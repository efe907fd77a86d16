/*
 * Runs work in a forked child that a commit-point hook kills with SIGKILL once a set number of
 * commit points have passed, and lists a folder tree with each file's bytes for comparison.
 */
#include "killed_commit.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "commit/commit_points.h"
#include "core/file_bytes.h"

namespace cardinex::testing {
namespace {

int stepsLeft = 0;  // in the child process

void StopAtTheLastStep(commit::CommitPoint /*point*/) {
    // Decremented at each commit point, so stopAt 3 raises SIGKILL at the third one.
    if (--stepsLeft == 0) std::raise(SIGKILL);
}

}  // namespace

bool RunKilledAtCommitStep(int stopAt, const std::function<void()>& work) {
    const pid_t child = ::fork();
    if (child == 0) {
        stepsLeft = stopAt;
        commit::SetCommitPointHook(StopAtTheLastStep);
        try {
            // A throw exits with status 2, which the parent reports as a failure. _exit skips the
            // child's static destructors and atexit handlers.
            work();
        } catch (...) {
            ::_exit(2);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Only a SIGKILL counts as reaching the step.
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return true;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the work failed before step " << stopAt << " of its commit";
    return false;
}

std::map<std::string, std::string> FilesBelow(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string path = std::filesystem::relative(entry.path(), folder).string();
        if (entry.is_directory()) {
            // A trailing "/" with empty bytes tells a folder apart from an empty file.
            files[path + "/"] = "";
        } else {
            files[path] = ReadFileBytes(entry.path().string());
        }
    }
    return files;
}

}  // namespace cardinex::testing
