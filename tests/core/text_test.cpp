#include "core/text.h"

#include <gtest/gtest.h>

namespace cardinex {
namespace {

TEST(Text, TrimRemovesControlsAndBlanksButKeepsNoBreakSpace) {
    EXPECT_EQ(Trim(" \t\r\n\x0b"
                   "abc\x01 "),
              "abc");
    EXPECT_EQ(Trim("\xC2\xA0"
                   "a\xC2\xA0"),
              "\xC2\xA0"
              "a\xC2\xA0");
    EXPECT_EQ(Trim("a\x0b"
                   "b"),
              "a\x0b"
              "b");  // a line break inside the text stays
    EXPECT_EQ(Trim(" \x0b "), "");
    EXPECT_EQ(Trim(std::string_view("\0x\0", 3)), "x");
}

TEST(Text, CountsAndOffsetsAreInCodePoints) {
    EXPECT_EQ(CodePointCount("Статья"), 6u);
    EXPECT_EQ(CodePointCount("§"), 1u);
    EXPECT_EQ(CodePointCount("a€𝄞"), 3u);
    EXPECT_EQ(DropCodePoints("Статья 5", 6), " 5");
    EXPECT_EQ(DropCodePoints("Ст", 5), "");
}

TEST(Text, CaseInsensitiveComparisonCoversCyrillic) {
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    };
    const Case cases[] = {
        {"Статья", "СТАТЬЯ", true},
        {"статья", "Статья", true},
        {"Times New Roman", "TIMES NEW ROMAN", true},
        {"Статья", "Статьи", false},
        {"ё", "Ё", true},
        {"", "", true},
        {"a", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EqualsIgnoreCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
}

TEST(Text, PrefixTestComparesAsManyCharactersAsThePrefixHas) {
    EXPECT_TRUE(StartsWithIgnoreCase("СТАТЬЯ 5. Предмет", "Статья"));
    EXPECT_TRUE(StartsWithIgnoreCase("Статьями 5", "Статья"));
    EXPECT_TRUE(StartsWithIgnoreCase("§ 3. Порядок", "§"));
    EXPECT_FALSE(StartsWithIgnoreCase("Стат", "Статья"));
    EXPECT_FALSE(StartsWithIgnoreCase("Глава", "Статья"));
}

TEST(Text, UpperCasingFollowsUnicode) {
    EXPECT_EQ(ToUpper("Times New Roman"), "TIMES NEW ROMAN");
    EXPECT_EQ(ToUpper("Шрифт ё"), "ШРИФТ Ё");
    EXPECT_EQ(ToUpper(""), "");
}

}  // namespace
}  // namespace cardinex
