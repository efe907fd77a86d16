/*
 * Finds fixture files for data-driven tests and reads them, sorting each list so cases run in a
 * fixed order. FixtureNames looks in one folder for an exact extension; FilesBelow walks the whole
 * tree and ignores case; ReadEachOrRefuse feeds FilesBelow's files to a callback and tells
 * refusals from failures.
 */
#include "fixture_files.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/error.h"
#include "core/file_bytes.h"

namespace cardinex::testing {

namespace fs = std::filesystem;

std::vector<std::string> FixtureNames(const fs::path& folder, std::string_view extension) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // An exact comparison, so the extension must include its dot and match case; subfolders
        // are not searched.
        if (entry.path().extension() == extension) names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string LowerCaseExtension(const fs::path& path) {
    std::string extension = path.extension().string();
    for (char& c : extension) {
        // Only ASCII letters are lowered.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return extension;
}

std::vector<fs::path> FilesBelow(const fs::path& folder,
                                 std::initializer_list<std::string_view> extensions) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        const std::string extension = LowerCaseExtension(entry.path());
        // The extensions must be given in lower case with their dot, since only the file's side is
        // lowered.
        if (std::find(extensions.begin(), extensions.end(), extension) != extensions.end()) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

int ReadEachOrRefuse(const fs::path& folder, std::initializer_list<std::string_view> extensions,
                     const std::function<void(const std::string&, const std::string&)>& read) {
    int readCount = 0;
    for (const fs::path& file : FilesBelow(folder, extensions)) {
        const std::string path = file.string();
        try {
            read(ReadFileBytes(path), path);
            ++readCount;
        } catch (const FileError&) {
        } catch (const std::exception& error) {
            ADD_FAILURE() << path << ": " << error.what();
        }
    }
    return readCount;
}

}  // namespace cardinex::testing
