#include "converter/conversion_road.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include "core/error.h"
#include "core/file_bytes.h"
#include "scratch_folder.h"

namespace cardinex {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Stages what the real steps would: the FB2 file, then "contents.xml" and "section_1.xml" in
// the folder; a failure can be asked for at any files. Each call is recorded with its thread.
class RecordingSteps : public ConversionSteps {
public:
    void LoadDocument(const std::string& path) override { Record("load " + path); }
    std::vector<std::string> AnnotaraFileNames() const override {
        return {"contents.xml", "section_1.xml"};
    }
    void SaveToFB2(const std::string& fileName, const std::string& cover,
                   commit::StagedFiles& outputs) override {
        Record("fb2 " + fileName + " " + cover);
        Stage(outputs, fileName);
    }
    void SaveToAnnotara(const std::string& folder, commit::StagedFiles& outputs,
                        annotara::FileShare share) override {
        if (share.Count == 1) {
            Record("annotara " + folder);
        } else {
            Record("annotara " + folder + " " + std::to_string(share.Index) + "/" +
                   std::to_string(share.Count));
        }
        const std::vector<std::string> names = AnnotaraFileNames();
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (i % share.Count == share.Index) Stage(outputs, folder + "/" + names[i]);
        }
    }
    void SaveToStrictFB2(const std::string& fileName, const std::string& cover,
                         commit::StagedFiles& outputs) override {
        Record("strict " + fileName + " " + cover);
        Stage(outputs, fileName);
    }
    void SaveToEpub(const std::string& fileName, const std::string& cover,
                    commit::StagedFiles& outputs) override {
        Record("epub " + fileName + " " + cover);
        Stage(outputs, fileName);
    }

    std::vector<std::string> calls;
    std::vector<std::thread::id> threads;  // of each call
    std::vector<std::string> failAt;       // paths

private:
    void Record(std::string call) {
        const std::lock_guard lock(mutex_);
        calls.push_back(std::move(call));
        threads.push_back(std::this_thread::get_id());
    }
    void Stage(commit::StagedFiles& outputs, const std::string& path) {
        if (std::ranges::find(failAt, path) != failAt.end()) {
            throw FileError(path, "cannot write the file");
        }
        outputs.Stage(path, "new");
    }

    std::mutex mutex_;
};

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(ConversionRoad, LoadsThenWritesWhatIsAskedInOrder) {
    testing::ScratchFolder scratch;
    const std::string folder = scratch.PathOf("a/b/law");
    const std::string fb2 = scratch.PathOf("law.fb2");
    RecordingSteps steps;
    RunConversion(steps, {"law.rtf", fb2, "cover.jpg", folder}, FolderFailure::ffStop);
    EXPECT_THAT(steps.calls,
                ElementsAre("load law.rtf", "fb2 " + fb2 + " cover.jpg", "annotara " + folder));
    EXPECT_EQ(ReadFileBytes(folder + "/section_1.xml"), "new");

    RecordingSteps onlyLoad;
    RunConversion(onlyLoad, {.Source = "law.rtf"}, FolderFailure::ffStop);
    EXPECT_THAT(onlyLoad.calls, ElementsAre("load law.rtf"));
}

// The e-books come after the classic FB2 file and before the Annotara files, with the same
// cover; a taker of the steps that writes no e-books refuses them.
TEST(ConversionRoad, WritesTheEBooksBetweenTheFb2FileAndTheAnnotaraFiles) {
    testing::ScratchFolder scratch;
    ConversionJob job{.Source = "law.rtf",
                      .Fb2File = scratch.PathOf("law.fb2"),
                      .CoverFile = "cover.png",
                      .AnnotaraFolder = scratch.PathOf("law")};
    job.StrictFb2File = scratch.PathOf("strict.fb2");
    job.EpubFile = scratch.PathOf("law.epub");
    RecordingSteps steps;
    RunConversion(steps, job, FolderFailure::ffStop);
    EXPECT_THAT(steps.calls, ElementsAre("load law.rtf", "fb2 " + *job.Fb2File + " cover.png",
                                         "strict " + *job.StrictFb2File + " cover.png",
                                         "epub " + *job.EpubFile + " cover.png",
                                         "annotara " + *job.AnnotaraFolder));

    class ClassicOnly : public ConversionSteps {
        void LoadDocument(const std::string&) override {}
        std::vector<std::string> AnnotaraFileNames() const override { return {}; }
        void SaveToFB2(const std::string&, const std::string&, commit::StagedFiles&) override {}
        void SaveToAnnotara(const std::string&, commit::StagedFiles&,
                            annotara::FileShare) override {}
    } classicOnly;
    ConversionJob epubOnly{.Source = "law.rtf"};
    epubOnly.EpubFile = scratch.PathOf("only.epub");
    EXPECT_THROW(RunConversion(classicOnly, epubOnly, FolderFailure::ffStop), Error);
}

