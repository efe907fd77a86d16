#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace cardinex::xml {

// The output files of one conversion, put in place all together or not at all. Each file is
// first written under a temporary name in its target's folder; Commit flushes them all to disk
// and only then renames each over its target, so a failure before that leaves every earlier
// file as it was. Temporaries that are never committed are removed when the object goes; those
// of a process that was killed are removed by the next conversion that stages a file into the
// same folder. Errors are FileErrors naming the target.
class StagedFiles {
public:
    // A temporary's name is its target's name followed by ".cardinex-", the writing process's
    // id and a random number, each as 8 hexadecimal digits, joined by "-", and ".tmp".
    static constexpr std::size_t kTemporarySuffixBytes = 31;

    StagedFiles() = default;
    ~StagedFiles();

    StagedFiles(const StagedFiles&) = delete;
    StagedFiles& operator=(const StagedFiles&) = delete;

    // Writes the bytes under a temporary name beside the target. A target that is a folder is
    // refused here, before anything is put in place.
    void Stage(const std::string& target, std::string_view bytes);

    // Flushes every staged file to disk, renames each over its target in the order staged,
    // then flushes each folder, so that the new names survive a crash too.
    void Commit();

private:
    struct StagedFile {
        std::string target;
        std::string temporary;  // empty once renamed
    };

    void EnterFolder(const std::string& folder);

    std::vector<StagedFile> files_;
    std::vector<std::string> folders_;  // each folder once, in the order first staged into
};

}  // namespace cardinex::xml
