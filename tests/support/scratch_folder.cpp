/*
 * Gives each test its own empty temporary folder, named from suite, test and process id. The
 * constructor creates it and the destructor removes it. Names lets a test check what a write left
 * there.
 */
#include "scratch_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

namespace cardinex::testing {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "-" + test->name();
    // A '/' in a test name would split the name into nested folders; '-' keeps it one entry.
    std::replace(name.begin(), name.end(), '/', '-');
    // The process id keeps apart two runs of the same test at once, from two build folders.
    path_ = fs::temp_directory_path() / ("cardinex-" + std::to_string(::getpid()) + "-" + name);
    // A leftover folder with the same name is cleared first, so the test always starts empty.
    fs::remove_all(path_);
    fs::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::vector<std::string> ScratchFolder::Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(path_)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace cardinex::testing
