#include "converter/conversion_road.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "core/error.h"
#include "scratch_folder.h"

namespace cardinex {
namespace {

using ::testing::ElementsAre;

class RecordingSteps : public ConversionSteps {
public:
    void LoadDocument(const std::string& path) override { calls.push_back("load " + path); }
    void SaveToFB2(const std::string& fileName, const std::string& cover) override {
        calls.push_back("fb2 " + fileName + " " + cover);
    }
    void SaveToAnnotara(const std::string& folder) override {
        calls.push_back("annotara " + folder);
    }
    std::vector<std::string> calls;
};

TEST(ConversionRoad, LoadsThenWritesWhatIsAskedInOrder) {
    testing::ScratchFolder scratch;
    const std::string folder = scratch.PathOf("a/b/law");
    RecordingSteps steps;
    RunConversion(steps, {"law.rtf", "law.fb2", "cover.jpg", folder}, TFolderFailure::ffStop);
    EXPECT_THAT(steps.calls,
                ElementsAre("load law.rtf", "fb2 law.fb2 cover.jpg", "annotara " + folder));
    EXPECT_TRUE(std::filesystem::is_directory(folder));

    RecordingSteps onlyLoad;
    RunConversion(onlyLoad, {.Source = "law.rtf"}, TFolderFailure::ffStop);
    EXPECT_THAT(onlyLoad.calls, ElementsAre("load law.rtf"));
}

TEST(ConversionRoad, AFolderThatCannotBeMadeStopsOrIsLeftToTheWriter) {
    testing::ScratchFolder scratch;
    std::ofstream(scratch.PathOf("file")) << "a file where a folder should be";
    const ConversionJob job{.Source = "law.rtf", .AnnotaraFolder = scratch.PathOf("file/law")};

    RecordingSteps stopping;
    try {
        RunConversion(stopping, job, TFolderFailure::ffStop);
        ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(error.Path(), *job.AnnotaraFolder);
        EXPECT_THAT(error.what(), ::testing::HasSubstr("cannot create the folder"));
    }
    EXPECT_THAT(stopping.calls, ElementsAre("load law.rtf"));

    RecordingSteps leaving;
    RunConversion(leaving, job, TFolderFailure::ffLeaveToWriter);
    EXPECT_THAT(leaving.calls, ElementsAre("load law.rtf", "annotara " + *job.AnnotaraFolder));
}

}  // namespace
}  // namespace cardinex
