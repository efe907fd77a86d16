/*
 * Checks small helpers of the law content model, and the bounds and line tests of its item list,
 * against fixed inputs and expected outputs.
 */
#include <gtest/gtest.h>

#include "core/content_item.h"
#include "core/error.h"
#include "core/law_content.h"
#include "core/names.h"
#include "core/progress.h"

namespace cardinex {
namespace {

TEST(LevelNames, HoldTheWordOfEachKind) {
    EXPECT_EQ(LevelNames[kliNone], "none");
    EXPECT_EQ(LevelNames[kliHead], "Глава");
    EXPECT_EQ(LevelNames[kliParagraph], "§");
    EXPECT_EQ(LevelNames[kliChapter], "Статья");
}

TEST(HeadingLine, JoinsWordNumberAndCaption) {
    TContentItem item;
    item.Kind = kliChapter;
    item.Number = "12.1";
    item.Caption = "Сфера действия";
    // The word of the kind, the number, a full stop and the caption are joined with single spaces.
    EXPECT_EQ(HeadingLine(item), "Статья 12.1. Сфера действия");
}

TEST(MapNameChars, MapsExactlyTheSixTableCharacters) {
    // The six mapped characters are the hyphen, which becomes a full stop, and capital Ф, К, З, П
    // and Л, which become Latin letters. Lower case letters and other Cyrillic letters such as Ж
    // and Ъ stay as they are.
    const std::pair<const char*, const char*> cases[] = {
        {"12-ФЗ", "12.FZ"},   {"12-фз", "12.фз"},     {"", ""},       {"abc 1", "abc 1"},
        {"-ФКЗПЛ", ".FKZPL"}, {"197-ФКЗ", "197.FKZ"}, {"Ж-Ф", "Ж.F"}, {"N 5-ПЛ/Ъ", "N 5.PL/Ъ"},
    };
    for (const auto& [from, to] : cases) EXPECT_EQ(MapNameChars(from), to) << from;
}

TEST(ProgressPercent, RoundsHalvesToEven) {
    std::vector<int> eighths;
    // Eighths trace the rule: 12.5 goes to 12, 37.5 to 38, 62.5 to 62 and 87.5 to 88; a total of
    // zero gives 0.
    for (int i = 1; i <= 8; ++i) eighths.push_back(ProgressPercent(i, 8));
    EXPECT_EQ(eighths, (std::vector<int>{12, 25, 38, 50, 62, 75, 88, 100}));
    EXPECT_EQ(ProgressPercent(1, 200), 0);  // 0.5 goes to 0
    EXPECT_EQ(ProgressPercent(3, 200), 2);  // 1.5 goes to 2
    EXPECT_EQ(ProgressPercent(0, 0), 0);
}

TEST(LawContent, GetItemChecksBounds) {
    LawContent content;
    EXPECT_THROW(content.GetItem(0), Error);
    content.AddItem().Caption = "first";
    content.AddItem();
    EXPECT_EQ(content.GetItem(0).Caption, "first");
    EXPECT_THROW(content.GetItem(content.ItemCount()), Error);
    EXPECT_THROW(content.GetItem(-1), Error);
    // Clearing twice in a row is allowed and leaves no items.
    content.ClearItems();
    content.ClearItems();
    EXPECT_EQ(content.ItemCount(), 0);
}

// Marked lines answer as the test does; a line added after the marking is tested when asked.
TEST(TContentItem, TellsRevisionNoteLinesMarkedOrNot) {
    TContentItem item;
    item.Lines = {"Текст статьи.", "(в ред. Федерального закона от 1 мая 2020 года)", "",
                  "(часть введена законом)"};
    const std::vector<bool> expected = {false, true, false, true};
    // The first pass runs before MarkRevisionNoteLines and the second after it, and both must give
    // the same answers; the empty line at index 2 is never a note.
    for (const bool marked : {false, true}) {
        if (marked) MarkRevisionNoteLines(item);
        for (std::size_t index = 0; index < item.Lines.size(); ++index) {
            EXPECT_EQ(item.IsRevisionNoteLine(index), expected[index]) << marked << index;
        }
    }
    item.Lines.push_back("(в ред. закона)");
    EXPECT_TRUE(item.IsRevisionNoteLine(4));
}

}  // namespace
}  // namespace cardinex
