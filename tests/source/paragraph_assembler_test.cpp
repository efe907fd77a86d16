#include "source/paragraph_assembler.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace cardinex {
namespace {

// A paragraph of 8 MB built in 4 KB pieces. Told enough of a bound, the assembler grows it in
// one buffer that stays where it is once the text is long (past 2 MB here); without a bound,
// or with one too small, it grows by moving as before. Either way the text comes out whole,
// in the buffer it was built in, and the paragraphs after it are as made.
TEST(ParagraphAssembler, GrowsALongParagraphInPlaceWhenToldTheMostTextLeft) {
    constexpr std::size_t kPiece = 4096;
    constexpr std::size_t kPieces = 2048;
    struct Case {
        const char* name;
        std::size_t mostTextLeft;
        bool stays;
    };
    for (const Case& c : {Case{"bounded", kPiece * kPieces, true}, Case{"unknown", 0, false},
                          Case{"too small", kPiece, false}}) {
        const std::vector<std::string> fonts = {"Arial", "Verdana"};
        ParagraphAssembler assembler(fonts);
        assembler.SetMostTextLeft(c.mostTextLeft);
        std::string expected;
        std::size_t movesWhileLong = 0;
        for (std::size_t i = 0; i < kPieces; ++i) {
            std::string& text = assembler.TextInFont(1);
            const char* const before = text.data();
            const bool longText = text.size() >= (std::size_t{2} << 20);
            const std::string piece(kPiece, static_cast<char>('a' + i % 26));
            text += piece;
            expected += piece;
            if (longText && text.data() != before) ++movesWhileLong;
        }
        const char* const buffer = assembler.TextInFont(1).data();
        assembler.EndParagraph(1, alCenter);
        assembler.EndParagraph(0, alLeft);  // an empty paragraph
        assembler.TextInFont(0) += "after";
        assembler.EndParagraph(0, alRight);

        EXPECT_EQ(movesWhileLong == 0, c.stays) << c.name;
        ParagraphList list = assembler.TakeList();
        ASSERT_EQ(list.Size(), 3u) << c.name;
        EXPECT_TRUE(list.Text(0) == expected) << c.name;
        EXPECT_EQ(list.Text(0).data(), buffer) << c.name;
        EXPECT_EQ(list.FontName(0), "Verdana") << c.name;
        EXPECT_EQ(list.Alignment(0), alCenter) << c.name;
        EXPECT_EQ(list.Text(1), "") << c.name;
        EXPECT_EQ(list.Text(2), "after") << c.name;
        EXPECT_EQ(list.FontName(2), "Arial") << c.name;
    }
}

}  // namespace
}  // namespace cardinex
