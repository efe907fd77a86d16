#include "test_law.h"

namespace cardinex::testing {

LawContent TestLaw(const std::string& lawNumber, const std::vector<std::string>& titleLines,
                   const std::vector<TestUnit>& units) {
    LawContent content;
    content.LawNumber = lawNumber;
    TContentItem& title = content.AddItem();
    title.Caption = "Титульная страница";
    title.Lines = titleLines;
    for (const TestUnit& unit : units) {
        TContentItem& item = content.AddItem();
        item.Level = unit.level;
        item.Kind = unit.kind;
        item.Number = unit.number;
        item.Caption = unit.caption;
        item.RevisionNote = unit.revisionNote;
        item.Lines = unit.lines;
    }
    return content;
}

LawContent EdgeCaseLaw() {
    const std::string note = "(в ред. закона от 2 мая 2001 года N 20-ФЗ)";
    LawContent content =
        TestLaw("12.FZ", {"", "ФЕДЕРАЛЬНЫЙ ЗАКОН", "", "О ТРУДНОМ ЗАКОНЕ"},
                {
                    {0, kliPart1, "I", "Общая часть", "", {"Вводные слова раздела.", ""}},
                    {1, kliHead, "1", "Начала", note, {"Слова главы & <цели>."}},
                    {2, kliChapter, "1", "Предмет", "", {"Строка\x0bс переносом.", note}},
                    {2, kliChapter, "1", "Повтор номера"},
                    {2, kliChapter, "1-2", "Номер как суффикс"},
                    {2, kliChapter, "1", "Третий повтор", "", {"Текст."}},
                    {1, kliHead, "1", "Повтор главы"},
                    {2, kliChapter, "1", "Статья повторённой главы", "", {"Текст."}},
                    {0, kliPart1, "II (ред. 2)", "Номер со скобками и пробелами", "", {"Текст."}},
                    {1, kliHead, "2*", "Глубже", "", {"Уровень 1."}},
                    {2, kliParagraph, "3", "Ещё глубже", "", {"Уровень 2."}},
                    {3, kliChapter, "4", "Уровень 3", "", {"Уровень 3."}},
                    {4, kliPart, "5", "Уровень 4", "", {"Уровень 4."}},
                    {5, kliChapter, "6", "Уровень 5", "", {"Уровень 5."}},
                    {6, kliChapter, "7", "Уровень 6", "", {"Уровень 6."}},
                    {7, kliChapter, "8", "Уровень 7", note, {"Уровень 7."}},
                    {0, kliPart1, "III", "Пустой раздел"},
                });
    content.LawTitle = "О ТРУДНОМ ЗАКОНЕ";
    return content;
}

}  // namespace cardinex::testing
