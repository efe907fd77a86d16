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

// Trimmed trims as Trim does, and in the text's own buffer, so a long text is not copied.
TEST(Text, TrimmedTrimsInPlace) {
    for (const std::string_view text :
         {std::string_view(" \t\r\nabc\x01 "), std::string_view(""), std::string_view(" \x0b "),
          std::string_view("\xC2\xA0"
                           "a "),
          std::string_view("\0x\0", 3)}) {
        EXPECT_EQ(Trimmed(std::string(text)), Trim(text));
    }
    std::string longText = "  " + std::string(std::size_t{1} << 20, 'x') + "\t";
    const char* const buffer = longText.data();
    const std::string trimmed = Trimmed(std::move(longText));
    EXPECT_EQ(trimmed.size(), std::size_t{1} << 20);
    EXPECT_EQ(trimmed.find_first_not_of('x'), std::string::npos);
    EXPECT_EQ(trimmed.data(), buffer);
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