// With two threads the first share of the Annotara files is written on the calling thread (the
// one whose status the owner sees), and the e-books meanwhile, in their order, then the other
// share, on one other thread; everything is put in place together. When writers on both threads
// fail, the error of the earlier output in the usual order is the one reported, and nothing is put
// in place, not even the new folder.
TEST(ConversionRoad, WritesTheOutputsSideBySideWithTwoThreads) {
    testing::ScratchFolder scratch;
    const ConversionJob job{.Source = "law.rtf",
                            .Fb2File = scratch.PathOf("law.fb2"),
                            .AnnotaraFolder = scratch.PathOf("law"),
                            .StrictFb2File = scratch.PathOf("strict.fb2"),
                            .EpubFile = scratch.PathOf("law.epub")};
    RecordingSteps steps;
    RunConversion(steps, job, FolderFailure::ffStop, WriterThreads::wtTwo);
    ASSERT_EQ(steps.calls.size(), 6u);
    EXPECT_EQ(steps.calls[0], "load law.rtf");
    const auto first = std::ranges::find(steps.calls, "annotara " + *job.AnnotaraFolder + " 0/2");
    ASSERT_NE(first, steps.calls.end());
    EXPECT_EQ(steps.threads[first - steps.calls.begin()], std::this_thread::get_id());
    std::vector<std::string> other;
    for (std::size_t i = 1; i < steps.calls.size(); ++i) {
        if (steps.calls[i].ends_with(" 0/2")) continue;
        other.push_back(steps.calls[i].substr(0, steps.calls[i].find(' ')));
        EXPECT_NE(steps.threads[i], std::this_thread::get_id()) << steps.calls[i];
    }
    EXPECT_THAT(other, ElementsAre("fb2", "strict", "epub", "annotara"));
    EXPECT_THAT(scratch.Names(), ElementsAre("law", "law.epub", "law.fb2", "strict.fb2"));
    EXPECT_EQ(ReadFileBytes(*job.AnnotaraFolder + "/section_1.xml"), "new");

    testing::ScratchFolder failing;
    const ConversionJob failingJob{.Source = "law.rtf",
                                   .Fb2File = failing.PathOf("law.fb2"),
                                   .AnnotaraFolder = failing.PathOf("law"),
                                   .EpubFile = failing.PathOf("law.epub")};
    RecordingSteps bothFail;
    bothFail.failAt = {*failingJob.AnnotaraFolder + "/contents.xml", *failingJob.EpubFile};
    try {
        RunConversion(bothFail, failingJob, FolderFailure::ffStop, WriterThreads::wtTwo);
        ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(error.Path(), *failingJob.EpubFile);
    }
    EXPECT_TRUE(failing.Names().empty());
}

// Guards the all-or-nothing rule across both outputs: whichever file fails, the FB2 file and
// the Annotara files of the earlier conversion stay as they were, and no temporary remains.
TEST(ConversionRoad, AFailureAnywhereLeavesEveryEarlierOutput) {
    testing::ScratchFolder scratch;
    const std::string fb2 = scratch.PathOf("law.fb2");
    const std::string folder = scratch.PathOf("law");
    fs::create_directories(folder);
    for (const std::string& path : {fb2, folder + "/contents.xml", folder + "/section_1.xml"}) {
        WriteFile(path, "earlier");
    }
    for (const std::string& failAt : {fb2, folder + "/contents.xml", folder + "/section_1.xml"}) {
        RecordingSteps steps;
        steps.failAt = {failAt};
        try {
            RunConversion(steps, {"law.rtf", fb2, "", folder}, FolderFailure::ffStop);
            ADD_FAILURE() << failAt << ": no error";
        } catch (const FileError& error) {
            EXPECT_EQ(error.Path(), failAt);
        }
        EXPECT_EQ(ReadFileBytes(fb2), "earlier") << failAt;
        EXPECT_THAT(scratch.Names(), ElementsAre("law", "law.fb2")) << failAt;
        for (const auto& entry : fs::directory_iterator(folder)) {
            EXPECT_EQ(ReadFileBytes(entry.path()), "earlier") << entry.path();
        }
    }
}

