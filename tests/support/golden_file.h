#pragma once

#include <filesystem>
#include <string>

namespace cardinex::testing {

// Compares bytes with a golden file. With CARDINEX_UPDATE_GOLDEN=1 in the environment the
// golden file is written instead (only on purpose, never in CI).
void ExpectMatchesGolden(const std::string& bytes, const std::filesystem::path& golden);

// The whole file as bytes, or "" when it cannot be read.
std::string ReadTestFile(const std::filesystem::path& path);

}  // namespace cardinex::testing
