#include "epub/save_to_epub.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>

#include "core/error.h"
#include "epub_book.h"
#include "law_lines.h"
#include "recording_sink.h"
#include "scratch_folder.h"
#include "strict_xml.h"
#include "test_law.h"

namespace cardinex::epub {
namespace {

using ::testing::ElementsAre;
using testing::EpubBook;

const std::string kData = std::string(CARDINEX_TEST_DATA_DIR) + "/epub/data/";
const ConversionTime kConversionTime =
    std::chrono::sys_days(std::chrono::year(2026) / 12 / 17) + std::chrono::hours(5);

std::string Attribute(pugi::xml_node node, const char* name) {
    return node.attribute(name).value();
}

void CollectNav(pugi::xml_node list, int depth, std::vector<std::string>& entries) {
    for (pugi::xml_node item : list.children("li")) {
        entries.push_back(std::to_string(depth) + ":" + item.child("a").text().get());
        CollectNav(item.child("ol"), depth + 1, entries);
    }
}

void CollectNcx(pugi::xml_node parent, int depth, std::vector<std::string>& entries, int& order) {
    for (pugi::xml_node point : parent.children("navPoint")) {
        EXPECT_EQ(Attribute(point, "playOrder"), std::to_string(++order));
        entries.push_back(std::to_string(depth) + ":" +
                          point.child("navLabel").child("text").text().get());
        CollectNcx(point, depth + 1, entries, order);
    }
}

// The title page and every unit as "depth:label", as a table of contents should list them: the
// title page beside the top-level units.
std::vector<std::string> ExpectedContents(const LawContent& content) {
    std::vector<std::string> entries = {"0:Титульная страница"};
    for (std::int32_t i = 1; i < content.ItemCount(); ++i) {
        const TContentItem& item = content.GetItem(i);
        entries.push_back(std::to_string(item.Level) + ":" + HeadingLine(item));
    }
    return entries;
}

class SaveToEpubTest : public ::testing::Test {
protected:
    std::string Write(const LawContent& content, const std::string& cover) {
        const std::string path = scratch_.PathOf("law.epub");
        commit::StagedFiles outputs;
        SaveToEpub(PrepareBook(content, cover), sink_, path, kConversionTime, outputs);
        outputs.Commit();
        return path;
    }

