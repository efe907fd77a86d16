#include "fb2/save_to_strict_fb2.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/error.h"
#include "core/maker_info.h"
#include "fb2/save_to_fb2.h"
#include "fb2_test_support.h"
#include "law_lines.h"
#include "recording_sink.h"
#include "strict_xml.h"
#include "test_law.h"

namespace cardinex::fb2 {
namespace {

using cardinex::testing::TestLaw;
using testing::Dump;
using testing::ReadFile;
using testing::SaveFb2File;
using testing::SaveStrictFb2File;
using testing::TempFolder;
using testing::WriteFile;

const std::string kSchema = std::string(CARDINEX_TEST_DATA_DIR) + "/fb2/schema/FictionBook.xsd";
const ConversionTime kConversionTime = std::chrono::sys_days(std::chrono::year(2026) / 12 / 17);

// Every section with a title in document order as "depth:first line of its title": what the
// nesting of the units looks like to a reader, whatever else the sections hold. (A body without
// units holds one untitled section, as the schema wants one.)
void Outline(pugi::xml_node node, int depth, std::vector<std::string>& outline) {
    for (pugi::xml_node section : node.children("section")) {
        if (!section.child("title")) continue;
        outline.push_back(std::to_string(depth) + ":" +
                          section.child("title").child("p").text().get());
        Outline(section, depth + 1, outline);
    }
}

std::vector<std::string> SectionOutline(const std::string& bytes) {
    pugi::xml_document document;
    EXPECT_TRUE(document.load_string(bytes.c_str()));
    std::vector<std::string> outline;
    Outline(document.child("FictionBook").child("body"), 0, outline);
    return outline;
}

struct LawCase {
    const char* what;
    LawContent content;
};

// The two ways to lose a line (leaving it out, or the schema refusing the file) and a changed
// nesting, for laws with every kind of unit and each kind of cover.
TEST(SaveToStrictFB2, ValidatesAndHoldsTheClassicFilesLinesAndNesting) {
    std::vector<LawCase> laws;
    laws.push_back({"edge cases", cardinex::testing::EdgeCaseLaw()});
    laws.push_back({"only a title page", TestLaw("L", {"ЗАКОН", ""}, {})});
    laws.push_back(
        {"no title page lines, one empty unit", TestLaw("", {}, {{0, kliHead, "", ""}})});
    TempFolder folder;
    WriteFile(folder / "cover.jpg", "\xFF\xD8\xFF\xE0 jpeg \xFF\xD9");
    WriteFile(folder / "cover.png", "\x89PNG\r\n\x1A\n png");
    for (const LawCase& law : laws) {
        for (const char* cover : {"", "cover.jpg", "cover.png"}) {
            SCOPED_TRACE(std::string(law.what) + ", cover " + cover);
            const std::string coverPath = *cover ? (folder / cover).string() : "";
            IdleStatusSink sink;
            SaveFb2File(law.content, sink, (folder / "classic.fb2").string(), coverPath);
            SaveStrictFb2File(law.content, sink, (folder / "strict.fb2").string(), coverPath,
                              kConversionTime);
            const std::string classic = ReadFile(folder / "classic.fb2");
            const std::string strict = ReadFile(folder / "strict.fb2");

            const cardinex::testing::StrictXml xml(strict);
            EXPECT_EQ(xml.SchemaErrors(kSchema), "");
            EXPECT_EQ(cardinex::testing::NonEmptyTexts(xml.Texts({"p"})),
                      cardinex::testing::LawLines(law.content));
            EXPECT_EQ(SectionOutline(strict), SectionOutline(classic));
        }
    }
}

// Guards the documented layout: the description in the schema's order, the title page as the
// body's title, own lines in the annotation ahead of nested units, an empty unit's empty line,
// repeated ids made unique, and a PNG cover with padded base64.
TEST(SaveToStrictFB2, LaysOutDescriptionAndSectionsAsDocumented) {
    const LawContent content = TestLaw("7.FZ", {"ЗАКОН", ""},
                                       {{0, kliHead, "1", "A", "(в ред. 1)", {"a", ""}},
                                        {1, kliChapter, "1", "B"},
                                        {0, kliHead, "1", "C", "", {"c"}}});
    TempFolder folder;
    WriteFile(folder / "cover.jpg", "\x89PNG\r\n\x1A\nab");
    RecordingSink sink;
    SaveStrictFb2File(content, sink, (folder / "law.fb2").string(), (folder / "cover.jpg").string(),
                      kConversionTime);

    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(ReadFile(folder / "law.fb2").c_str()));
    const pugi::xml_node root = document.child("FictionBook");
    EXPECT_EQ(Dump(root.child("description")),
              "title-info{genre(sci_juris) author{first-name(РФ) last-name(Законы)} "
              "book-title(ЗАКОН) coverpage{image[l:href=#cover.png]} lang(ru) src-lang(ru)} "
              "document-info{author{nickname(" +
                  std::string(kMakerWebAddress) + ") email(" + kMakerEmail +
                  ")} program-used(Cardinex) date[value=2026-12-17](2026-12-17) "
                  "id(Tessola.7.FZ) version(1.0)}");
    EXPECT_EQ(Dump(root.child("body")),
              "title{p(ЗАКОН) empty-line} "
              "section[id=Tessola.7.FZ.1]{title{p(Глава 1. A) p{emphasis((в ред. 1))}} "
              "annotation{p(a) empty-line} "
              "section[id=Tessola.7.FZ.1.1]{title{p(Статья 1. B)} empty-line}} "
              "section[id=Tessola.7.FZ.1-2]{title{p(Глава 1. C)} p(c)}");
    const pugi::xml_node binary = root.child("binary");
    EXPECT_STREQ(binary.attribute("content-type").value(), "image/png");
    EXPECT_STREQ(binary.attribute("id").value(), "cover.png");
    EXPECT_STREQ(binary.text().get(), "iVBORw0KGgphYg==");
    EXPECT_EQ(sink.calls, (std::vector<std::string>{
                              "status:Сохранение в строгом формате FictionBook2 ...",
                              "sub:", "progress:25", "sub:Глава 1. A", "progress:50",
                              "sub:Статья 1. B", "progress:75", "sub:Глава 1. C", "progress:100"}));
}

// A table stands where its lines stand, in a unit's annotation and as the first content of a
// section: heading cells, spans, an empty cell, a covered cell's line in the cell that covers
// it, a nested table's lines in its cell. The tables of the title page and of one row stay lines.
TEST(SaveToStrictFB2, WritesTablesWhereTheirLinesStand) {
    const LawContent content = cardinex::testing::TableLaw();
    TempFolder folder;
    IdleStatusSink sink;
    SaveStrictFb2File(content, sink, (folder / "law.fb2").string(), "", kConversionTime);
    const std::string bytes = ReadFile(folder / "law.fb2");

    EXPECT_EQ(cardinex::testing::StrictXml(bytes).SchemaErrors(kSchema), "");
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(bytes.c_str()));
    EXPECT_EQ(Dump(document.child("FictionBook").child("body")),
              "title{p(ЗАКОН) p(Москва) p(1 января)} "
              "section[id=Tessola.5.FZ.1]{title{p(Глава 1. Таблицы)} "
              "annotation{p(Перед таблицей.) "
              "table{tr{th(Графа 1) th(Графа 2) th} "
              "tr{td[colspan=2](Две графы) td[rowspan=2](Две строки\nПод слиянием)} "
              "tr{td(Низ) td(Вложенная 1\nВложенная 2)}} "
              "p(После таблицы.)} "
              "section[id=Tessola.5.FZ.1.1]{title{p(Статья 1. Таблица в начале)} "
              "table{tr{td(А) td(Б)} tr{td(В) td(Г)}} p(Подпись) p(И. Иванов)}}");
}

// A cover that is no picture is refused by name before anything is written; a cover that is
// not there is left out, as in the classic file.
TEST(SaveToStrictFB2, RefusesACoverThatIsNoPictureAndSkipsAMissingOne) {
    const LawContent content = TestLaw("L", {"ЗАКОН"}, {{0, kliHead, "1", "A"}});
    TempFolder folder;
    WriteFile(folder / "cover.jpg", "GIF89a");
    const std::string target = (folder / "law.fb2").string();
    IdleStatusSink sink;
    try {
        SaveStrictFb2File(content, sink, target, (folder / "cover.jpg").string(), kConversionTime);
        ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(error.Path(), (folder / "cover.jpg").string());
    }
    EXPECT_FALSE(std::filesystem::exists(target));

    SaveStrictFb2File(content, sink, target, (folder / "none.jpg").string(), kConversionTime);
    EXPECT_THAT(ReadFile(target), ::testing::Not(::testing::HasSubstr("binary")));
}

}  // namespace
}  // namespace cardinex::fb2
