/*
 * Runs SaveToAnnotara end to end. It writes the contents file plus one section file for each unit
 * that has body lines, stages them all in a commit::StagedFiles, and puts them in place with
 * Commit. Most tests go through SaveAndCommit and then read the folder back, by golden files,
 * strict parsing or exact names, while the recording sink shows status, sub-status and progress in
 * call order. Other tests split the work into shares on two threads that feed one shared outputs
 * object, rerun into a folder already filled, and check what a missing folder or a failure
 * part-way leaves behind.
 */
#include "annotara/save_to_annotara.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "annotara_fixture.h"
#include "core/error.h"
#include "core/file_bytes.h"
#include "golden_file.h"
#include "strict_xml.h"

namespace cardinex::annotara {
namespace {

using ::testing::ElementsAre;

namespace fs = std::filesystem;

// CARDINEX_TEST_DATA_DIR comes from the build; the golden files sit below it.
const fs::path kGoldenFolder = fs::path(CARDINEX_TEST_DATA_DIR) / "annotara" / "golden";

void ExpectGolden(const std::string& bytes, const std::string& goldenName) {
    cardinex::testing::ExpectMatchesGolden(bytes, kGoldenFolder / goldenName);
}

TEST_F(AnnotaraFolderTest, SampleLawMatchesTheGoldenFiles) {
    RecordingSink sink;
    SaveAndCommit(SampleLaw(), sink, Folder());

    EXPECT_THAT(Names(), ElementsAre("contents.xml", "section_1.xml"));
    ReadParsed("contents.xml");
    ReadParsed("section_1.xml");
    ExpectGolden(Read("contents.xml"), "sample_law_contents.xml");
    ExpectGolden(Read("section_1.xml"), "sample_law_section_1.xml");
    // There are two runs of 25/50/75, one for the contents and one for the section files. In the
    // section pass a unit's progress comes before its file is written, so the sub for article 1
    // follows its 50. The closing 100 comes only after both passes, and the empty sub at the start
    // clears the sub-status.
    EXPECT_THAT(sink.calls, ElementsAre("status:Сохранение в формате Annotara ...", "sub:",
                                        "progress:25", "progress:50", "progress:75",  // contents
                                        "progress:25", "progress:50", "sub:Статья 1. Предмет",
                                        "progress:75", "progress:100"));
}

// Every entry's "file" names a written file whose "id" equals the entry's.
TEST_F(AnnotaraFolderTest, SectionFileIdentifiersMatchTheContents) {
    // Head 2 has no body lines, so it gets no file. Article 3.1 under it takes the id 12.FZ.2.3_1,
    // and that id has to match in the contents entry and in the root of its own section file.
    LawContent content = SampleLaw();
    AddUnit(content, 0, kliHead, "2", "Глава");
    AddUnit(content, 1, kliChapter, "3.1", "Статья", {"text"});
    RecordingSink sink;
    SaveAndCommit(content, sink, Folder());

    EXPECT_THAT(Names(), ElementsAre("contents.xml", "section_1.xml", "section_3_1.xml"));
    EXPECT_THAT(ReadParsed("contents.xml"),
                ::testing::HasSubstr("<section id=\"12.FZ.2.3_1\">\r\n"
                                     "\t\t\t<caption>Статья 3.1. Статья</caption>\r\n"
                                     "\t\t\t<file>section_3_1.xml</file>"));
    EXPECT_THAT(ReadParsed("section_3_1.xml"),
                ::testing::HasSubstr("<section id=\"12.FZ.2.3_1\">"));
}

// Two shares staged side by side on two threads make the same files as one call: the contents
// with the first share, every other section file with each; only the first share reports.
TEST_F(AnnotaraFolderTest, SharesStagedSideBySideMakeTheWholeSet) {
    LawContent content = SampleLaw();
    // Five more articles give the section pass enough files to divide between two shares.
    for (int i = 3; i < 8; ++i) {
        AddUnit(content, 1, kliChapter, std::to_string(i), "Статья", {"text " + std::to_string(i)});
    }
    RecordingSink wholeSink;
    SaveAndCommit(content, wholeSink, Folder());

    testing::ScratchFolder shared;
    RecordingSink firstSink;
    RecordingSink secondSink;
    commit::StagedFiles outputs;
    {
        // Each share is given as {index, count}. The jthread joins when the block ends, so Commit
        // below runs only after both shares have finished staging into the one outputs object.
        const std::jthread second([&] {
            SaveToAnnotara(content, secondSink, shared.Path().string(), outputs, {1, 2});
        });
        SaveToAnnotara(content, firstSink, shared.Path().string(), outputs, {0, 2});
    }
    outputs.Commit();
    // The split run has to match the single run (the one that filled this fixture's own folder)
    // name for name and byte for byte.
    ASSERT_EQ(shared.Names(), Names());
    for (const std::string& name : Names()) {
        EXPECT_EQ(ReadFileBytes(shared.PathOf(name)), Read(name)) << name;
    }
    EXPECT_EQ(firstSink.calls.front(), "status:Сохранение в формате Annotara ...");
    EXPECT_TRUE(secondSink.calls.empty());
}

TEST_F(AnnotaraFolderTest, TitleOnlyGivesTheContentsAloneAndFullProgress) {
    LawContent content = SampleLaw();
    // Cutting the list to the title item leaves no unit, so the sink shows the status, the empty
    // sub and 100 with no steps in between. The trailing slash on the folder still gives the same
    // file names.
    content.Items.resize(1);
    RecordingSink sink;
    SaveAndCommit(content, sink, Folder() + "/");

    EXPECT_THAT(Names(), ElementsAre("contents.xml"));
    EXPECT_THAT(sink.calls,
                ElementsAre("status:Сохранение в формате Annotara ...", "sub:", "progress:100"));
}

// Guards against units overwriting each other's files: a chapter and an article of one number,
// and numbers that the name mapping makes equal, each keep a file with their own text, and the
// contents name each unit's own file.
TEST_F(AnnotaraFolderTest, EqualNumbersGetFilesOfTheirOwn) {
    LawContent content;
    content.AddItem();
    // Head 16 and article 16 both have body lines. In list order the head keeps section_16.xml and
    // the article takes ~2; in the same way 1/1 takes the ~2 of the name that 1.1 maps to.
    AddUnit(content, 0, kliHead, "16", "Глава", {"chapter note"});
    AddUnit(content, 1, kliChapter, "16", "Статья", {"article text"});
    AddUnit(content, 1, kliChapter, "1.1", "", {"dot"});
    AddUnit(content, 1, kliChapter, "1/1", "", {"slash"});
    RecordingSink sink;
    SaveAndCommit(content, sink, Folder());

    EXPECT_THAT(Names(), ElementsAre("contents.xml", "section_16.xml", "section_16~2.xml",
                                     "section_1_1.xml", "section_1_1~2.xml"));
    EXPECT_THAT(ReadParsed("section_16.xml"), ::testing::HasSubstr("<p>chapter note</p>"));
    EXPECT_THAT(ReadParsed("section_16~2.xml"), ::testing::HasSubstr("<p>article text</p>"));
    EXPECT_THAT(ReadParsed("section_1_1~2.xml"), ::testing::HasSubstr("<p>slash</p>"));
    const std::string contents = ReadParsed("contents.xml");
    EXPECT_THAT(contents, ::testing::HasSubstr("<caption>Статья 16. Статья</caption>\r\n"
                                               "\t\t\t<file>section_16~2.xml</file>"));
    EXPECT_THAT(contents, ::testing::HasSubstr("<caption>Статья 1/1. </caption>\r\n"
                                               "\t\t\t<file>section_1_1~2.xml</file>"));
}

// Names come from the content list alone, not from files already in the folder. So the rerun takes
// no "~2" names and rewrites the same two files with the same bytes.
TEST_F(AnnotaraFolderTest, SecondRunRewritesTheSameFiles) {
    RecordingSink sink;
    SaveAndCommit(SampleLaw(), sink, Folder());
    const std::string contents = Read("contents.xml");
    const std::string section = Read("section_1.xml");
    SaveAndCommit(SampleLaw(), sink, Folder());

    EXPECT_THAT(Names(), ElementsAre("contents.xml", "section_1.xml"));
    EXPECT_EQ(Read("contents.xml"), contents);
    EXPECT_EQ(Read("section_1.xml"), section);
}

// A unit number from the document must never make the writer leave the target folder.
TEST_F(AnnotaraFolderTest, NumberWithPathSeparatorsStaysInTheFolder) {
    // The target lies two levels below the scratch folder, so ../../escape used as a path would
    // reach the scratch root. Each dot and slash becomes an underscore instead, which gives seven
    // underscores after "section".
    const fs::path outside = folder_.Path() / "outside";
    fs::create_directories(outside / "target");
    LawContent content;
    content.AddItem();
    AddUnit(content, 0, kliChapter, "../../escape", "", {"text"});
    RecordingSink sink;
    SaveAndCommit(content, sink, (outside / "target").string());

    EXPECT_THAT(Names(), ElementsAre("outside"));
    std::vector<std::string> written;
    // The walk collects every regular file at any depth below the scratch folder. Sorting it keeps
    // the comparison independent of the order of the directory listing.
    for (const auto& entry : fs::recursive_directory_iterator(folder_.Path())) {
        if (entry.is_regular_file())
            written.push_back(fs::relative(entry, folder_.Path()).string());
    }
    std::sort(written.begin(), written.end());
    EXPECT_THAT(written, ElementsAre("outside/target/contents.xml",
                                     "outside/target/section_______escape.xml"));
}

// The first file staged, contents.xml, cannot be written into the absent folder, and the FileError
// carries the folder joined with that name.
TEST_F(AnnotaraFolderTest, MissingFolderNamesThePath) {
    const std::string missing = PathOf("missing");
    RecordingSink sink;
    try {
        SaveAndCommit(SampleLaw(), sink, missing);
        FAIL() << "no error raised";
    } catch (const FileError& error) {
        EXPECT_EQ(error.Path(), missing + "/contents.xml");
    }
    EXPECT_THAT(sink.calls, ::testing::Not(::testing::Contains("progress:100")));
}

// Guards what a failure leaves: nothing of the failed run is in place, every earlier file is
// as it was, no temporary file remains, and the final 100 is not set.
TEST_F(AnnotaraFolderTest, FailedSectionFileLeavesEveryEarlierFile) {
    // The first run places section_1 and section_3 and keeps their bytes for the comparison below.
    LawContent content = SampleLaw();
    AddUnit(content, 1, kliChapter, "3", "Третья", {"old"});
    RecordingSink sink;
    SaveAndCommit(content, sink, Folder());
    const std::string contents = Read("contents.xml");
    const std::string section3 = Read("section_3.xml");

    // Items[2] is article 1 and Items[4] is article 3, which come after the title, the chapter and
    // article 2. A lone 0xFF byte is not valid UTF-8, and the FileError names section_3.xml, the
    // file this run failed on.
    content.Items[2]->Caption = "Изменённый предмет";
    AddUnit(content, 1, kliChapter, "4", "Четвёртая", {"new"});
    content.Items[4]->Lines = {"invalid \xFF text"};
    // Clearing the recorded calls makes the final check see only the failed run.
    sink.calls.clear();
    try {
        SaveAndCommit(content, sink, Folder());
        FAIL() << "no error raised";
    } catch (const FileError& error) {
        EXPECT_EQ(error.Path(), PathOf("section_3.xml"));
    }
    EXPECT_THAT(Names(), ElementsAre("contents.xml", "section_1.xml", "section_3.xml"));
    EXPECT_EQ(Read("contents.xml"), contents);
    EXPECT_EQ(Read("section_3.xml"), section3);
    EXPECT_THAT(sink.calls, ::testing::Not(::testing::Contains("progress:100")));
}

// A caption with a manual line break and a character outside Windows-1251 still gives files
// that a strict parser reads back as meant.
TEST_F(AnnotaraFolderTest, UnusualCharactersReadBack) {
    // The vertical tab in the caption is written as CRLF, which the parser reads back as a single
    // newline. The smiley, missing from Windows-1251, is written as a character reference and
    // parsed back to itself, both in the law title and in the body line.
    LawContent content;
    content.LawNumber = "1";
    content.LawTitle = "Закон ☺";
    content.AddItem();
    AddUnit(content, 0, kliChapter, "1", "Первая\vвторая ☺", {"☺"});
    RecordingSink sink;
    SaveAndCommit(content, sink, Folder());

    const testing::StrictXml contents(Read("contents.xml"));
    ASSERT_TRUE(contents.WellFormed()) << contents.Errors();
    EXPECT_EQ(contents.Text("caption"), "Закон ☺");
    const testing::StrictXml section(Read("section_1.xml"));
    ASSERT_TRUE(section.WellFormed()) << section.Errors();
    EXPECT_EQ(section.Text("caption"), "Первая\nвторая ☺");
    EXPECT_EQ(section.Text("p"), "☺");
}

}  // namespace
}  // namespace cardinex::annotara
