#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace cardinex::testing {

// Runs work in a child process that is killed (SIGKILL, as a crash would stop it) right after
// the stopAt-th step of a commit that it passes (commit/commit_points.h), counting from 1. True
// when the child was killed there; false when it finished its work first, which fails the
// calling test unless it exited normally.
bool RunKilledAtCommitStep(int stopAt, const std::function<void()>& work);

// Every file below the folder, hidden ones too, by its path relative to it, with its bytes, and
// every folder below it, by its path and "/", with none: a set of outputs to compare, in which a
// temporary, a temporary folder or a journal left behind shows.
std::map<std::string, std::string> FilesBelow(const std::filesystem::path& folder);

}  // namespace cardinex::testing
