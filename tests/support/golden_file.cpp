/*
 * Compares test output with golden files, or rewrites them when the environment asks.
 */
#include "golden_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace cardinex::testing {

void ExpectMatchesGolden(const std::string& bytes, const std::filesystem::path& golden) {
    // Only the first character is checked, so any value starting with 1 updates; the function then
    // returns without comparing.
    if (const char* update = std::getenv("CARDINEX_UPDATE_GOLDEN"); update && *update == '1') {
        std::ofstream(golden, std::ios::binary) << bytes;
        return;
    }
    // ASSERT_TRUE returns from this function on a missing file, so no comparison follows.
    ASSERT_TRUE(std::filesystem::exists(golden)) << golden;
    EXPECT_EQ(bytes, ReadTestFile(golden)) << "differs from " << golden;
}

std::string ReadTestFile(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    std::stringstream buffer;
    buffer << stream.rdbuf();
    return buffer.str();
}

}  // namespace cardinex::testing