// The command line stops with the folder's own error; the dialog leaves it to the writer,
// whose first file then fails. Either way the FB2 file written earlier stays as it was.
TEST(ConversionRoad, AFolderThatCannotBeMadeStopsOrIsLeftToTheWriter) {
    testing::ScratchFolder scratch;
    WriteFile(scratch.PathOf("file"), "a file where a folder should be");
    const std::string fb2 = scratch.PathOf("law.fb2");
    WriteFile(fb2, "earlier");
    const ConversionJob job{
        .Source = "law.rtf", .Fb2File = fb2, .AnnotaraFolder = scratch.PathOf("file/law")};

    RecordingSteps stopping;
    try {
        RunConversion(stopping, job, FolderFailure::ffStop);
        ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(error.Path(), *job.AnnotaraFolder);
        EXPECT_THAT(error.what(), HasSubstr("cannot create the folder"));
    }
    EXPECT_THAT(stopping.calls, ElementsAre("load law.rtf"));

    RecordingSteps leaving;
    try {
        RunConversion(leaving, job, FolderFailure::ffLeaveToWriter);
        ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(error.Path(), *job.AnnotaraFolder + "/contents.xml");
    }
    EXPECT_THAT(leaving.calls,
                ElementsAre("load law.rtf", "fb2 " + fb2 + " ", "annotara " + *job.AnnotaraFolder));
    EXPECT_EQ(ReadFileBytes(fb2), "earlier");
    EXPECT_THAT(scratch.Names(), ElementsAre("file", "law.fb2"));
}

// Guards against a conversion that writes over its own source, its cover or one of its own
// outputs: it is refused after loading, before any file is staged.
TEST(ConversionRoad, TargetsThatAreInputsOrEachOtherAreRefused) {
    testing::ScratchFolder scratch;
    const std::string dir = scratch.PathOf("law");
    fs::create_directories(dir + "/sub");
    const std::string source = scratch.PathOf("law.rtf");
    const std::string hidden = scratch.PathOf(".rtf");
    for (const std::string& path :
         {source, hidden, dir + "/contents.xml", dir + "/section_1.xml"}) {
        WriteFile(path, "earlier");
    }
    const struct {
        const char* what;
        ConversionJob job;
        std::string message;
    } cases[] = {
        {"the FB2 file is the contents file",
         {source, dir + "/contents.xml", "", dir},
         "the target " + dir + "/contents.xml is also the FB2 file"},
        {"the same, spelt with ..",
         {source, dir + "/sub/../section_1.xml", "", dir + "/"},
         "is also the FB2 file"},
        {"the source is the contents file",
         {dir + "/contents.xml", std::nullopt, "", dir},
         "the target " + dir + "/contents.xml is also the source"},
        {"the source is a section file",
         {dir + "/section_1.xml", scratch.PathOf("x.fb2"), "", dir},
         "the target " + dir + "/section_1.xml is also the source"},
        {"the FB2 file is the source", {source, source, "", std::nullopt}, "is also the source"},
        {"the folder is the source",
         {hidden, std::nullopt, "", hidden + "/"},
         "is also the source"},
        {"the cover is a section file",
         {source, std::nullopt, dir + "/section_1.xml", dir},
         "is also the cover picture"},
        {"the FB2 file is the folder", {source, dir, "", dir + "/"}, "is also the FB2 file"},
    };
    for (const auto& c : cases) {
        RecordingSteps steps;
        try {
            RunConversion(steps, c.job, FolderFailure::ffLeaveToWriter);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const FileError& error) {
            EXPECT_EQ(error.Path(), c.job.Source) << c.what;
            EXPECT_THAT(error.what(), HasSubstr(c.message)) << c.what;
        }
        EXPECT_THAT(steps.calls, ElementsAre("load " + c.job.Source)) << c.what;
    }
    for (const std::string& path :
         {source, hidden, dir + "/contents.xml", dir + "/section_1.xml"}) {
        EXPECT_EQ(ReadFileBytes(path), "earlier") << path;
    }
}

}  // namespace
}  // namespace cardinex
