#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace cardinex::testing {

// A fresh, empty folder named after the running test and its process, removed again at the
// end of the test.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string PathOf(const std::string& name) const { return (path_ / name).string(); }
    // The names of the entries in the folder, sorted: a failed write must leave nothing behind.
    std::vector<std::string> Names() const;

private:
    std::filesystem::path path_;
};

}  // namespace cardinex::testing
