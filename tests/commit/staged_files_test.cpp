#include "commit/staged_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/error.h"
#include "core/file_bytes.h"
#include "scratch_folder.h"
#include "xml/xml_stream.h"

namespace cardinex::commit {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

class StagedFilesTest : public ::testing::Test {
protected:
    void WriteEarlier(const std::string& name, const std::string& bytes) {
        std::ofstream(folder_.PathOf(name), std::ios::binary) << bytes;
    }
    std::string Read(const std::string& name) const { return ReadFileBytes(folder_.PathOf(name)); }

    testing::ScratchFolder folder_;
};

// Guards the all-or-nothing rule: until the commit every target keeps its earlier content and
// the new bytes wait in temporaries beside it; the commit puts all in place and leaves nothing
// else.
TEST_F(StagedFilesTest, NothingIsInPlaceBeforeTheCommit) {
    WriteEarlier("contents.xml", "a much longer earlier content");
    StagedFiles outputs;
    outputs.Stage(folder_.PathOf("contents.xml"), "new");
    outputs.Stage(folder_.PathOf("section_1.xml"), "first");

    EXPECT_EQ(Read("contents.xml"), "a much longer earlier content");
    const std::vector<std::string> staged = folder_.Names();
    ASSERT_EQ(staged.size(), 3u);
    EXPECT_EQ(staged[0], "contents.xml");
    EXPECT_EQ(staged[1].size(),
              std::string("contents.xml").size() + StagedFiles::kTemporarySuffixBytes);
    EXPECT_THAT(staged[1],
                ::testing::MatchesRegex("contents\\.xml\\.cardinex-[0-9a-f]{8}-[0-9a-f]{8}\\.tmp"));

    outputs.Commit();
    EXPECT_THAT(folder_.Names(), ElementsAre("contents.xml", "section_1.xml"));
    EXPECT_EQ(Read("contents.xml"), "new");
    EXPECT_EQ(Read("section_1.xml"), "first");
}

TEST_F(StagedFilesTest, OutputsNeverCommittedLeaveNoTrace) {
    WriteEarlier("contents.xml", "earlier");
    {
        StagedFiles outputs;
        outputs.Stage(folder_.PathOf("contents.xml"), "new");
        outputs.Stage(folder_.PathOf("section_1.xml"), "first");
    }
    EXPECT_THAT(folder_.Names(), ElementsAre("contents.xml"));
    EXPECT_EQ(Read("contents.xml"), "earlier");
}

// Guards each way a single file can fail: the error names its path, and the files staged
// before it are given up with it.
TEST_F(StagedFilesTest, AFailingFileNamesItsPathAndGivesUpTheOthers) {
    WriteEarlier("contents.xml", "earlier");
    fs::create_directories(folder_.Path() / "section_1.xml" / "inside");
    std::ofstream(folder_.PathOf("file")) << "a file where a folder should be";
    const struct {
        const char* what;
        std::string target;
        std::function<void(StagedFiles&, const std::string&)> stage;
        const char* problem;
    } cases[] = {
        {"a folder as target", folder_.PathOf("section_1.xml"),
         [](StagedFiles& o, const std::string& t) { o.Stage(t, "x"); }, "it is a folder"},
        {"a missing folder", folder_.PathOf("missing/section_2.xml"),
         [](StagedFiles& o, const std::string& t) { o.Stage(t, "x"); }, "cannot create the file"},
        {"a file as folder", folder_.PathOf("file/section_2.xml"),
         [](StagedFiles& o, const std::string& t) { o.Stage(t, "x"); }, "cannot create the file"},
        {"a document that cannot be written", folder_.PathOf("section_2.xml"),
         [](StagedFiles& o, const std::string& t) {
             o.StageStream(t, [&](const StagedFiles::ByteWriter& write) {
                 xml::XmlStream stream(xml::OutputEncoding::oeWindows1251, t, write);
                 stream.TextElement("e", "\xFF");
             });
         },
         "not valid UTF-8"},
    };
    for (const auto& c : cases) {
        {
            StagedFiles outputs;
            outputs.Stage(folder_.PathOf("contents.xml"), "new");
            try {
                c.stage(outputs, c.target);
                ADD_FAILURE() << c.what << ": no error raised";
            } catch (const FileError& error) {
                EXPECT_EQ(error.Path(), c.target) << c.what;
                EXPECT_THAT(error.what(), ::testing::HasSubstr(c.problem)) << c.what;
            }
        }
        EXPECT_THAT(folder_.Names(), ElementsAre("contents.xml", "file", "section_1.xml"))
            << c.what;
        EXPECT_EQ(Read("contents.xml"), "earlier") << c.what;
    }
}

// A symbolic link is written through and stays a link, also where it leads nowhere yet; a FIFO,
// directly or behind a link, is refused and stays what it was.
TEST_F(StagedFilesTest, WritesThroughALinkAndRefusesWhatIsNoFile) {
    WriteEarlier("real.xml", "earlier");
    fs::create_symlink("real.xml", folder_.Path() / "link.xml");
    fs::create_symlink("made.xml", folder_.Path() / "dangling.xml");
    ASSERT_EQ(::mkfifo(folder_.PathOf("fifo.xml").c_str(), 0600), 0);
    fs::create_symlink("fifo.xml", folder_.Path() / "fifo-link.xml");
    StagedFiles outputs;
    outputs.Stage(folder_.PathOf("link.xml"), "through the link");
    outputs.Stage(folder_.PathOf("dangling.xml"), "made");
    for (const char* special : {"fifo.xml", "fifo-link.xml"}) {
        try {
            outputs.Stage(folder_.PathOf(special), "x");
            ADD_FAILURE() << special << ": no error raised";
        } catch (const FileError& error) {
            EXPECT_EQ(error.Path(), folder_.PathOf(special));
            EXPECT_THAT(error.what(), ::testing::HasSubstr("a FIFO")) << special;
        }
    }
    outputs.Commit();
    EXPECT_TRUE(fs::is_symlink(folder_.Path() / "link.xml"));
    EXPECT_EQ(Read("real.xml"), "through the link");
    EXPECT_EQ(Read("made.xml"), "made");
    EXPECT_TRUE(fs::is_fifo(folder_.Path() / "fifo.xml"));
    EXPECT_EQ(folder_.Names().size(), 6u) << "a temporary left behind";
}

// Guards re-conversion: a target that holds the staged bytes already stays the very file it was,
// while one of the same size with other bytes, and one that has a second name, are replaced;
// so are many files at once, as the threads that rename them share them out.
TEST_F(StagedFilesTest, KeepsATargetThatHoldsTheBytesAlready) {
    WriteEarlier("same.xml", "bytes");
    WriteEarlier("other.xml", "bytez");
    WriteEarlier("linked.xml", "bytes");
    fs::create_hard_link(folder_.PathOf("linked.xml"), folder_.PathOf("link"));
    std::vector<std::string> names = {"same.xml", "other.xml", "linked.xml"};
    for (int i = 0; i < 40; ++i) {
        names.push_back("section_" + std::to_string(i) + ".xml");
        WriteEarlier(names.back(), "old");
    }
    const auto inode = [&](const std::string& name) {
        struct stat status {};
        ::stat(folder_.PathOf(name).c_str(), &status);
        return status.st_ino;
    };
    const ino_t same = inode("same.xml"), other = inode("other.xml"), linked = inode("linked.xml");

    StagedFiles outputs;
    for (const std::string& name : names) outputs.Stage(folder_.PathOf(name), "bytes");
    EXPECT_EQ(folder_.Names().size(), 1 + 2 * names.size() - 1) << "one temporary too many";
    outputs.Commit();

    EXPECT_EQ(folder_.Names().size(), 1 + names.size());
    for (const std::string& name : names) EXPECT_EQ(Read(name), "bytes") << name;
    EXPECT_EQ(inode("same.xml"), same);
    EXPECT_NE(inode("other.xml"), other);
    EXPECT_NE(inode("linked.xml"), linked);
    EXPECT_EQ(inode("link"), linked);
}

// Guards the streamed file: its pieces arrive in order, and a producer that fails leaves the
// earlier file as it was and no temporary.
TEST_F(StagedFilesTest, StreamsAFileAndGivesItUpWhenItsProducerFails) {
    WriteEarlier("law.fb2", "earlier");
    {
        StagedFiles outputs;
        EXPECT_THROW(outputs.StageStream(folder_.PathOf("law.fb2"),
                                         [](const StagedFiles::ByteWriter& write) {
                                             write("part");
                                             throw Error("broken");
                                         }),
                     Error);
        EXPECT_THAT(folder_.Names(), ElementsAre("law.fb2"));
    }
    EXPECT_EQ(Read("law.fb2"), "earlier");

    StagedFiles outputs;
    outputs.StageStream(folder_.PathOf("law.fb2"), [](const StagedFiles::ByteWriter& write) {
        write("new ");
        write("bytes");
    });
    outputs.Commit();
    EXPECT_THAT(folder_.Names(), ElementsAre("law.fb2"));
    EXPECT_EQ(Read("law.fb2"), "new bytes");
}

// Guards against temporaries that stay for good after a writer was killed: the next staging
// into the folder removes those of processes that are gone, and only those.
TEST_F(StagedFilesTest, TheNextStagingRemovesTemporariesOfWritersThatAreGone) {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    ASSERT_GT(child, 0);
    waitpid(child, nullptr, 0);
    const auto temporaryOf = [](const std::string& name, pid_t writer) {
        char suffix[StagedFiles::kTemporarySuffixBytes + 1];
        std::snprintf(suffix, sizeof suffix, ".cardinex-%08x-0badcafe.tmp",
                      static_cast<unsigned>(writer));
        return name + suffix;
    };
    const std::string abandoned = temporaryOf("section_1.xml", child);
    const std::string running = temporaryOf("section_2.xml", getppid());
    for (const std::string& name :
         {abandoned, running, std::string("notes.tmp"), std::string("x.cardinex-tmp")}) {
        WriteEarlier(name, "left");
    }
    // A new folder that a killed conversion was filling goes with its files.
    const std::string abandonedFolder = temporaryOf("law", child);
    fs::create_directory(folder_.PathOf(abandonedFolder));
    WriteEarlier(abandonedFolder + "/contents.xml", "left");

    StagedFiles outputs;
    outputs.Stage(folder_.PathOf("contents.xml"), "new");
    outputs.Commit();
    EXPECT_THAT(folder_.Names(),
                ElementsAre("contents.xml", "notes.tmp", running, "x.cardinex-tmp"));

    // Staging a new folder alone cleans its parent as well.
    const std::string abandonedAgain = temporaryOf("law", child);
    fs::create_directory(folder_.PathOf(abandonedAgain));
    StagedFiles newFolder;
    newFolder.StageNewFolder(folder_.PathOf("law"));
    newFolder.Commit();
    EXPECT_THAT(folder_.Names(),
                ElementsAre("contents.xml", "law", "notes.tmp", running, "x.cardinex-tmp"));
}

// A folder that is not there yet is filled under a temporary name beside its place and appears
// whole on the commit, its files under their own names and nothing else; given up, it leaves
// no trace.
TEST_F(StagedFilesTest, ANewFolderAppearsWholeOnTheCommit) {
    {
        StagedFiles givenUp;
        givenUp.StageNewFolder(folder_.PathOf("law"));
        givenUp.Stage(folder_.PathOf("law/contents.xml"), "new");
    }
    EXPECT_TRUE(folder_.Names().empty());

    StagedFiles outputs;
    outputs.StageNewFolder(folder_.PathOf("law/"));
    outputs.Stage(folder_.PathOf("law/contents.xml"), "contents");
    outputs.StageStream(folder_.PathOf("law//section_1.xml"),
                        [](const StagedFiles::ByteWriter& write) { write("section"); });
    outputs.Stage(folder_.PathOf("law.fb2"), "book");
    const std::vector<std::string> staged = folder_.Names();
    ASSERT_EQ(staged.size(), 2u);
    EXPECT_THAT(staged[0], ::testing::MatchesRegex("law\\.cardinex-[0-9a-f]{8}-[0-9a-f]{8}\\.tmp"));
    EXPECT_THAT(ReadFileBytes(folder_.PathOf(staged[0] + "/section_1.xml")), "section");

    outputs.Commit();
    EXPECT_THAT(folder_.Names(), ElementsAre("law", "law.fb2"));
    EXPECT_EQ(Read("law/contents.xml"), "contents");
    EXPECT_EQ(Read("law/section_1.xml"), "section");
    std::vector<std::string> inFolder;
    for (const auto& entry : fs::directory_iterator(folder_.PathOf("law"))) {
        inFolder.push_back(entry.path().filename().string());
    }
    EXPECT_THAT(inFolder, ::testing::UnorderedElementsAre("contents.xml", "section_1.xml"));
}

// Something that takes the new folder's place before the commit fails it, naming the folder,
// before any other file is put in place.
TEST_F(StagedFilesTest, ANewFolderWhosePlaceIsTakenFailsTheCommit) {
    StagedFiles outputs;
    outputs.StageNewFolder(folder_.PathOf("law"));
    outputs.Stage(folder_.PathOf("law/contents.xml"), "new");
    outputs.Stage(folder_.PathOf("law.fb2"), "book");
    fs::create_directory(folder_.PathOf("law"));
    WriteEarlier("law/notes.txt", "someone else's");
    try {
        outputs.Commit();
        ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(error.Path(), folder_.PathOf("law"));
    }
    EXPECT_FALSE(fs::exists(folder_.PathOf("law.fb2")));
    EXPECT_EQ(Read("law/notes.txt"), "someone else's");
}

}  // namespace
}  // namespace cardinex::commit
