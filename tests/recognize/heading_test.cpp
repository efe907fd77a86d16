#include "recognize/heading.h"

#include <gtest/gtest.h>

#include "core/content_item.h"

namespace cardinex {
namespace {

TEST(HeadingKind, FindsTheFirstWordThatBeginsATextWithAFullStopAndBlank) {
    const struct {
        const char* text;
        TKindLawItem kind;
    } cases[] = {
        {"Часть 1. Общая", kliPart},
        {"Глава 2. Права", kliHead},
        {"Раздел I. ОБЩИЕ ПОЛОЖЕНИЯ", kliPart1},
        {"§ 3. Порядок", kliParagraph},
        {"Статья 5. Предмет", kliChapter},
        {"статья 5. предмет", kliChapter},
        {"  СТАТЬЯ 5. ПРЕДМЕТ", kliChapter},
        {"Статьями 5. регулируются", kliChapter},
        {"Главам 1. Текст", kliHead},
        {"Статья5. Сроки", kliChapter},
        {"Статья 5.", kliNone},
        {"Статья 5 Предмет", kliNone},
        {"Статья 5.\xC2\xA0Предмет", kliNone},
        {"Настоящая Статья 5. Предмет", kliNone},
        {"none 1. Текст", kliNone},
        {"NONE 1. Текст", kliNone},
        {"", kliNone},
    };
    for (const auto& c : cases) EXPECT_EQ(HeadingKind(c.text), c.kind) << c.text;
}

TEST(SplitHeading, TakesTheNumberUpToTheFirstBlankAfterTheWord) {
    const struct {
        const char* heading;
        TKindLawItem kind;
        const char* number;
        const char* caption;
    } cases[] = {
        {"Статья 12.1. Сфера действия", kliChapter, "12.1", "Сфера действия"},
        {"Раздел I. ОБЩИЕ ПОЛОЖЕНИЯ", kliPart1, "I", "ОБЩИЕ ПОЛОЖЕНИЯ"},
        {"§ 3. Порядок", kliParagraph, "3", "Порядок"},
        {"Глава 2 Права. Обязанности", kliHead, "2", "Права. Обязанности"},
        {"Статья5. Сроки", kliChapter, "5", "Сроки"},
        {"Статья 7.. Сроки", kliChapter, "7.", "Сроки"},
        {"Статьями 5. регулируются", kliChapter, "ми", "5. регулируются"},
        {"СТАТЬЯ 5. ПРЕДМЕТ", kliChapter, "5", "ПРЕДМЕТ"},
        {"Статья\t5.\t Предмет", kliChapter, "5", "Предмет"},
        {"Статья 5.\tСроки", kliChapter, "", "5.\tСроки"},
        {"Статья", kliChapter, "", ""},
    };
    for (const auto& c : cases) {
        TContentItem item;
        item.Kind = c.kind;
        item.Caption = c.heading;
        SplitHeading(item);
        EXPECT_EQ(item.Number, c.number) << c.heading;
        EXPECT_EQ(item.Caption, c.caption) << c.heading;
    }
}

TEST(IsRevisionNote, LooksForTheTwoNoteWordsExactly) {
    EXPECT_TRUE(IsRevisionNote("(в ред. закона от 2 мая 2001 года)"));
    EXPECT_TRUE(IsRevisionNote("(часть введена законом)"));
    EXPECT_FALSE(IsRevisionNote("(В ред. закона)"));
    EXPECT_FALSE(IsRevisionNote("(Введена законом)"));
    EXPECT_FALSE(IsRevisionNote("(в\xC2\xA0ред. закона)"));
    EXPECT_FALSE(IsRevisionNote("в ред закона"));
    // At either end of the text, after other letters "в", and after a B2 byte that is no "в".
    EXPECT_TRUE(IsRevisionNote("в ред."));
    EXPECT_TRUE(IsRevisionNote("статья введена"));
    EXPECT_TRUE(IsRevisionNote("вв введена"));
    EXPECT_FALSE(IsRevisionNote("м\xC2\xB2 ред. введен"));
    // A B4 byte that is no "д" (the acute accent), and a "д" too near the start to end a mark.
    EXPECT_FALSE(IsRevisionNote("д в ре\xC2\xB4. вве\xC2\xB4ена"));
    EXPECT_TRUE(IsRevisionNote("\xC2\xB4 в ред."));
    EXPECT_FALSE(IsRevisionNote("в"));
    EXPECT_FALSE(IsRevisionNote(""));
}

// A mark is found wherever it starts in a long line, among other words that start with "в", and
// a mark cut short by the line's end is none.
TEST(IsRevisionNote, FindsAMarkAtAnyPositionOfALongLine) {
    for (const std::string mark : {"в ред.", "введена"}) {
        for (std::size_t before = 0; before < 80; ++before) {
            // Other words starting with "в" around it, so that near-misses are looked at too.
            const std::string filler = std::string(before, 'x') + " вр вв ";
            EXPECT_TRUE(IsRevisionNote(filler + mark + " конец строки")) << before;
            EXPECT_TRUE(IsRevisionNote(filler + mark)) << before;
            EXPECT_FALSE(IsRevisionNote(filler + mark.substr(0, mark.size() - 1))) << before;
        }
    }
}

}  // namespace
}  // namespace cardinex