    cardinex::testing::ScratchFolder scratch_;
    RecordingSink sink_;
};

// The container: "mimetype" first, stored, with no extra field so that its text stands at byte
// 38; then the container file; every XML file well-formed.
TEST_F(SaveToEpubTest, PutsTheMimetypeFirstAndStoredAndEveryFileWellFormed) {
    const std::string path = Write(cardinex::testing::EdgeCaseLaw(), kData + "cover.png");
    std::ifstream file(path, std::ios::binary);
    std::string head(58, '\0');
    file.read(head.data(), 58);
    EXPECT_EQ(head.substr(0, 4), "PK\x03\x04");
    EXPECT_EQ(head.substr(30, 28), "mimetypeapplication/epub+zip");

    const EpubBook book(path);
    ASSERT_GE(book.Entries().size(), 2u);
    EXPECT_TRUE(book.Entries()[0].Stored);
    EXPECT_EQ(book.Entries()[1].Name, "META-INF/container.xml");
    for (const EpubBook::Entry& entry : book.Entries()) {
        if (entry.Name.ends_with(".xhtml") || entry.Name.ends_with(".xml") ||
            entry.Name.ends_with(".opf") || entry.Name.ends_with(".ncx")) {
            const cardinex::testing::StrictXml xml(entry.Bytes);
            EXPECT_TRUE(xml.WellFormed()) << entry.Name << ": " << xml.Errors();
        }
    }
}

// Every line of the law in reading order, the title page first; both tables of contents list
// every unit at its depth; each heading's rank follows its level.
TEST_F(SaveToEpubTest, HoldsEveryLineAndListsEveryUnit) {
    const LawContent content = cardinex::testing::EdgeCaseLaw();
    const EpubBook book(Write(content, ""));
    EXPECT_EQ(cardinex::testing::NonEmptyTexts(book.Texts()), cardinex::testing::LawLines(content));
    EXPECT_EQ(book.SpineDocuments().front(), "OEBPS/title.xhtml");

    pugi::xml_document nav;
    nav.load_string(book.Bytes("OEBPS/nav.xhtml").c_str());
    const pugi::xml_node navElement = nav.child("html").child("body").child("nav");
    EXPECT_EQ(Attribute(navElement, "epub:type"), "toc");
    std::vector<std::string> navEntries;
    CollectNav(navElement.child("ol"), 0, navEntries);
    const std::vector<std::string> expected = ExpectedContents(content);
    EXPECT_EQ(navEntries, expected);

    pugi::xml_document ncx;
    ncx.load_string(book.Bytes("OEBPS/toc.ncx").c_str());
    std::vector<std::string> ncxEntries;
    int order = 0;
    CollectNcx(ncx.child("ncx").child("navMap"), 0, ncxEntries, order);
    EXPECT_EQ(ncxEntries, expected);

    const std::string units =
        book.Bytes("OEBPS/unit-001.xhtml") + book.Bytes("OEBPS/unit-002.xhtml");
    for (const char* heading :
         {"<h1 id=\"Tessola.12.FZ.I\">Раздел I. Общая часть</h1>",
          "<h2 id=\"Tessola.12.FZ.I.1\">Глава 1. Начала</h2>",
          "<p class=\"revision-note\">(в ред. закона от 2 мая 2001 года N 20-ФЗ)</p>",
          "<h3 id=\"Tessola.12.FZ.I.1.1-3\">Статья 1. Повтор номера</h3>",
          "<h6 id=\"Tessola.12.FZ.II__ред__2_.2_.3.4.5.6.7\" class=\"level-6\">",
          "<h6 id=\"Tessola.12.FZ.II__ред__2_.2_.3.4.5.6.7.8\" class=\"level-7\">"}) {
        EXPECT_THAT(units, ::testing::HasSubstr(heading));
    }
}

// A table stands where its lines stand, each line a paragraph of its cell and a nested table
// inside its cell; the tables of the title page and of one row stay paragraphs.
TEST_F(SaveToEpubTest, WritesTablesWhereTheirLinesStand) {
    const LawContent content = cardinex::testing::TableLaw();
    const EpubBook book(Write(content, ""));
    EXPECT_EQ(cardinex::testing::NonEmptyTexts(book.Texts()),
              cardinex::testing::BookLines(content, cardinex::testing::CellTexts::ctLines));

    pugi::xml_document page;
    ASSERT_TRUE(page.load_string(book.Bytes("OEBPS/unit-001.xhtml").c_str()));
    std::vector<std::string> tables;
    for (const pugi::xpath_node& table : page.select_nodes("/html/body/table")) {
        std::ostringstream markup;
        table.node().print(markup, "", pugi::format_raw);
        tables.push_back(markup.str());
    }
    EXPECT_THAT(tables,
                ElementsAre("<table><tr><th><p>Графа 1</p></th><th><p>Графа 2</p></th><th/></tr>"
                            "<tr><td colspan=\"2\"><p>Две графы</p></td><td rowspan=\"2\">"
                            "<p>Две строки</p><p>Под слиянием</p></td></tr>"
                            "<tr><td><p>Низ</p></td><td><table><tr><td><p>Вложенная 1</p></td></tr>"
                            "<tr><td><p>Вложенная 2</p></td></tr></table></td></tr></table>",
                            "<table><tr><td><p>А</p></td><td><p>Б</p></td></tr>"
                            "<tr><td><p>В</p></td><td><p>Г</p></td></tr></table>"));
}

// The identifier comes from the law number alone, and the NCX carries the same; the cover is
// declared by its real type; the time of conversion is the time of modification.
TEST_F(SaveToEpubTest, DescribesTheBookInItsPackage) {
    const EpubBook book(Write(cardinex::testing::EdgeCaseLaw(), kData + "cover.jpg"));
    pugi::xml_document package;
    package.load_string(book.Bytes(book.PackagePath()).c_str());
    const pugi::xml_node root = package.child("package");
    EXPECT_EQ(Attribute(root, "version"), "3.0");
    const pugi::xml_node metadata = root.child("metadata");
    EXPECT_EQ(std::string(metadata.child("dc:identifier").text().get()), BookIdentifier("12.FZ"));
    EXPECT_EQ(std::string(metadata.child("dc:title").text().get()), "О ТРУДНОМ ЗАКОНЕ");
    EXPECT_EQ(std::string(metadata.child("dc:language").text().get()), "ru");
    EXPECT_EQ(
        std::string(
            metadata.find_child_by_attribute("meta", "property", "dcterms:modified").text().get()),
        "2026-12-17T05:00:00Z");
    const pugi::xml_node cover =
        root.child("manifest").find_child_by_attribute("item", "properties", "cover-image");
    EXPECT_EQ(Attribute(cover, "href"), "cover.jpg");
    EXPECT_EQ(Attribute(cover, "media-type"), "image/jpeg");
    std::ifstream picture(kData + "cover.jpg", std::ios::binary);
    EXPECT_EQ(book.Bytes("OEBPS/cover.jpg"),
              std::string(std::istreambuf_iterator<char>(picture), {}));

    pugi::xml_document ncx;
    ncx.load_string(book.Bytes("OEBPS/toc.ncx").c_str());
    EXPECT_EQ(
        Attribute(ncx.child("ncx").child("head").find_child_by_attribute("meta", "name", "dtb:uid"),
                  "content"),
        BookIdentifier("12.FZ"));
    EXPECT_THAT(sink_.calls, ::testing::Contains("status:Сохранение в формате EPUB ..."));
    EXPECT_EQ(sink_.calls.back(), "progress:100");
}

// A cover that is no picture is refused by name, and nothing is written.
TEST_F(SaveToEpubTest, RefusesACoverThatIsNoPicture) {
    std::ofstream(scratch_.PathOf("cover.jpg")) << "GIF89a";
    try {
        Write(cardinex::testing::EdgeCaseLaw(), scratch_.PathOf("cover.jpg"));
        ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(error.Path(), scratch_.PathOf("cover.jpg"));
    }
    EXPECT_THAT(scratch_.Names(), ElementsAre("cover.jpg"));
}

}  // namespace
}  // namespace cardinex::epub
