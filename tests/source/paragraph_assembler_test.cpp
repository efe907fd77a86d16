#include "source/assembly/paragraph_assembler.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace cardinex {
namespace {

// A paragraph of 4 MB built in 4 KB pieces, the most text left told before each. Told enough,
// the assembler grows it in one buffer that stays where it is once the text is long (past
// 2 MB here); told nothing, or too little, it grows by moving as before. Either way the text
// comes out whole, in the buffer it was built in, and the paragraphs after it are as made.
TEST(ParagraphAssembler, GrowsALongParagraphInPlaceWhenToldTheMostTextLeft) {
    constexpr std::size_t kPiece = 4096;
    constexpr std::size_t kPieces = 1024;
    struct Case {
        const char* name;
        bool told;
        std::int64_t margin;  // added to the true most text left; below 0 is too little
        bool stays;
    };
    for (const Case& c : {Case{"told", true, 0, true}, Case{"told more", true, 1 << 20, true},
                          Case{"not told", false, 0, false},
                          Case{"told too little", true, -std::int64_t{kPiece}, false}}) {
        const std::vector<std::string> fonts = {"Arial", "Verdana"};
        ParagraphAssembler assembler(fonts);
        std::string expected;
        std::size_t movesWhileLong = 0;
        for (std::size_t i = 0; i < kPieces; ++i) {
            const auto left = static_cast<std::int64_t>((kPieces - i) * kPiece) + c.margin;
            if (c.told) assembler.SetMostTextLeft(static_cast<std::size_t>(left));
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
