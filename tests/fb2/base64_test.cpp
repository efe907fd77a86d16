#include "fb2/base64.h"

#include <gtest/gtest.h>

#include <string>

namespace cardinex::fb2 {
namespace {

// Guards the base64 of the covers: standard alphabet, the bits of trailing groups, no line
// breaks; "=" padding only in the padded form.
TEST(Base64, EncodesWithAndWithoutPadding) {
    const struct {
        std::string bytes;
        const char* unpadded;
        const char* padded;
    } cases[] = {
        {"", "", ""},
        {"a", "YQ", "YQ=="},
        {"ab", "YWI", "YWI="},
        {"abc", "YWJj", "YWJj"},
        {"abcd", "YWJjZA", "YWJjZA=="},
        {std::string("\0", 1), "AA", "AA=="},
        {"\xFB\xFF", "+/8", "+/8="},
        {"\xFF\xFF\xFF\xFF", "/////w", "/////w=="},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EncodeBase64Unpadded(c.bytes), c.unpadded) << c.bytes;
        EXPECT_EQ(EncodeBase64(c.bytes), c.padded) << c.bytes;
    }

    std::string bytes;
    for (int i = 0; i < 3072; ++i) bytes += static_cast<char>(i * 7);
    const std::string text = EncodeBase64Unpadded(bytes);
    EXPECT_EQ(text.size(), 4096u);
    EXPECT_EQ(
        text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"),
        std::string::npos);
}

}  // namespace
}  // namespace cardinex::fb2
