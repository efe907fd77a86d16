/*
 * Checks single-line recognisers, each against a case table: the law number and quoted act name on
 * a number line, a unit heading split into kind, number and caption, act-kind lines and names
 * carrying an act kind, and whether each paragraph stands inside a quotation. Failure messages
 * carry the input, so a failing row can be found.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "core/text.h"
#include "recognize/act_kind.h"
#include "recognize/law_number_line.h"
#include "recognize/quoted_insertion.h"
#include "recognize/text_shape.h"
#include "recognize/unit_heading.h"

namespace cardinex {
namespace {

// A number followed by a comma or a closing bracket, or preceded by other words as in the
// "Федерального закона" row, yields none, while a trailing full stop is dropped ("2202-I." gives
// "2202-I"). A quoted name after the number is allowed only where the line opens with an act kind,
// as the 841 row shows against the 12-ФЗ row.
TEST(LawNumberOfLine, TakesTheNumberOnlyAfterADateOrNothing) {
    const struct {
        const char* line;
        const char* number;  // nullptr: no number line
    } cases[] = {
        {"N 188-ФЗ", "188-ФЗ"},
        {"N\xC2\xA0"
         "188-ФЗ",
         "188-ФЗ"},
        {"2\xC2\xA0мая\xC2\xA0"
         "2006\xC2\xA0года N\xC2\xA0"
         "59-ФЗ",
         "59-ФЗ"},
        {"от 16 марта 2022 г. N 241-па", "241-па"},
        {"27.03.2008 № 9", "9"},
        {"№45", "45"},
        {"ОТ 17 ЯНВАРЯ 1992 ГОДА N 2202-I", "2202-I"},
        {"от 17.01.1992 N 2202-I.", "2202-I"},
        {"от 18.12.2006 N 232-ФЗ, от 29.12.2006 N 250-ФЗ,", nullptr},
        {"от 14.02.2024 N 17-ФЗ,", nullptr},
        {"от 25.04.2023 N 20-П)", nullptr},
        {"Федерального закона от 1 марта 2000 года N 12-ФЗ", nullptr},
        {"Постановление Правительства РФ от 2 ноября 2000 г. N 841 \"Об утверждении\"", "841"},
        {"3aкон PФ от 7 февраля 1992 г. N 2300-I \"O зaщитe пpaв\" (с изменениями)", "2300-I"},
        {"ФЕДЕРАЛЬНЫЙ ЗАКОН ОТ 05.04.2009 N 41-ФЗ", "41-ФЗ"},
        {"от 1 марта 2000 года N 12-ФЗ \"О примере\"", nullptr},
        {"N 12-ФЗ вступает в силу", nullptr},
        {"Nota bene", nullptr},
        {"N", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        const auto number = LawNumberOfLine(c.line);
        if (c.number == nullptr) {
            // The failure message dereferences number, and gtest builds it only when the
            // expectation fails, that is, when a number was found.
            EXPECT_FALSE(number) << c.line << " gave " << *number;
        } else {
            // value_or turns a missing number into a visible mismatch instead of an exception from
            // value().
            EXPECT_EQ(number.value_or("(none)"), c.number) << c.line;
        }
    }
}

// The outer quotes are removed and the inner guillemets kept. A line with no act kind at its head,
// or with an unclosed quote, gives an empty name.
TEST(ActNameOfNumberLine, TakesTheQuotedNameOfAHeadingBlockInOneLine) {
    const struct {
        const char* line;
        const char* name;
    } cases[] = {
        {"Постановление Правительства РФ от 2 ноября 2000 г. N 841 \"Об утверждении Положения\" "
         "(с изменениями от 15 августа 2006 г.)",
         "Об утверждении Положения"},
        {"Приказ от 1 марта 2000 г. № 5 «Об утверждении «Правил»» (в ред. 2001 г.)",
         "Об утверждении «Правил»"},
        {"от 16 марта 2022 г. N 241-па", ""},
        {"от 1 марта 2000 года N 12-ФЗ \"О примере\"", ""},
        {"Приказ от 1 марта 2000 г. № 5 «Об утверждении", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ActNameOfNumberLine(c.line), c.name) << c.line;
}

// Near pairs pin the rules: lowercase "статья 5. Предмет" is refused while "СТАТЬЯ 67.1. Союз" is
// read, and "Статья 5 Предмет" is refused while "Статья 38 Утратила силу" is read.
TEST(ParseUnitHeading, ReadsWordNumberAndCaptionInAnyLayout) {
    const struct {
        const char* line;
        TKindLawItem kind;  // kliNone: no heading
        const char* number;
        const char* caption;
    } cases[] = {
        {"Статья 1", kliChapter, "1", ""},
        {"Статья 1.", kliChapter, "1", ""},
        {"Статья 12.1. Сфера действия", kliChapter, "12.1", "Сфера действия"},
        {"Статья\xC2\xA0"
         "5. Предмет",
         kliChapter, "5", "Предмет"},
        {"СТАТЬЯ 67.1. Союз", kliChapter, "67.1", "Союз"},
        {"Глава 2 ПРАВА", kliHead, "2", "ПРАВА"},
        {"ГЛАВА IV", kliHead, "IV", ""},
        {"Раздел I. ОБЩИЕ ПОЛОЖЕНИЯ", kliPart1, "I", "ОБЩИЕ ПОЛОЖЕНИЯ"},
        {"РАЗДЕЛ ПЕРВЫЙ", kliPart1, "ПЕРВЫЙ", ""},
        {"ЧАСТЬ ВТОРАЯ", kliPart, "ВТОРАЯ", ""},
        {"Часть первая", kliPart, "первая", ""},
        {"§ 2. Порядок", kliParagraph, "2", "Порядок"},
        {"§3. Порядок", kliParagraph, "3", "Порядок"},
        {"Статья 38 Утратила силу", kliChapter, "38", "Утратила силу"},
        {"§ 326", kliNone, "", ""},
        {"статья 5. Предмет", kliNone, "", ""},
        {"Статья 12.1 введена Федеральным законом", kliNone, "", ""},
        {"Статья 5 Предмет", kliNone, "", ""},
        {"Статьями 5. регулируются", kliNone, "", ""},
        {"Статья 5.1a", kliNone, "", ""},
        {"Часть 2 статьи 5 утратила силу.", kliNone, "", ""},
        {"Глава администрации", kliNone, "", ""},
        {"Статья", kliNone, "", ""},
    };
    for (const auto& c : cases) {
        const auto heading = ParseUnitHeading(c.line);
        if (c.kind == kliNone) {
            EXPECT_FALSE(heading) << c.line;
            continue;
        }
        // ASSERT ends the test here, so heading is never dereferenced when empty.
        ASSERT_TRUE(heading) << c.line;
        EXPECT_EQ(heading->Kind, c.kind) << c.line;
        EXPECT_EQ(heading->Number, c.number) << c.line;
        EXPECT_EQ(heading->Caption, c.caption) << c.line;
    }
}

TEST(ActKind, ReadsLetterSpacedKindsAndTellsKindFromName) {
    // Single letters joined by one blank make a word, and two blanks separate words; a word of
    // several letters or a digit gives nullopt.
    EXPECT_EQ(LetterSpacedWords("Р Е Ш Е Н И Е"), "РЕШЕНИЕ");
    EXPECT_EQ(LetterSpacedWords("З А К О Н  О Б"), "ЗАКОН ОБ");
    EXPECT_EQ(LetterSpacedWords("О Б Щ И Е положения"), std::nullopt);
    EXPECT_EQ(LetterSpacedWords("N 5"), std::nullopt);

    // Kind lines are accepted in upper or mixed case, letter-spaced, and with a digit and Latin
    // letters standing for look-alike Cyrillic ones.
    for (const char* kind :
         {"ФЕДЕРАЛЬНЫЙ ЗАКОН", "Федеральный закон", "П Р И К А З", "ЗАКОН КУРСКОЙ ОБЛАСТИ",
          "ПОСТАНОВЛЕНИЕ", "3aкон PФ", "ПOCTAHOBЛEHИE"}) {
        EXPECT_TRUE(IsActKindLine(kind)) << kind;
    }
    for (const char* other : {"РОССИЙСКАЯ ФЕДЕРАЦИЯ", "ЗАКОНОДАТЕЛЬНОЕ СОБРАНИЕ", "3 ЗАКОНА",
                              "ЖИЛИЩНЫЙ КОДЕКС РОССИЙСКОЙ ФЕДЕРАЦИИ"}) {
        EXPECT_FALSE(IsActKindLine(other)) << other;
    }
    // Only a line's head names the kind, however long the line.
    const std::string words = " о порядке рассмотрения обращений граждан";
    std::string tail;
    for (int i = 0; i < 20000; ++i) tail += words;
    // tail holds 20000 copies of a 41-character phrase, 820000 characters in all.
    EXPECT_TRUE(IsActKindLine("ФЕДЕРАЛЬНЫЙ КОНСТИТУЦИОННЫЙ ЗАКОН" + tail));
    EXPECT_TRUE(IsActKindLine("3aкон" + tail));
    EXPECT_FALSE(IsActKindLine("ЗАКОНОДАТЕЛЬНОЕ" + tail));
    // Dropping the leading blank leaves a line that opens with a lowercase word.
    EXPECT_FALSE(IsActKindLine(tail.substr(1)));

    // A long line is put in capitals a stretch at a time, with the answer of the whole; here a
    // cut falls between "федеральный" and "закон".
    std::string filler;
    // The loop stops at the first filler length for which adding "федеральный" would pass 64 << 10
    // = 65536 bytes.
    while (filler.size() + std::string_view("федеральный").size() <= (std::size_t{64} << 10)) {
        filler += "слово ";
    }
    const struct {
        std::string line;
        bool name;
    } kCapitalsCases[] = {
        {"Уголовный кодекс Российской Федерации", true},
        {"закон Курской области", false},
        {filler + "федеральный закон об актах", true},
        {filler + filler + "регламент", true},
        {"закон " + filler + filler, false},
        {filler + filler, false},
    };
    // Both entry points must agree: the capitals variant on the line as written, and
    // IsNameWithActKind on its ToUpper.
    for (const auto& c : kCapitalsCases) {
        EXPECT_EQ(IsNameWithActKindInCapitals(c.line), c.name) << c.line.substr(0, 40);
        EXPECT_EQ(IsNameWithActKind(ToUpper(c.line)), c.name) << c.line.substr(0, 40);
    }
    EXPECT_TRUE(IsNameWithActKind("ЖИЛИЩНЫЙ КОДЕКС РОССИЙСКОЙ ФЕДЕРАЦИИ"));
    EXPECT_TRUE(IsNameWithActKind("КОДЕКС ГОРОДА МОСКВЫ ОБ АДМИНИСТРАТИВНЫХ ПРАВОНАРУШЕНИЯХ"));
    EXPECT_TRUE(IsNameWithActKind("АДМИНИСТРАТИВНЫЙ РЕГЛАМЕНТ ИСПОЛНЕНИЯ ГОСУДАРСТВЕННОЙ ФУНКЦИИ"));
    // "ЗАКОН КУРСКОЙ ОБЛАСТИ" is refused here, though IsActKindLine accepts it above.
    EXPECT_FALSE(IsNameWithActKind("ЗАКОН КУРСКОЙ ОБЛАСТИ"));
    EXPECT_FALSE(IsNameWithActKind("Жилищный кодекс Российской Федерации"));
    EXPECT_FALSE(IsNameWithActKind("ПРАВИТЕЛЬСТВО РОССИЙСКОЙ ФЕДЕРАЦИИ"));
}

// Paragraph by paragraph: whether each stands in quoted text.
TEST(QuotedInsertion, RunsFromTheOpeningMarkToTheClosingOne) {
    // In the first case the quote opened in paragraph 2 stays open through the balanced pair in
    // paragraph 4 and ends with paragraph 5. The unclosed quote inside the last case's first
    // paragraph marks nothing.
    const struct {
        std::vector<const char*> paragraphs;
        std::vector<bool> quoted;
    } cases[] = {
        {{"Текст.", "\"Глава 10. Порядок", "Статья 64. Сроки", "Закона \"О ней\" текст",
          "Статья 70. Итоги\";", "Статья 2. Своя"},
         {false, true, true, true, true, false}},
        {{"«Статья 5. Иное", "Текст «внутри» ещё.", "Конец.».", "Статья 6. Своя"},
         {true, true, true, false}},
        {{"\"оценочные средства\" - комплекс заданий", "Статья 1. Своя"}, {true, false}},
        {{"Текст с \"кавычкой", "Статья 1. Своя"}, {false, false}},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh QuotedInsertion, because Take carries the quote state from one
        // paragraph to the next.
        QuotedInsertion quoted;
        for (std::size_t i = 0; i < c.paragraphs.size(); ++i) {
            EXPECT_EQ(quoted.Take(c.paragraphs[i]), c.quoted[i]) << c.paragraphs[i];
        }
    }
}

}  // namespace
}  // namespace cardinex
