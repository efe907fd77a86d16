/*
 * Checks WriteContents, which stages contents.xml for a law's content list into a
 * commit::StagedFiles that puts nothing in the folder until Commit. The parameterized suite starts
 * each case from a list that holds only the title item, lets the case add or change units,
 * commits, and compares the whole file after the Windows-1251 declaration, read back as UTF-8
 * through a strict parser. Two more tests use the fixture's sample law: one checks the progress
 * the sink records, and the other expects an Error on a level jump and finds the folder still
 * empty.
 */
#include "annotara/contents_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "annotara_fixture.h"
#include "core/error.h"

namespace cardinex::annotara {
namespace {

// Each expected file starts with this declaration and uses CRLF line ends, so a case gives only
// the part after it.
constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n";

// The name becomes the test's suffix through the generator at the end of the instantiation, so
// each case needs a distinct name of letters and digits only.
struct ContentsCase {
    const char* name;
    std::function<void(LawContent&)> build;  // called on a list that holds the title item
    std::string body;                        // the file after the declaration, as UTF-8
};

class ContentsFileCaseTest : public AnnotaraFolderTest,
                             public ::testing::WithParamInterface<ContentsCase> {};

// The number 12.FZ and the title show up as the root's id and caption; the title item added first
// never becomes a section entry.
TEST_P(ContentsFileCaseTest, WritesTheEntries) {
    LawContent content;
    content.LawNumber = "12.FZ";
    content.LawTitle = "ЗАКОН";
    content.AddItem().Caption = "Титульная страница";
    GetParam().build(content);
    RecordingSink sink;
    commit::StagedFiles outputs;
    WriteContents(content, sink, Folder(), outputs);
    // Only Commit moves the staged file into the folder; without it ReadParsed would find no
    // contents.xml.
    outputs.Commit();
    EXPECT_EQ(ReadParsed("contents.xml"), kDeclaration + GetParam().body);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ContentsFileCaseTest,
    ::testing::Values(
        ContentsCase{"TitleOnly", [](LawContent&) {},
                     "<parts id=\"12.FZ\">\r\n\t<caption>ЗАКОН</caption>\r\n</parts>\r\n"},
        ContentsCase{"EmptyNumberAndTitle",
                     [](LawContent& c) {
                         // With the number and title cleared, the root id and caption are empty,
                         // and the head's id is the empty law number plus ".1". The head has no
                         // body lines, so its entry has no file element.
                         c.LawNumber.clear();
                         c.LawTitle.clear();
                         AddUnit(c, 0, kliHead, "1", "Глава");
                     },
                     "<parts id=\"\">\r\n"
                     "\t<caption></caption>\r\n"
                     "\t<section id=\".1\">\r\n"
                     "\t\t<caption>Глава 1. Глава</caption>\r\n"
                     "\t</section>\r\n"
                     "</parts>\r\n"},
        // The note is trimmed and stands between caption and file.
        ContentsCase{"RevisionNoteAndFile",
                     [](LawContent& c) {
                         // The dot in 5.1 becomes an underscore in both the id suffix and the file
                         // name. The empty caption still leaves "Статья 5.1. " with its trailing
                         // space, and the surrounding tab, vertical tab and spaces of the note are
                         // trimmed away.
                         AddUnit(c, 0, kliChapter, "5.1", "", {"text"},
                                 " \t(в ред. закона N 1)\v ");
                     },
                     "<parts id=\"12.FZ\">\r\n"
                     "\t<caption>ЗАКОН</caption>\r\n"
                     "\t<section id=\"12.FZ.5_1\">\r\n"
                     "\t\t<caption>Статья 5.1. </caption>\r\n"
                     "\t\t<version>(в ред. закона N 1)</version>\r\n"
                     "\t\t<file>section_5_1.xml</file>\r\n"
                     "\t</section>\r\n"
                     "</parts>\r\n"},
        ContentsCase{"EmptyNumber",
                     [](LawContent& c) { AddUnit(c, 0, kliChapter, "", "Без номера", {""}); },
                     "<parts id=\"12.FZ\">\r\n"
                     "\t<caption>ЗАКОН</caption>\r\n"
                     "\t<section id=\"12.FZ.\">\r\n"
                     "\t\t<caption>Статья . Без номера</caption>\r\n"
                     "\t\t<file>section_.xml</file>\r\n"
                     "\t</section>\r\n"
                     "</parts>\r\n"},
        // The second article belongs to the second chapter, not to the first.
        ContentsCase{"NestingAfterADeeperBranch",
                     [](LawContent& c) {
                         // The levels run 0, 1, 0, 1. The second level-0 head closes both open
                         // sections, so article 2 is appended to head 2, and its id is that head's
                         // id 12.FZ.2 plus "." plus its own number.
                         AddUnit(c, 0, kliHead, "1", "А");
                         AddUnit(c, 1, kliChapter, "1", "Б", {"x"});
                         AddUnit(c, 0, kliHead, "2", "В");
                         AddUnit(c, 1, kliChapter, "2", "Г", {"y"});
                     },
                     "<parts id=\"12.FZ\">\r\n"
                     "\t<caption>ЗАКОН</caption>\r\n"
                     "\t<section id=\"12.FZ.1\">\r\n"
                     "\t\t<caption>Глава 1. А</caption>\r\n"
                     "\t\t<section id=\"12.FZ.1.1\">\r\n"
                     "\t\t\t<caption>Статья 1. Б</caption>\r\n"
                     "\t\t\t<file>section_1.xml</file>\r\n"
                     "\t\t</section>\r\n"
                     "\t</section>\r\n"
                     "\t<section id=\"12.FZ.2\">\r\n"
                     "\t\t<caption>Глава 2. В</caption>\r\n"
                     "\t\t<section id=\"12.FZ.2.2\">\r\n"
                     "\t\t\t<caption>Статья 2. Г</caption>\r\n"
                     "\t\t\t<file>section_2.xml</file>\r\n"
                     "\t\t</section>\r\n"
                     "\t</section>\r\n"
                     "</parts>\r\n"},
        // A number from the document must not lead the file name out of the folder.
        ContentsCase{"NumberWithPathCharacters",
                     [](LawContent& c) { AddUnit(c, 0, kliChapter, "../a\\b", "", {"x"}); },
                     "<parts id=\"12.FZ\">\r\n"
                     "\t<caption>ЗАКОН</caption>\r\n"
                     "\t<section id=\"12.FZ.__/a\\b\">\r\n"
                     "\t\t<caption>Статья ../a\\b. </caption>\r\n"
                     "\t\t<file>section____a_b.xml</file>\r\n"
                     "\t</section>\r\n"
                     "</parts>\r\n"},
        // U+000B becomes a line break; a character outside Windows-1251 a character reference.
        ContentsCase{"CharactersXmlOrTheCodePageLack",
                     [](LawContent& c) { AddUnit(c, 0, kliChapter, "1", "a\vb ☺"); },
                     "<parts id=\"12.FZ\">\r\n"
                     "\t<caption>ЗАКОН</caption>\r\n"
                     "\t<section id=\"12.FZ.1\">\r\n"
                     "\t\t<caption>Статья 1. a\r\nb &#9786;</caption>\r\n"
                     "\t</section>\r\n"
                     "</parts>\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The sample holds four items: the title, a chapter and two articles. Each of the three units
// reports its place over the four items, 1/4 as 25 up to 3/4 as 75, so this step never reports
// 100.
TEST_F(AnnotaraFolderTest, ContentsProgressCountsEveryUnitAndStaysBelow100) {
    LawContent content = SampleLaw();
    RecordingSink sink;
    commit::StagedFiles outputs;
    WriteContents(content, sink, Folder(), outputs);
    EXPECT_THAT(sink.calls, ::testing::ElementsAre("progress:25", "progress:50", "progress:75"));
}

// A level jump would otherwise put the entry under a stale entry of an earlier branch.
TEST_F(AnnotaraFolderTest, ContentsRefuseAUnitTwoLevelsDeeper) {
    // The sample's articles end at level 1, so a unit at level 3 skips a level.
    LawContent content = SampleLaw();
    AddUnit(content, 3, kliParagraph, "1", "Глубоко");
    RecordingSink sink;
    commit::StagedFiles outputs;
    // No Commit runs here, and the folder stays empty: the throw leaves nothing written in place.
    EXPECT_THROW(WriteContents(content, sink, Folder(), outputs), Error);
    EXPECT_THAT(Names(), ::testing::IsEmpty());
}

}  // namespace
}  // namespace cardinex::annotara
