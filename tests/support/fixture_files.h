#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace cardinex::testing {

// The names, without their extension, of the files of that extension in the folder, sorted:
// the cases of a suite driven by fixture files.
std::vector<std::string> FixtureNames(const std::filesystem::path& folder,
                                      std::string_view extension);

// A path's extension in lower case (".rtf" for "LAW.RTF").
std::string LowerCaseExtension(const std::filesystem::path& path);

// Every regular file below the folder whose extension, ignoring case, is one of these.
std::vector<std::filesystem::path> FilesBelow(const std::filesystem::path& folder,
                                              std::initializer_list<std::string_view> extensions);

// Reads every such file below the folder with `read` (its bytes and path): a FileError is a
// refusal, any other exception fails the test. Returns how many were read.
int ReadEachOrRefuse(
    const std::filesystem::path& folder, std::initializer_list<std::string_view> extensions,
    const std::function<void(const std::string& bytes, const std::string& path)>& read);

}  // namespace cardinex::testing
