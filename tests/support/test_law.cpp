/*
 * Builds law contents by hand in the form the loader leaves them. TestLaw adds the title item and
 * then one item per unit, and PlainTable makes tables without merges. TableLaw and EdgeCaseLaw
 * fill these with table places and awkward units. Each item's Places pairs a line index in that
 * item with a table, row and cell. The table index counts into content.Tables, so the order of
 * that list must match the places.
 */
#include "test_law.h"

namespace cardinex::testing {

LawContent TestLaw(const std::string& lawNumber, const std::vector<std::string>& titleLines,
                   const std::vector<TestUnit>& units) {
    LawContent content;
    content.LawNumber = lawNumber;
    // The title item is added first, so it is item 0 and the units follow from item 1 in the order
    // given.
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

TableShape PlainTable(std::int32_t rows, std::int32_t columns, TablePlace parent) {
    // Rows start empty and each one gets `columns` default cells and no heading flag. The default
    // parent {} leaves the table in the main text.
    TableShape table{parent, {}};
    for (std::int32_t row = 0; row < rows; ++row) {
        table.Rows.push_back(
            {false, std::vector<TableCellShape>(static_cast<std::size_t>(columns))});
    }
    return table;
}

LawContent TableLaw() {
    LawContent content =
        TestLaw("5.FZ", {"ЗАКОН", "Москва", "1 января"},
                {{0,
                  kliHead,
                  "1",
                  "Таблицы",
                  "",
                  {"Перед таблицей.", "Графа 1", "Графа 2", "Две графы", "Две строки", "Низ",
                   "Вложенная 1", "Вложенная 2", "Под слиянием", "После таблицы."}},
                 {1,
                  kliChapter,
                  "1",
                  "Таблица в начале",
                  "",
                  {"А", "Б", "В", "Г", "Подпись", "И. Иванов"}}});
    // TestLaw sets no law title, so each law sets its own.
    content.LawTitle = "ЗАКОН";
    TableShape grid = PlainTable(3, 3);
    // In row 1 the first cell spans two columns, so the second cell is covered by it. The third
    // cell spans two rows, so row 2's third cell is covered.
    grid.Rows[0].Header = true;
    grid.Rows[1].Cells[0].ColumnSpan = 2;
    grid.Rows[1].Cells[1] = {1, 1, true, 1, 0};
    grid.Rows[1].Cells[2].RowSpan = 2;
    grid.Rows[2].Cells[2] = {1, 1, true, 1, 2};
    // Indices follow this list: 0 is the title page's 2x1 table and 1 the grid. 2 is a 2x1 table
    // nested in the grid's row 2, cell 1. 3 and 4 are the article's 2x2 and 1x2 tables.
    content.Tables = {PlainTable(2, 1), grid, PlainTable(2, 1, {1, 2, 1}), PlainTable(2, 2),
                      PlainTable(1, 2)};
    content.GetItem(0).Places = {{1, {0, 0, 0}}, {2, {0, 1, 0}}};
    content.GetItem(1).Places = {{1, {1, 0, 0}}, {2, {1, 0, 1}}, {3, {1, 1, 0}}, {4, {1, 1, 2}},
                                 {5, {1, 2, 0}}, {6, {2, 0, 0}}, {7, {2, 1, 0}}, {8, {1, 2, 2}}};
    content.GetItem(2).Places = {{0, {3, 0, 0}}, {1, {3, 0, 1}}, {2, {3, 1, 0}},
                                 {3, {3, 1, 1}}, {4, {4, 0, 0}}, {5, {4, 0, 1}}};
    return content;
}

LawContent EdgeCaseLaw() {
    // The same note serves as a heading's revision note and as an article line, so notes appear in
    // both places.
    const std::string note = "(в ред. закона от 2 мая 2001 года N 20-ФЗ)";
    // Empty title lines, an empty line after the part's text, a \x0b inside a line, and '&', '<',
    // '>' in another give the writers blanks and markup to handle. Several articles numbered "1"
    // share one chapter.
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
